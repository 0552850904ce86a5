// The real terminal, through ncursesw: cells drawn as Unicode, input decoded
// into PC keys and mouse events. Opening asks the terminal its modes,
// palette and identity but does not wait: the answers are taken as they
// come, mouse reports are switched on once they are in. The terminal's modes, palette and screen are
// restored when the object is destroyed, at exit() and after fatal signals.
#pragma once

#include <memory>
#include <string>

#include "platform/terminal/terminal.h"

namespace term {

struct NcursesOptions {
    int escDelayMs = 25;  // how long an Esc waits for the rest of a sequence
    bool mouse = true;    // ask the terminal for mouse reports
    // How long after opening the terminal's answers to the start-up queries
    // (its modes, palette and identity) are taken; a terminal answers within
    // milliseconds, the deadline only covers one that never answers. Nothing
    // waits for them but a look at the palette.
    int answerDeadlineMs = 400;
};

class NcursesTerminal final : public Terminal {
public:
    // Opens the terminal on standard input and output. On failure returns
    // nullptr and a one-line German message for the user in error; the
    // terminal is left as it was.
    static std::unique_ptr<NcursesTerminal> open(std::string& error, NcursesOptions options = {});
    ~NcursesTerminal() override;

    NcursesTerminal(const NcursesTerminal&) = delete;
    NcursesTerminal& operator=(const NcursesTerminal&) = delete;

    int columns() const override;
    int rows() const override;
    void setColourMode(ColourMode mode) override;
    void putCells(int x, int y, std::span<const Cell> cells) override;
    void setCursor(int x, int y, bool visible, bool insertShape = false) override;
    void flush() override;
    void redrawAll() override;
    InputEvent poll(int timeoutMs) override;
    void bell() override;
    bool canChangeColours() const override;
    int textColours() const override;
    bool readColour(int dacRegister, DacColour& colour) override;
    void setColour(int dacRegister, DacColour colour) override;

    struct State;  // curses-side state, defined where curses is included

private:
    explicit NcursesTerminal(std::unique_ptr<State> state);
    // The palette as the terminal reports it needs its answers: waits for
    // them (until the deadline at most), keeping the input that comes.
    void awaitColourAnswers();
    std::unique_ptr<State> s_;
};

}  // namespace term
