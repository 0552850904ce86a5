/*
 * Builds the menu, status line and application that the menu tests drive, and passes scripted
 * input to the headless terminal. Tests queue keys, mouse events and steps, which are used up once
 * run() enters the event loop; commands left unhandled there collect in the application's list.
 * The screen readers show what the last flush wrote, so outside the loop paint() has to come
 * first. SetUp() must have made the application before any of this.
 */
#include "tests/ui/menus_app.h"

namespace menus_test {

// A context without a case gives an empty hint, and the status line then draws no separator
// either.
std::string HintStatusLine::hint(std::uint16_t ctx) {
    switch (ctx) {
        case hcOpen: return "Formulardatei aus Liste laden";
        case hcQuit: return "Programm beenden";
        case hcCopy: return "Kopie eines Formulares";
        default: return {};
    }
}

// The chain reads from left to right: an item joins the submenu before it, and the next TSubMenu
// starts a new entry in the bar.
TMenu* testMenu() {
    // "Strg+Bild\x19": the down arrow of code page 437 in a key text.
    return new TMenu(*new TSubMenu("~D~atei", kbNoKey) + *new TMenuItem("~L~aden...", cmOpen, kbF3, hcOpen, "F3") +
                     *new TMenuItem("~N~eu...", cmNewFile, kbCtrlF3, hcNewFile, "Strg+F3") + newLine() +
                     *new TMenuItem("~E~nde", cmQuit, kbAltX, hcQuit, "ALT+X") + *new TSubMenu("~F~ormular", kbNoKey) +
                     *new TMenuItem("~L~aden/Drucken...", cmLoad, kbF4, hcLoad, "F4") +
                     *new TMenuItem("~N~eu", cmNew, kbF5, hcNew, "F5") +
                     *new TMenuItem("~K~opieren...", cmCopy, kbNoKey, hcCopy, "") + *new TSubMenu("~H~ilfe", kbNoKey) +
                     *new TMenuItem("I~n~fo", cmInfo, kbShiftF10, hcInfo, "Shift+F10"));
}

// The order matters: 3027 also lies in 3001..0xFFFF, so its own definition has to come before that
// range. Items with an empty text are not drawn, but their keys still work. "\x81" is the u umlaut
// of code page 437.
TStatusDef& testStatusDefs() {
    return *new TStatusDef(0, 0) + *new TStatusItem("~F3~ Datei laden", kbF3, cmOpen) +
           *new TStatusItem("~F10~ Men\x81", kbF10, cmMenu) + *new TStatusItem("~Alt+X~ Ende", kbAltX, cmQuit) +
           *new TStatusItem("", kbF1, cmHelp) + *new TStatusDef(1, 2000) +
           *new TStatusItem("~F1~ Hilfe", kbF1, cmHelp) + *new TStatusDef(3027, 3027) +
           *new TStatusItem("~F1~ Hilfe", kbF1, cmHelp) + *new TStatusItem("", kbDel, cmDeleteEntry) +
           *new TStatusDef(3001, 0xFFFF) + *new TStatusItem("~F1~ Hilfe", kbF1, cmHelp);
}

TMenuBar* MenuTestApp::initMenuBar(const TRect& r) {
    TRect bar = r;
    bar.b.y = bar.a.y + 1;
    return new TMenuBar(bar, testMenu());
}

TStatusLine* MenuTestApp::initStatusLine(const TRect& r) {
    TRect line = r;
    line.a.y = line.b.y - 1;
    return new HintStatusLine(line, testStatusDefs());
}

// The base class goes first, so a command it or its views have used up is already cleared and does
// not get recorded.
void MenuTestApp::handleEvent(TEvent& event) {
    TApplication::handleEvent(event);
    if (event.what == evCommand) {
        commands.push_back(event.message.command);
        clearEvent(event);
    }
}

void MenuTest::SetUp() {
    // Without this the new application would be built while the old one still exists, since
    // assignment destroys the old one last.
    app.reset();  // table tests start each case afresh
    app = std::make_unique<MenuTestApp>(terminal, system);
    app->init();
}

void MenuTest::TearDown() {
    // Every step must have run, or its checks were never made.
    EXPECT_EQ(terminal.remainingSteps(), 0u);
    // Harmless when repeated: table tests call TearDown() themselves and the framework calls it
    // once more.
    app.reset();
}

namespace {

// The code points of a UTF-8 string, each as its own UTF-8 string.
std::vector<std::string> glyphs(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = 1;
        // Unsigned, because a plain char may be negative and would fail the comparisons below. The
        // lead byte gives the length: a frame corner starts with 0xE2, so it takes 3 bytes.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0)
            n = 4;
        else if (c >= 0xE0)
            n = 3;
        else if (c >= 0xC0)
            n = 2;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

std::string MenuTest::row(int y) {
    std::string s = terminal.rowText(y);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Counts cells, not bytes, so frame characters do not shift the columns. x must not be negative;
// past the end of the row the result is shorter than w.
std::string MenuTest::text(int x, int y, int w) {
    std::vector<std::string> g = glyphs(terminal.rowText(y));
    std::string out;
    for (int i = x; i < x + w && i < static_cast<int>(g.size()); ++i) out += g[i];
    return out;
}

std::uint8_t MenuTest::attr(int x, int y) { return terminal.attrAt(x, y); }

std::uint8_t MenuTest::appColor(int entry) { return app->getPalette()[entry]; }

void MenuTest::step(std::function<void()> f) { terminal.addStep(std::move(f)); }

void MenuTest::key(std::uint16_t keyCode) { terminal.pushKey(keyCode); }

void MenuTest::mouse(InputEvent::Kind kind, int x, int y, std::uint8_t buttons) {
    terminal.pushMouse(kind, x, y, buttons, false);
}

void MenuTest::run() { app->run(); }

void MenuTest::paint() {
    app->requestRepaint();
    app->flushScreen();
}

}  // namespace menus_test
