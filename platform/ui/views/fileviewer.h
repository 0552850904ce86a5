// TFileViewer: a text file shown read-only in a window's interior, scrolled
// with the arrow keys, PgUp/PgDn, Home/End, Ctrl+PgUp/Ctrl+PgDn and the two
// linked scroll bars. The file is read once into memory as lines of at most
// 255 characters (a longer line continues on the next one); a file in UTF-8
// is shown in code page 437, any other bytes as they are. The file is read
// through the system of the program given; one that cannot be read gives
// "Cannot open file <name>." in that program and an empty viewer.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/views/view.h"

class TProgram;
class TScrollBar;
namespace sys {
class System;
}

class TFileViewer : public TView {
public:
    TFileViewer(TProgram& program, const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                const std::string& fileName);

    void draw() override;
    TPalette& getPalette() const override;  // 2 entries: normal, selected (window 6, 7)
    void handleEvent(TEvent& event) override;
    void changeBounds(const TRect& bounds) override;
    void setState(std::uint16_t aState, bool enable) override;

    // Reads the file (UTF-8 path); false when it cannot be opened or read.
    bool readFile(const std::string& fileName);
    void scrollTo(int x, int y);  // clamped to the text

    static constexpr int kMaxLineLength = 255;

    TScrollBar* hScrollBar;  // not owned: the window's scroll bars
    TScrollBar* vScrollBar;
    std::vector<std::string> lines;  // code page 437, tabs expanded
    TPoint delta;                    // the column and line shown top left
    int limitX = 0;                  // the longest line's length

private:
    void setLimits();

    sys::System& system_;
    bool handleKey(std::uint16_t keyCode);
};
