// THistory: the small button "▐↓▌" right of an input line, linked to the line
// and to a history list (see historystore.h). A click on it, or Down in the
// focused line, opens a THistoryWindow below the line; the entry chosen there
// replaces the line's text. The line's text is recorded when the line lets go
// of the focus, when the owner broadcasts cmRecordHistory, and when the owner
// is asked whether it may end with a command other than cmCancel (the dialog
// closes with an answer).
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/views/view.h"

class TInputLine;
class THistoryWindow;
class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* aLink, std::uint8_t aHistoryId);

    void draw() override;
    TPalette& getPalette() const override;  // 2 entries: arrow, sides (dialog 22, 23)
    void handleEvent(TEvent& event) override;
    bool valid(std::uint16_t command) override;  // records the line's text for an ending command
    virtual THistoryWindow* initHistoryWindow(const TRect& bounds);
    virtual void recordHistory(const std::string& s);

    TInputLine* link;  // not owned: a sibling in the same owner
    std::uint8_t historyId;

private:
    void openWindow();
};
