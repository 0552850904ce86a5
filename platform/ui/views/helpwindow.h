// THelpWindow: the framed, centred help window (50 x 18, title "Hilfe") with
// a THelpViewer between two scroll bars. It owns the help file. Esc closes
// it; run modally, closing ends it with cmClose, and currentTopic() then
// tells the topic that was on the screen.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/views/window.h"

class THelpFile;
class THelpViewer;
struct HelpNavigation;

class THelpWindow : public TWindow {
public:
    THelpWindow(std::unique_ptr<THelpFile> file, std::uint16_t context, const HelpNavigation& navigation);
    ~THelpWindow() override;

    // 8 entries into the application palette: 128..135 (frame passive,
    // active, icons; scroll bar page, controls; text, reference, selected).
    TPalette& getPalette() const override;
    void handleEvent(TEvent& event) override;
    std::uint16_t currentTopic() const;

    THelpViewer* viewer = nullptr;

private:
    std::unique_ptr<THelpFile> file_;
};
