// Internal to the curses backend: the state behind NcursesTerminal. Only the
// backend's source files include this (and with it curses.h).
#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/terminal/input_decoder.h"
#include "platform/terminal/mouse_tracker.h"
#include "platform/terminal/ncurses_terminal.h"
#include "platform/terminal/palette_sequences.h"
#include "platform/terminal/terminal_answers.h"

#include <curses.h>
#include <termios.h>

namespace term {

// What the terminal is sent for one code-page-437 byte.
struct ScreenGlyph {
    wchar_t ch = L' ';
    attr_t attrs = A_NORMAL;  // A_ALTCHARSET for the terminal's line drawing
};

struct NcursesTerminal::State {
    SCREEN* screen = nullptr;
    int inFd = 0;
    NcursesOptions options;
    std::chrono::steady_clock::time_point epoch = std::chrono::steady_clock::now();

    // Screen: what the program wrote, and what was last handed to curses.
    int columns = 0, rows = 0;
    std::vector<Cell> cells;
    std::vector<Cell> drawn;
    bool redrawAll = true;
    std::array<ScreenGlyph, 256> glyphs;  // by code-page-437 byte, for the locale's character set

    // Colours.
    ColourMode mode = ColourMode::Colour;
    int textColours = 0;                 // 16, 8, or 0 (no colours: monochrome look)
    std::array<short, 17 * 17> pairs{};  // curses pair per (foreground+1, background+1); 0: none yet
    int nextPair = 1;
    int pairLimit = 0;

    // Cursor as asked for, and as last applied.
    int cursorX = 0, cursorY = 0;
    bool cursorVisible = false, insertShape = false;
    int appliedVisibility = -1;  // curs_set value last applied
    int appliedShape = -1;       // 0 normal, 1 insert; -1 not set yet
    std::string setCursorShape;  // the terminal's "Ss" capability, empty without it
    std::string clearAtExit;     // "clear" where the terminal has no alternate screen, else empty

    // Restoring: the line settings found, the sequences that switch our
    // modes off (but the mouse's) and those that put the screen back.
    termios original{};
    std::string modesOff;
    std::string screenBack;

    // The answers to the start-up queries, taken as they come while the
    // program runs. While pending, a report is an answer; once the primary
    // attributes came or the deadline passed, settleAnswers applies them
    // and later reports are dropped.
    TerminalAnswers answers;
    bool answersPending = false;
    bool askedColours = false;
    long long answersDeadlineMs = 0;  // on the nowMs() clock

    // Palette, by PC text colour. The original colours are those the
    // terminal reported (exact: its own colour value, to be given back unchanged),
    // else the library's guess (exact empty: put back by the terminal's reset).
    bool canChangeColours = false;
    PaletteProtocol palette = PaletteProtocol::None;
    std::array<DacColour, 16> originalColours{};
    std::array<std::string, 16> exactColours;
    std::array<DacColour, 16> currentColours{};
    std::array<bool, 16> changedColours{};

    // Input.
    std::unordered_map<int, TerminalKey> keys;  // curses key code -> key
    InputDecoder decoder;
    std::optional<std::array<char32_t, 128>> highBytes;  // the locale's one-byte set, for typed bytes
    MouseTracker mouse;
    std::deque<InputEvent> events;
    bool hungUp = false;

    long long nowMs() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - epoch).count();
    }

    // ncurses_input.cpp
    void buildKeyMap();
    // Sends the start-up queries; their answers are taken by poll within
    // deadlineMs from now.
    void sendQueries(bool askColours, int deadlineMs);
    // Ends the wait for answers once the deadline has passed.
    void checkAnswerDeadline();
    // ncurses_terminal.cpp: the answers' decoder options, mouse reports,
    // restore sequences and reported palette.
    void settleAnswers();
    void feed(int unit);
    void takeDecoded(const DecodedInput& input);
    void handleResize();
};

}  // namespace term
