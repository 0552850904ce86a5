// One line of cells that a view composes before writing it with
// TView::writeLine or writeBuf. Characters are code page 437 bytes.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/terminal/terminal.h"

class TDrawBuffer {
public:
    static constexpr int kMaxWidth = 512;

    // `count` copies of `c` from `indent` on; attr 0 keeps the cells' attributes,
    // c 0 keeps their characters.
    void moveChar(int indent, std::uint8_t c, std::uint8_t attr, int count);
    // The characters of `str` from `indent` on, in `attr` (0 keeps attributes).
    // Returns the number of cells written.
    int moveStr(int indent, std::string_view str, std::uint8_t attr);
    // Like moveStr, but a tilde toggles between the low byte of `attrs`
    // (normal) and its high byte (hot key); the tildes are not drawn.
    int moveCStr(int indent, std::string_view str, std::uint16_t attrs);
    void moveBuf(int indent, const term::Cell* cells, int count);
    void putAttribute(int indent, std::uint8_t attr);
    void putChar(int indent, std::uint8_t c);

    term::Cell* data() { return cells_; }
    const term::Cell* data() const { return cells_; }
    const term::Cell& operator[](int i) const { return cells_[i]; }

private:
    term::Cell cells_[kMaxWidth];
};

// The length of a string without its tildes.
int cstrlen(std::string_view str);
