// A terminal without a screen, for tests: a grid of cells, a scripted queue
// of input events and script steps, and a record of what the program did
// (cursor, bells, palette). poll never waits.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal.h"

namespace term {

class HeadlessTerminal : public Terminal {
public:
    explicit HeadlessTerminal(int columns = 80, int rows = 25);

    // Terminal
    int columns() const override { return columns_; }
    int rows() const override { return rows_; }
    void setColourMode(ColourMode mode) override { mode_ = mode; }
    void putCells(int x, int y, std::span<const Cell> cells) override;
    void setCursor(int x, int y, bool visible, bool insertShape = false) override;
    void flush() override;
    void redrawAll() override { ++redraws_; }
    InputEvent poll(int timeoutMs) override;
    void bell() override { ++bells_; }
    bool canChangeColours() const override { return canChangeColours_; }
    int textColours() const override { return textColours_; }
    bool readColour(int dacRegister, DacColour& colour) override;
    void setColour(int dacRegister, DacColour colour) override;

    // The screen as the last flush left it (what a real terminal would show).
    std::vector<std::string> screenText() const;  // one UTF-8 string per row
    std::string rowText(int y) const;             // empty outside the screen
    Cell cellAt(int x, int y) const;              // a blank 0x07 cell outside the screen
    std::uint8_t attrAt(int x, int y) const { return cellAt(x, y).attr; }
    int flushCount() const { return flushes_; }
    int redrawCount() const { return redraws_; }
    // Text written over what the terminal shows, as the output of another
    // program would (UTF-8, in the cells' own colours): only a full redraw
    // mends it.
    void scribble(int x, int y, std::string_view utf8);

    // Cursor as the last flush left it.
    int cursorX() const { return shownCursor_.x; }
    int cursorY() const { return shownCursor_.y; }
    bool cursorVisible() const { return shownCursor_.visible; }
    bool cursorInsertShape() const { return shownCursor_.insertShape; }

    int bellCount() const { return bells_; }
    ColourMode colourMode() const { return mode_; }
    void setCanChangeColours(bool can) { canChangeColours_ = can; }
    void setTextColours(int colours) { textColours_ = colours; }
    // A DAC register as the program left it, whether or not it may be changed.
    DacColour colour(int dacRegister) const;

    // Scripted input, answered by poll in this order.
    void push(const InputEvent& event) { queue_.push_back({event, 0, 0}); }
    void pushKey(std::uint16_t keyCode, std::uint8_t shift = 0);
    // Text as a terminal would send it when typed: decoded like real input
    // (UTF-8 characters, Enter as "\r", escape sequences); characters without
    // a CP437 code give no event.
    void pushText(std::string_view utf8);
    void pushMouse(InputEvent::Kind kind, int x, int y, std::uint8_t buttons, bool doubleClick = false);
    void pushWheel(int x, int y, int direction);  // -1 up, +1 down
    // The size changes when poll hands out the Resize event.
    void pushResize(int columns, int rows);

    // A script step runs when poll finds no queued event; it may look at the
    // screen and push input or further steps. A step that pushes nothing
    // makes that poll report a timeout (Kind::None).
    void addStep(std::function<void()> step) { steps_.push_back(std::move(step)); }

    std::size_t queuedEvents() const { return queue_.size(); }
    std::size_t remainingSteps() const { return steps_.size(); }

private:
    struct CursorState {
        int x = 0, y = 0;
        bool visible = false;
        bool insertShape = false;
    };
    struct Queued {
        InputEvent event;
        int columns, rows;  // the new size for a pushResize event; 0 otherwise
    };

    void resize(int columns, int rows);

    int columns_, rows_;
    std::vector<Cell> cells_;  // written by putCells
    std::vector<Cell> shown_;  // copied from cells_ at flush
    CursorState cursor_, shownCursor_;
    int flushes_ = 0;
    int redraws_ = 0;
    int bells_ = 0;
    ColourMode mode_ = ColourMode::Colour;
    bool canChangeColours_ = true;
    int textColours_ = 16;
    std::array<DacColour, 64> palette_{};

    std::deque<Queued> queue_;
    std::deque<std::function<void()>> steps_;
};

}  // namespace term
