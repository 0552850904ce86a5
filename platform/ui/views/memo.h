// TMemo: an editor inside a dialog whose data record is its text: a
// std::uint16_t length (as a struct holds it) followed by bufSize bytes, the
// text and zeros behind it. Tab is left to the dialog, which moves the focus
// with it. Its colours are those of the dialog's lists.
//
// On a stream it is otMemo (71); see memostream.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ui/views/editor.h"

class TMemo : public TEditor {
public:
    TMemo(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, std::uint16_t aBufSize);

    TPalette& getPalette() const override;  // 2 entries: normal, selected (dialog 26, 27)
    void handleEvent(TEvent& event) override;

    std::size_t dataSize() override;  // sizeof(std::uint16_t) + bufSize

protected:
    void copyDataTo(std::span<std::byte> rec) override;
    // Takes at most bufSize bytes, whatever the length says; the text is then
    // unmodified, with the cursor at its start.
    void copyDataFrom(std::span<const std::byte> rec) override;
};
