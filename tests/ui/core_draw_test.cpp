// Drawing: back-to-front order with shadows, clipping of writes, the draw
// buffer and the hot-key helpers.
#include <string>
#include <vector>

#include "platform/terminal/keycodes.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/window.h"
#include "tests/ui/core_support.h"

namespace core_test {
namespace {

// One character per cell: box and shade characters as ASCII look-alikes.
char glyph(std::uint8_t c) {
    switch (c) {
        case 0xB0: return '.';
        case 0xDA:
        case 0xBF:
        case 0xC0:
        case 0xD9: return '+';
        case 0xC4: return '-';
        case 0xB3: return '|';
        case 0xC9:
        case 0xBB:
        case 0xC8:
        case 0xBC: return '#';
        case 0xCD: return '=';
        case 0xBA: return 'H';
        // Printable ASCII stands for itself. Any other byte becomes '?', which no expected picture
        // contains, so an unexpected character shows up as a mismatch.
        default: return c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
    }
}

// One letter per attribute of the picture below.
char colour(std::uint8_t a) {
    switch (a) {
        case 0x17: return 'b';  // desktop, passive blue window
        case 0x7F: return 'g';  // active gray window
        case 0x08: return 's';  // shadow
        default: return '?';
    }
}

// Reads w by h screen cells from (x, y) and passes each through f, one string per line. With attrs
// set, f gets the attribute of the cell, otherwise its character.
std::vector<std::string> picture(const ScriptTerminal& t, int x, int y, int w, int h, char (*f)(std::uint8_t),
                                 bool attrs) {
    std::vector<std::string> rows;
    for (int r = 0; r < h; ++r) {
        std::string row;
        for (int c = 0; c < w; ++c) row += f(attrs ? t.attr(x + c, y + r) : t.ch(x + c, y + r));
        rows.push_back(row);
    }
    return rows;
}

using DrawTest = CoreTest;

TEST_F(DrawTest, OverlappingWindowsAndShadowsAreDrawnBackToFront) {
    auto* back = new TWindow(TRect(2, 1, 10, 5), "", wnNoNumber);
    auto* front = new TWindow(TRect(5, 3, 13, 7), "", wnNoNumber);
    back->flags = front->flags = 0;
    front->palette = wpGrayWindow;
    app->deskTop->insert(back);
    app->deskTop->insert(front);
    paint();
    // Screen columns 0..15, lines 1..9 (the desktop starts on line 1).
    const std::vector<std::string> chars = {
        "................", "..+------+......", "..|      |......", "..|  #======#...", "..+--H      H...",
        ".....H      H...", ".....#======#...", "................", "................",
    };
    // A shadow lies two columns to the right and one line down. The front window's reaches columns
    // 13 and 14 and, in row 7, columns 7 to 14. Of the back window's, columns 10 and 11 remain in
    // row 2 and column 4 in row 5; the front window covers the rest. The character picture still
    // has the desktop pattern in these cells, so a shadow changes the attribute alone.
    const std::vector<std::string> attrs = {
        "bbbbbbbbbbbbbbbb", "bbbbbbbbbbbbbbbb", "bbbbbbbbbbssbbbb", "bbbbbggggggggbbb", "bbbbbggggggggssb",
        "bbbbsggggggggssb", "bbbbbggggggggssb", "bbbbbbbssssssssb", "bbbbbbbbbbbbbbbb",
    };
    EXPECT_EQ(picture(terminal, 0, 1, 16, 9, glyph, false), chars);
    EXPECT_EQ(picture(terminal, 0, 1, 16, 9, colour, true), attrs);
}

// Writes a long line from two columns left of its own origin.
class Scribbler : public TView {
public:
    using TView::TView;
    // The letters a and b fall left of the view, so column 0 shows c. A clip that shifted the text
    // instead of cutting it would show a there.
    void draw() override { writeStr(-2, 0, "abcdefghijklmnopqrstuvwxyz", 1); }
};

TEST_F(DrawTest, WritesAreClippedToTheViewAndItsOwners) {
    auto* window = new TWindow(TRect(0, 0, 20, 5), "", wnNoNumber);
    window->flags = 0;
    // Five columns wide, so "cdefg" is what remains between both cuts, at screen columns 3 to 7.
    auto* inside = new Scribbler(TRect(3, 1, 8, 2));
    auto* overhanging = new Scribbler(TRect(15, 2, 40, 3));  // beyond the window's right edge
    window->insert(inside);
    window->insert(overhanging);
    app->deskTop->insert(window);
    paint();
    EXPECT_EQ(terminal.text(0, 2, 10), "\xBA  cdefg  ");
    // The view spans columns 15 to 39, but the window ends at column 19. The text therefore stops
    // there, on top of the window's right border, and columns 20 and 21 show the desktop.
    EXPECT_EQ(terminal.text(14, 3, 8), " cdefg\xB0\xB0") << "cut at the window's edge, behind it the desktop";
}

TEST_F(DrawTest, DrawingOutsideTheRepaintOnlyAsksForOne) {
    auto* view = new Scribbler(TRect(0, 0, 10, 1));
    app->deskTop->insert(view);
    paint();
    // Taken while the view is visible, for comparison with the screen after it has been hidden and
    // shown again.
    const std::string before = terminal.text(0, 1, 10);
    view->hide();
    paint();
    EXPECT_EQ(terminal.text(0, 1, 10), std::string(10, '\xB0')) << "hidden views are not drawn";
    view->show();
    view->draw();  // not during a repaint: nothing is written
    EXPECT_TRUE(app->repaintRequested());
    paint();
    EXPECT_EQ(terminal.text(0, 1, 10), before);
}

TEST(DrawBuffer, MovesCharactersStringsAndHotKeyTexts) {
    TDrawBuffer b;
    b.moveChar(0, 'x', 0x11, 6);
    b.moveChar(1, 0, 0x22, 2);  // attributes only
    b.moveChar(4, 'y', 0, 2);   // characters only
    // Tildes switch between the two attribute bytes and take up no cell, hence the result 2. A
    // gets the high byte 0x33 and b the low byte 0x44.
    EXPECT_EQ(b.moveCStr(0, "~A~b", 0x3344), 2);
    auto cells = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += std::string(1, static_cast<char>(b[i].ch)) + std::to_string(b[i].attr) + ' ';
        return s;
    };
    // Attributes are printed in decimal. Cell 0 is A with 51 and cell 1 is b with 68. Cell 2 keeps
    // x but has 34 from the attribute-only move, cell 3 is still the first fill, and cells 4 and 5
    // have a new character on the old attribute 17.
    EXPECT_EQ(cells(6), "A51 b68 x34 x17 y17 y17 ");
    // Two cells are left at this position, so "ab" goes in and the return value counts what was
    // stored, not the length of the string.
    EXPECT_EQ(b.moveStr(TDrawBuffer::kMaxWidth - 2, "abc", 0x07), 2) << "cut at the end of the buffer";
    EXPECT_EQ(cstrlen("~D~atei ~x~"), 7);
}

TEST(HotKeys, AltKeysTildeLettersAndWordStarArrows) {
    EXPECT_EQ(getAltChar(term::kbAltX), 'X');
    // A plain character is not an Alt key and gives 0, as does a text without tildes in hotKey()
    // below. Hot keys come back in upper case whatever the case in the text.
    EXPECT_EQ(getAltChar('x'), 0);
    EXPECT_EQ(getAltCode('d'), term::kbAltD);
    EXPECT_EQ(hotKey("Lösch~e~n"), 'E');
    EXPECT_EQ(hotKey("~1~"), '1');
    EXPECT_EQ(hotKey("kein"), 0);
    struct Case {
        std::uint16_t key, arrow;
    };
    // 0x1F13 has to give the same arrow as kbCtrlS. kbEnter and 0x1E61 have no arrow and must come
    // back unchanged.
    const Case cases[] = {
        {term::kbCtrlS, term::kbLeft},  {term::kbCtrlD, term::kbRight},
        {term::kbCtrlE, term::kbUp},    {term::kbCtrlX, term::kbDown},
        {term::kbCtrlA, term::kbHome},  {term::kbCtrlF, term::kbEnd},
        {term::kbCtrlG, term::kbDel},   {term::kbCtrlV, term::kbIns},
        {term::kbCtrlR, term::kbPgUp},  {term::kbCtrlC, term::kbPgDn},
        {term::kbCtrlH, term::kbBack},  {0x1F13, term::kbLeft},
        {term::kbEnter, term::kbEnter}, {0x1E61, 0x1E61},
    };
    for (const Case& t : cases) EXPECT_EQ(ctrlToArrow(t.key), t.arrow) << std::hex << t.key;
}

}  // namespace
}  // namespace core_test
