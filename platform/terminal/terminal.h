// The seam between the window framework and a real or simulated text
// terminal: a screen of cells (a code-page-437 byte and a PC attribute byte
// each) and a source of input events in PC terms (key codes, mouse buttons).
//
// Backends: NcursesTerminal (a real terminal) and HeadlessTerminal (tests).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace term {

// One character cell of the PC text screen.
struct Cell {
    std::uint8_t ch = ' ';     // code page 437
    std::uint8_t attr = 0x07;  // high nibble background, low nibble foreground
    bool operator==(const Cell&) const = default;
};

// How attribute bytes are turned into terminal colours.
enum class ColourMode {
    Colour,      // 16 foreground and 16 background colours (bit 7: bright background)
    BlackWhite,  // grey shades only
    Monochrome,  // normal, bright, reverse, underline as on a monochrome adapter
};

// Shift-state bits carried with a key event (the PC's BIOS shift flags).
enum ShiftState : std::uint8_t {
    kbRightShift = 0x01,
    kbLeftShift = 0x02,
    kbCtrlShift = 0x04,
    kbAltShift = 0x08,
};

// Mouse button bits as the PC mouse driver reports them.
enum MouseButtons : std::uint8_t {
    mbLeftButton = 0x01,
    mbRightButton = 0x02,
};

struct InputEvent {
    enum class Kind {
        None,        // nothing arrived before the timeout
        Key,         // keyCode/charCode/shift
        MouseDown,   // a button was pressed (doubleClick when it follows a press nearby in time)
        MouseUp,     // all buttons released
        MouseMove,   // moved while tracking (buttons held or not)
        MouseAuto,   // a button is still held: repeated while it stays down
        MouseWheel,  // the wheel turned one notch over (x, y): wheel tells the direction
        Resize,      // the terminal changed its size; columns()/rows() tell the new size
        Hangup,      // the terminal is gone (or a test script ran out): the program must end
    };
    Kind kind = Kind::None;
    std::uint16_t keyCode = 0;  // PC key code: scan code in the high byte, character in the low byte
    std::uint8_t shift = 0;     // ShiftState bits
    int x = 0, y = 0;           // mouse position in cells, 0-based
    std::uint8_t buttons = 0;   // MouseButtons held (for MouseUp: the buttons released)
    bool doubleClick = false;
    int wheel = 0;  // MouseWheel: -1 up (away from the user), +1 down
};

// A colour of the terminal palette in 6-bit components (0..63), the way a
// PC video DAC register holds it.
struct DacColour {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const DacColour&) const = default;
};

class Terminal {
public:
    virtual ~Terminal() = default;

    virtual int columns() const = 0;
    virtual int rows() const = 0;

    // How attribute bytes are shown from now on.
    virtual void setColourMode(ColourMode mode) = 0;
    // How many colours the terminal shows for text: 16, 8, or 0 when it has
    // none and every mode is shown as monochrome (reverse, bold, underline).
    virtual int textColours() const = 0;

    // Writes cells at (x, y) of the screen; cells beyond the right edge are
    // dropped. Nothing is visible before flush().
    virtual void putCells(int x, int y, std::span<const Cell> cells) = 0;
    virtual void setCursor(int x, int y, bool visible, bool insertShape = false) = 0;
    virtual void flush() = 0;
    // The next flush() rewrites the whole screen, whatever the terminal was
    // thought to show (for a screen garbled by another program's output).
    virtual void redrawAll() = 0;

    // The next input event; waits at most timeoutMs (0: do not wait,
    // negative: wait for ever). Returns Kind::None on timeout.
    virtual InputEvent poll(int timeoutMs) = 0;

    virtual void bell() = 0;

    // The terminal's palette, addressed by PC DAC register number (0..63).
    // Where the terminal cannot change colours, readColour reports false and
    // setColour does nothing. Every change is undone when the terminal is
    // restored (at exit and after a fatal signal).
    virtual bool canChangeColours() const = 0;
    virtual bool readColour(int dacRegister, DacColour& colour) = 0;
    virtual void setColour(int dacRegister, DacColour colour) = 0;
};

}  // namespace term
