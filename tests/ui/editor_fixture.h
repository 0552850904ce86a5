// A memo of 20 x 5 cells with its two scroll bars in the controls' test
// dialog, as the notes dialog lays them out: the vertical bar right of the
// text, the horizontal one below it.
#pragma once

#include <string_view>

#include "platform/ui/views/memo.h"
#include "platform/ui/views/scrollbar.h"
#include "tests/ui/controls_support.h"

namespace controls_test {

class EditorTest : public ControlsTest {
protected:
    explicit EditorTest(std::uint16_t bufSize = 512) {
        vBar = add(new TScrollBar(TRect(22, 2, 23, 7)));
        hBar = add(new TScrollBar(TRect(2, 7, 22, 8)));
        memo = add(new TMemo(TRect(2, 2, 22, 7), hBar, vBar, bufSize));
    }
    // Loads the text and puts the cursor at `cursor`.
    void load(std::string_view text, int cursor = 0) {
        memo->setText(text);
        memo->setCurPtr(cursor, false);
    }

    TScrollBar* vBar;
    TScrollBar* hBar;
    TMemo* memo;
};

}  // namespace controls_test
