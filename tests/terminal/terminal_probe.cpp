// Runs the curses backend and shows every input event it decodes, one line
// each, for the tmux test (and for trying keys by hand). Ctrl+Q ends it.
// Start-up failures are printed to standard error, exit code 2.
// --answer-deadline-ms=N sets how long the terminal's answers are taken.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/terminal/keycodes.h"
#include "platform/terminal/ncurses_terminal.h"

namespace {

void writeLine(term::Terminal& t, int y, const std::string& text) {
    std::vector<term::Cell> cells(static_cast<std::size_t>(t.columns()), term::Cell{' ', 0x07});
    for (std::size_t i = 0; i < text.size() && i < cells.size(); ++i) cells[i].ch = static_cast<std::uint8_t>(text[i]);
    t.putCells(0, y, cells);
}

std::string describe(const term::InputEvent& e, const term::Terminal& t) {
    using Kind = term::InputEvent::Kind;
    char buf[96];
    switch (e.kind) {
        case Kind::Key: std::snprintf(buf, sizeof buf, "K %04X %02X", e.keyCode, e.shift); break;
        case Kind::MouseDown:
            std::snprintf(buf, sizeof buf, "M down %d %d %d%s", e.x, e.y, e.buttons, e.doubleClick ? " double" : "");
            break;
        case Kind::MouseUp: std::snprintf(buf, sizeof buf, "M up %d %d %d", e.x, e.y, e.buttons); break;
        case Kind::MouseMove: std::snprintf(buf, sizeof buf, "M move %d %d %d", e.x, e.y, e.buttons); break;
        case Kind::MouseAuto: std::snprintf(buf, sizeof buf, "M auto %d %d %d", e.x, e.y, e.buttons); break;
        case Kind::MouseWheel: std::snprintf(buf, sizeof buf, "M wheel %d %d %+d", e.x, e.y, e.wheel); break;
        case Kind::Resize: std::snprintf(buf, sizeof buf, "R %dx%d", t.columns(), t.rows()); break;
        default: std::snprintf(buf, sizeof buf, "?"); break;
    }
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    // --answer-deadline-ms=N: how long the terminal's answers are taken.
    term::NcursesOptions options;
    const std::string deadlineOption = "--answer-deadline-ms=";
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind(deadlineOption, 0) == 0)
            options.answerDeadlineMs = std::atoi(argv[i] + deadlineOption.size());
    std::string error;
    auto terminal = term::NcursesTerminal::open(error, options);
    if (!terminal) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    term::Terminal& t = *terminal;
    // The PC glyphs \x01 \x1e \x1f and box characters show that output is UTF-8.
    writeLine(t, 0,
              "READY " + std::to_string(t.columns()) + "x" + std::to_string(t.rows()) +
                  " \x01\x1e\x1f\xc9\xcd\xbb\x84 pid " + std::to_string(::getpid()));
    // Attribute samples on the last row: white on blue, yellow on red, black
    // on bright white (bit 7 is a bright background, not blinking).
    const std::uint8_t samples[] = {0x1F, 0x4E, 0xF0};
    for (int i = 0; i < 3; ++i) {
        const term::Cell cells[] = {{'A', samples[i]}, {'B', samples[i]}};
        t.putCells(i * 3, t.rows() - 1, cells);
    }
    t.flush();

    int count = 0;
    for (;;) {
        const term::InputEvent e = t.poll(-1);
        if (e.kind == term::InputEvent::Kind::Hangup) break;
        if (e.kind == term::InputEvent::Kind::None) continue;
        if (e.kind == term::InputEvent::Kind::Key && e.keyCode == term::kbCtrlQ) break;
        ++count;
        // Each event on a line of its own below the banner, numbered, so a
        // reader can tell a repeated key from the previous one.
        writeLine(t, 1 + (count - 1) % (t.rows() - 2), "#" + std::to_string(count) + " " + describe(e, t));
        t.flush();
    }
    return 0;
}
