// Static text: line breaks, centring, word wrap and the height limit, as the
// exact rows on the screen.
#include <vector>

#include "platform/ui/views/statictext.h"
#include "tests/ui/controls_support.h"

namespace controls_test {
namespace {

// The test reads rows[y] for every y below height without a bounds check, so rows needs at least
// height entries. Each string must be exactly width characters long, trailing blanks included.
struct TextCase {
    const char* name;
    int width, height;
    std::string text;
    std::vector<std::string> rows;
};

// The mark \x03 stands in a literal of its own where a hex digit follows, since "\x03abc" would be
// read as one long escape. An odd blank left over by centring goes to the right: 11 characters in
// 20 columns get (20 - 11) / 2 = 4 blanks before them and 5 behind.
const TextCase kTextCases[] = {
    {"fits exactly", 10, 3, "Hallo Welt ist schoen", {"Hallo Welt", "ist schoen", "          "}},
    {"wraps before a word", 8, 2, "eins zwei drei", {"eins    ", "zwei    "}},
    {"blanks at a wrap vanish", 4, 2, "ab    cd", {"ab  ", "cd  "}},
    {"a long word is cut", 5, 3, "abcdefghijkl", {"abcde", "fghij", "kl   "}},
    {"line breaks", 4, 3, "a\rb\r\rc", {"a   ", "b   ", "    "}},
    {"leading blanks stay", 9, 1, "    IRQ", {"    IRQ  "}},
    {"centred line",
     9,
     1,
     "\x03"
     "abc",
     {"   abc   "}},
    {"centring holds for the wrapped lines of a paragraph",
     8,
     3,
     "\x03"
     "aaa bbb ccc\rdd",
     {"aaa bbb ", "  ccc   ", "dd      "}},
    {"centring starts after a break", 6, 2, "x\r\x03yy", {"x     ", "  yy  "}},
    {"a centre mark inside a line is a character",
     5,
     1,
     "a\x03"
     "b",
     {"a\x03"
      "b  "}},
    {"two-line message",
     20,
     2,
     "\x03"
     "Fehler beim\r\x03Speichern!",
     {"    Fehler beim     ", "     Speichern!     "}},
};

class StaticTextTest : public ControlsTest {};

TEST_F(StaticTextTest, WrapsBreaksAndCentresLines) {
    for (const TextCase& c : kTextCases) {
        auto* text = add(new TStaticText(TRect(2, 2, 2 + c.width, 2 + c.height), c.text));
        paint();
        for (int y = 0; y < c.height; ++y) EXPECT_EQ(viewRow(text, y), c.rows[y]) << c.name << ", row " << y;
        destroy(text);
    }
}

TEST_F(StaticTextTest, TextBeyondTheHeightIsNotShown) {
    auto* text = add(new TStaticText(TRect(2, 2, 8, 4), "eins\rzwei\rdrei"));
    paint();
    EXPECT_EQ(viewRow(text, 0), "eins  ");
    EXPECT_EQ(viewRow(text, 1), "zwei  ");
    // The view is two rows high, so its row 2 is the first dialog line below it. Four cells are
    // enough to catch "drei" there.
    const TPoint below = screenOf(text, 0, 2);
    EXPECT_EQ(screenText(below.x, below.y, 4), "    ");
}

TEST_F(StaticTextTest, DrawsInTheDialogsStaticTextColour) {
    auto* text = add(new TStaticText(TRect(2, 2, 8, 3), "abc"));
    paint();
    const TPoint p = screenOf(text, 0, 0);
    // Entry 6 of the dialog: the static text colour of the gray dialog.
    EXPECT_EQ(attrAt(p.x, p.y), dialog->mapColor(6));
    // Column 5 is the last of the six and lies behind "abc", so the blank filling has to carry the
    // colour too.
    EXPECT_EQ(attrAt(p.x + 5, p.y), dialog->mapColor(6));
}

}  // namespace
}  // namespace controls_test
