// THistoryWindow: the small framed window that a THistory opens below its
// input line, holding a THistoryViewer with a vertical and a horizontal scroll
// bar. It runs modally in the line's owner; getSelection is the focused entry.
// A mouse press outside it closes it as Esc does.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/views/window.h"

class THistoryStore;
class THistoryViewer;

class THistoryWindow : public TWindow {
public:
    // `lists`: the history lists shown (not owned; null shows an empty list).
    THistoryWindow(const TRect& bounds, const THistoryStore* lists, std::uint8_t historyId);

    TPalette& getPalette() const override;  // 7 entries into the dialog: 19, 19, 21, 24, 23, 19, 20
    void handleEvent(TEvent& event) override;
    std::string getSelection() const;  // empty when the list is empty

    THistoryViewer* viewer = nullptr;
};
