/*
 * Gives a window the dialog colours, turns Esc and Enter into messages and ends a modal run on the
 * four answer commands. Closing by Esc takes two passes through handleEvent(): the first queues
 * cmCancel, a later one receives it and calls endModal(). TWindow goes first in both, so a control
 * can use up the event before the dialog sees it.
 */
#include "platform/ui/views/dialog.h"

#include "platform/terminal/keycodes.h"

TDialog::TDialog(const TRect& bounds, std::string aTitle) : TWindow(bounds, std::move(aTitle), wnNoNumber) {
    growMode = 0;
    flags = wfMove | wfClose;
    palette = dpGrayDialog;
}

TPalette& TDialog::getPalette() const {
    // 32 entries each into the application's gray (32..63), blue (64..95)
    // and cyan (96..127) dialog blocks.
    auto block = [](int firstEntry) {
        std::string entries;
        // The highest value is 96 + 31 = 127, which fits a signed char too.
        for (int i = 0; i < 32; ++i) entries += static_cast<char>(firstEntry + i);
        return TPalette(entries);
    };
    // Built once and shared by all dialogs, as callers receive a reference.
    static TPalette gray = block(32);
    static TPalette blue = block(64);
    static TPalette cyan = block(96);
    switch (palette) {
        case dpBlueDialog: return blue;
        case dpCyanDialog: return cyan;
        default: return gray;
    }
}

void TDialog::handleEvent(TEvent& event) {
    TWindow::handleEvent(event);
    if (event.what == evKeyDown) {
        if (event.keyDown.keyCode == term::kbEsc || event.keyDown.keyCode == term::kbEnter) {
            // Esc asks for cancelling, Enter asks the default button to press
            // itself; both go through the queue, so any view may still object.
            const bool esc = event.keyDown.keyCode == term::kbEsc;
            event.what = esc ? evCommand : evBroadcast;
            event.message.command = esc ? cmCancel : cmDefault;
            event.message.infoPtr = nullptr;
            putEvent(event);
            clearEvent(event);
        }
    } else if (event.what == evCommand) {
        switch (event.message.command) {
            case cmOK:
            case cmCancel:
            case cmYes:
            case cmNo:
                // When not modal, the command stays uncleared for other handlers.
                if (state & sfModal) {
                    endModal(event.message.command);
                    clearEvent(event);
                }
                break;
            default: break;
        }
    }
}

// Cancelling skips the window's check, so unfinished input cannot hold the dialog open.
bool TDialog::valid(std::uint16_t command) { return command == cmCancel || TWindow::valid(command); }
