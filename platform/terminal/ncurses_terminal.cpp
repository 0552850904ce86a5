// The curses backend: opening and closing the terminal, drawing, the palette.
// Input is in ncurses_input.cpp.
#include "platform/terminal/ncurses_terminal.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include <termios.h>
#include <unistd.h>

#include "platform/terminal/colour_map.h"
#include "platform/terminal/ncurses_state.h"
#include "platform/terminal/screen_glyphs.h"
#include "platform/terminal/terminal_restore.h"
#include "platform/terminal/terminfo_check.h"
#include "platform/text/screen_charset.h"

namespace term {

namespace {

// Button-event tracking (1002, which includes 1000) with SGR coordinates (1006).
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
// DECSCUSR shapes: steady underline for the normal cursor, steady block for insert.
constexpr int kNormalShape = 4;
constexpr int kInsertShape = 2;

// A string capability of the current terminal, empty when it has none,
// without its padding ("$<50>", a delay for slow terminals that only the
// library's output routine understands): we write these bytes ourselves.
std::string capability(const char* name) {
    const char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
    std::string text = s;
    for (std::size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
        const std::size_t end = text.find('>', at);
        if (end == std::string::npos) break;
        text.erase(at, end - at + 1);
    }
    return text;
}

// What the screen shows for each code-page-437 byte in the locale's
// character set: the character, or the terminal's line drawing, or the
// nearest replacement.
void buildGlyphs(NcursesTerminal::State& s) {
    const auto hasLineDrawing = [](char c) { return (acs_map[static_cast<unsigned char>(c)] & A_ALTCHARSET) != 0; };
    for (int b = 0; b < 256; ++b) {
        const GlyphChoice choice = chooseGlyph(static_cast<std::uint8_t>(b), localeCanShow, hasLineDrawing);
        ScreenGlyph& g = s.glyphs[static_cast<std::size_t>(b)];
        g = {static_cast<wchar_t>(choice.ch), A_NORMAL};
        if (choice.kind == GlyphChoice::Kind::LineDrawing) {
            // The library's own cell for the piece: the alternate set.
            wchar_t text[CCHARW_MAX + 1] = {};
            attr_t attrs = A_NORMAL;
            short pair = 0;
            if (getcchar(NCURSES_WACS(static_cast<unsigned char>(choice.ch)), text, &attrs, &pair, nullptr) == OK)
                g = {text[0], attrs & A_ALTCHARSET};
        }
    }
}

// Writes our own sequences straight to the terminal. The library's output
// must have been flushed (doupdate) before, to keep the order.
void writeNow(std::string_view s) {
    while (!s.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, s.data(), s.size());
        if (n <= 0) return;
        s.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

namespace {

// Why standard input and output cannot carry the screen under the terminal
// type `name` (a German line for the user); nothing when they can.
std::optional<std::string> whyUnusable(const char* name) {
    if (name == nullptr || *name == '\0') return "Kein Terminal: die Umgebungsvariable TERM ist nicht gesetzt.";
    const std::string termName = name;
    if (termName == "dumb" || termName == "unknown")
        return "Das Terminal \"" + termName + "\" kann keine Bildschirmmasken darstellen.";
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO))
        return "Ein- oder Ausgabe ist kein Terminal; das Programm muss in einem Terminal laufen.";
    switch (termcheck::checkTerminfo(name, STDOUT_FILENO)) {
        case termcheck::TerminfoStatus::Usable: return std::nullopt;
        case termcheck::TerminfoStatus::Unknown:
            return "Unbekannter Terminaltyp \"" + termName + "\" (TERM): keine terminfo-Beschreibung gefunden.";
        case termcheck::TerminfoStatus::CannotAddress:
            return "Das Terminal \"" + termName + "\" kann den Cursor nicht frei setzen.";
    }
    return std::nullopt;
}

// Raw keys, no echo, Enter as CR, the keypad's keys decoded.
void setInputModes(int escDelayMs) {
    raw();
    noecho();
    nonl();  // Enter arrives as CR, not translated to LF
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    scrollok(stdscr, FALSE);
    set_escdelay(escDelayMs);
}

// How many colours the terminal has, whether its palette may be changed and
// through which sequences, and its colours as the library knows them (the
// terminal's own answer replaces these once it comes).
void takeColourCapabilities(NcursesTerminal::State& s) {
    if (!has_colors() || start_color() != OK) return;
    use_default_colors();
    s.textColours = (COLORS >= 16 && COLOR_PAIRS >= 256) ? 16 : (COLORS >= 8 ? 8 : 0);
    s.pairLimit = std::min(COLOR_PAIRS, 32767);
    s.palette = paletteProtocolOf(capability("initc"));
    s.canChangeColours = can_change_color() && COLORS >= 16 && s.palette != PaletteProtocol::None;
    for (int i = 0; i < 16; ++i) {
        short r = 0, g = 0, b = 0;
        if (i < COLORS) color_content(static_cast<short>(ansiColourOf(i)), &r, &g, &b);
        s.originalColours[static_cast<std::size_t>(i)] = {dacLevelOfCurses(r), dacLevelOfCurses(g),
                                                          dacLevelOfCurses(b)};
    }
    s.currentColours = s.originalColours;
}

// What undoes our modes and puts the screen back, ready for the signal
// path; armed before the queries, which already set modes, and again once
// their answers are in.
void armRestore(NcursesTerminal::State& s) {
    if (!s.setCursorShape.empty()) s.modesOff += capability("Se");
    // Without an alternate screen (the Linux console, vt100) the program's
    // screen would stay below the shell's next prompt: it is cleared.
    s.clearAtExit = capability("smcup").empty() ? capability("clear") : std::string();
    s.screenBack = capability("sgr0") + capability("cnorm") + capability("rmkx") + capability("rmcup") + s.clearAtExit;
    restore::arm(STDOUT_FILENO, s.original, s.modesOff + restoreModesSequence({}), s.screenBack);
}

// An empty screen of the terminal's size, the cursor hidden.
void startScreen(NcursesTerminal::State& s) {
    getmaxyx(stdscr, s.rows, s.columns);
    s.cells.assign(static_cast<std::size_t>(s.columns * s.rows), Cell{});
    s.drawn = s.cells;
    werase(stdscr);
    wnoutrefresh(stdscr);
    curs_set(0);
    s.appliedVisibility = 0;
    doupdate();
}

}  // namespace

std::unique_ptr<NcursesTerminal> NcursesTerminal::open(std::string& error, NcursesOptions options) {
    const char* name = std::getenv("TERM");
    if (const std::optional<std::string> problem = whyUnusable(name)) {
        error = *problem;
        return nullptr;
    }
    const std::optional<ScreenCharset> charset = chooseScreenCharset(error);
    if (!charset) return nullptr;

    termios original{};
    ::tcgetattr(STDIN_FILENO, &original);
    // Before newterm, so that the library leaves SIGINT and SIGTERM to us.
    restore::installHandlers();
    SCREEN* screen = newterm(name, stdout, stdin);
    if (screen == nullptr) {
        restore::removeHandlers();
        error = "Das Terminal \"" + std::string(name) + "\" lässt sich nicht öffnen.";
        return nullptr;
    }
    set_term(screen);

    auto s = std::make_unique<State>();
    s->screen = screen;
    s->inFd = STDIN_FILENO;
    s->options = options;
    s->original = original;
    setInputModes(options.escDelayMs);
    takeColourCapabilities(*s);
    s->setCursorShape = capability("Ss");
    s->buildKeyMap();
    buildGlyphs(*s);
    s->highBytes = charset->highBytes;
    s->decoder.setOptions(DecodeOptions{s->highBytes ? &*s->highBytes : nullptr, false});
    armRestore(*s);
    // Nothing waits for the answers: the program draws its first screen at
    // once and they are taken as they come (settleAnswers).
    s->sendQueries(s->canChangeColours && s->palette == PaletteProtocol::Osc4, options.answerDeadlineMs);
    startScreen(*s);
    return std::unique_ptr<NcursesTerminal>(new NcursesTerminal(std::move(s)));
}

void NcursesTerminal::State::settleAnswers() {
    answersPending = false;
    decoder.setOptions(DecodeOptions{highBytes ? &*highBytes : nullptr, sendsEightBitMeta(answers)});
    // GNU screen holds a lone Esc for as long as mouse reports are on, until
    // the next key arrives: there Esc must work, so no mouse reports.
    if (isGnuScreen(answers) || std::getenv("STY") != nullptr) options.mouse = false;
    const std::string off = (options.mouse ? std::string(kMouseOff) : std::string()) + modesOff;
    restore::arm(STDOUT_FILENO, original, off + restoreModesSequence(answers), screenBack);
    if (canChangeColours) {
        // The colours the terminal reported are its own, to be given back
        // exactly; the others stay the library's idea of them.
        std::array<std::string, 16> exactByAnsi;
        for (int i = 0; i < 16; ++i) {
            const std::string& colourValue = answers.colours[static_cast<std::size_t>(ansiColourOf(i))];
            if (const std::optional<DacColour> reported = dacColourOfValue(colourValue)) {
                originalColours[static_cast<std::size_t>(i)] = *reported;
                exactColours[static_cast<std::size_t>(i)] = colourValue;
                exactByAnsi[static_cast<std::size_t>(ansiColourOf(i))] = colourValue;
            }
        }
        currentColours = originalColours;
        restore::setPaletteSequence(restoreAllSequence(palette, exactByAnsi));
    }
    if (options.mouse) {
        doupdate();  // the library's output first, to keep the order
        std::fflush(stdout);
        writeNow(kMouseOn);
    }
}

NcursesTerminal::NcursesTerminal(std::unique_ptr<State> state) : s_(std::move(state)) {}

NcursesTerminal::~NcursesTerminal() {
    doupdate();  // empties the library's output buffer before we write ourselves
    restore::restoreModes();
    endwin();
    if (!s_->clearAtExit.empty()) {
        std::fflush(stdout);
        writeNow(s_->clearAtExit);
    }
    delscreen(s_->screen);
    restore::removeHandlers();
}

int NcursesTerminal::columns() const { return s_->columns; }
int NcursesTerminal::rows() const { return s_->rows; }

void NcursesTerminal::setColourMode(ColourMode mode) {
    if (mode == s_->mode) return;
    s_->mode = mode;
    s_->redrawAll = true;
}

void NcursesTerminal::putCells(int x, int y, std::span<const Cell> cells) {
    State& s = *s_;
    if (y < 0 || y >= s.rows) return;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int cx = x + static_cast<int>(i);
        if (cx >= s.columns) break;
        if (cx >= 0) s.cells[static_cast<std::size_t>(y * s.columns + cx)] = cells[i];
    }
}

void NcursesTerminal::setCursor(int x, int y, bool visible, bool insertShape) {
    s_->cursorX = x;
    s_->cursorY = y;
    s_->cursorVisible = visible;
    s_->insertShape = insertShape;
}

namespace {

// The curses colour pair for a foreground and background, allocated on first
// use. When the terminal has no pair left, the default pair is used.
short pairFor(NcursesTerminal::State& s, int fg, int bg) {
    if (fg < 0 && bg < 0) return 0;
    short& pair = s.pairs[static_cast<std::size_t>((fg + 1) * 17 + (bg + 1))];
    if (pair == 0 && s.nextPair < s.pairLimit) {
        if (init_pair(static_cast<short>(s.nextPair), static_cast<short>(fg), static_cast<short>(bg)) == OK)
            pair = static_cast<short>(s.nextPair++);
    }
    return pair;
}

void drawCell(NcursesTerminal::State& s, int x, int y, const Cell& cell) {
    const CellStyle style = styleForAttribute(cell.attr, s.mode, s.textColours);
    attr_t attrs = A_NORMAL;
    if (style.bold) attrs |= A_BOLD;
    if (style.underline) attrs |= A_UNDERLINE;
    if (style.reverse) attrs |= A_REVERSE;
    const short pair = s.textColours > 0 ? pairFor(s, style.foreground, style.background) : 0;
    const ScreenGlyph& glyph = s.glyphs[cell.ch];
    wchar_t text[2] = {style.invisible ? L' ' : glyph.ch, L'\0'};
    cchar_t cc;
    setcchar(&cc, text, attrs | (style.invisible ? A_NORMAL : glyph.attrs), pair, nullptr);
    // The last cell of the screen reports an error (the cursor cannot move
    // on), but is drawn.
    mvwadd_wch(stdscr, y, x, &cc);
}

}  // namespace

void NcursesTerminal::flush() {
    State& s = *s_;
    for (int y = 0; y < s.rows; ++y) {
        for (int x = 0; x < s.columns; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * s.columns + x);
            if (!s.redrawAll && s.cells[i] == s.drawn[i]) continue;
            drawCell(s, x, y, s.cells[i]);
            s.drawn[i] = s.cells[i];
        }
    }
    s.redrawAll = false;

    const bool visible =
        s.cursorVisible && s.cursorX >= 0 && s.cursorY >= 0 && s.cursorX < s.columns && s.cursorY < s.rows;
    if (visible) wmove(stdscr, s.cursorY, s.cursorX);
    const int visibility = visible ? 1 : 0;
    if (visibility != s.appliedVisibility) {
        curs_set(visibility);
        s.appliedVisibility = visibility;
    }
    wnoutrefresh(stdscr);
    doupdate();

    if (visible && !s.setCursorShape.empty()) {
        const int shape = s.insertShape ? 1 : 0;
        if (shape != s.appliedShape) {
            if (const char* seq = tiparm(s.setCursorShape.c_str(), s.insertShape ? kInsertShape : kNormalShape))
                writeNow(seq);
            s.appliedShape = shape;
        }
    }
}

void NcursesTerminal::redrawAll() {
    s_->redrawAll = true;
    clearok(curscr, TRUE);  // the library clears the screen and sends every cell
}

void NcursesTerminal::bell() { beep(); }

bool NcursesTerminal::canChangeColours() const { return s_->canChangeColours; }
int NcursesTerminal::textColours() const { return s_->textColours; }

void NcursesTerminal::awaitColourAnswers() {
    if (!s_->answersPending || !s_->askedColours) return;
    // Whatever arrives meanwhile is kept, in order, before what comes later.
    std::vector<InputEvent> arrived;
    while (s_->answersPending && !s_->hungUp) {
        const InputEvent e = poll(static_cast<int>(std::max(s_->answersDeadlineMs - s_->nowMs(), 0LL)));
        if (e.kind != InputEvent::Kind::None && e.kind != InputEvent::Kind::Hangup) arrived.push_back(e);
    }
    s_->events.insert(s_->events.begin(), arrived.begin(), arrived.end());
}

bool NcursesTerminal::readColour(int dacRegister, DacColour& colour) {
    awaitColourAnswers();
    const int index = textColourOfDacRegister(dacRegister);
    if (!s_->canChangeColours || index < 0) return false;
    colour = s_->currentColours[static_cast<std::size_t>(index)];
    return true;
}

void NcursesTerminal::setColour(int dacRegister, DacColour colour) {
    awaitColourAnswers();
    State& s = *s_;
    const int index = textColourOfDacRegister(dacRegister);
    if (!s.canChangeColours || index < 0) return;
    const auto i = static_cast<std::size_t>(index);
    std::string sequence;
    if (colour == s.originalColours[i]) {
        // Back to the terminal's own colour: exactly as it was, never the
        // library's idea of it; a colour never changed is left alone.
        if (!s.changedColours[i]) return;
        sequence = restoreColourSequence(s.palette, ansiColourOf(index), s.exactColours[i]);
        s.changedColours[i] = false;
        s.currentColours[i] = colour;
        if (restoreResetsAll(s.palette)) {
            for (int j = 0; j < 16; ++j)
                if (s.changedColours[static_cast<std::size_t>(j)])
                    sequence +=
                        setColourSequence(s.palette, ansiColourOf(j), s.currentColours[static_cast<std::size_t>(j)]);
        }
    } else {
        restore::paletteChanged();
        sequence = setColourSequence(s.palette, ansiColourOf(index), colour);
        s.changedColours[i] = true;
        s.currentColours[i] = colour;
    }
    doupdate();  // the library's output first, to keep the order
    std::fflush(stdout);
    writeNow(sequence);
}

}  // namespace term
