// The golden-file comparison itself: a rendering names every colour it
// uses, and a difference in one cell is reported with its row and column.
#include "tests/golden/golden_screen.h"

#include <array>

namespace golden {
namespace {

void put(term::HeadlessTerminal& terminal, int x, int y, std::uint8_t ch, std::uint8_t attr) {
    const std::array<term::Cell, 1> cell{term::Cell{ch, attr}};
    terminal.putCells(x, y, cell);
}

TEST(GoldenScreen, RenderingShowsTextColoursWithTheirLegendAndTheCursor) {
    term::HeadlessTerminal terminal(4, 2);
    put(terminal, 1, 0, 'A', 0x1F);
    put(terminal, 2, 1, 0xDB, 0x4E);
    terminal.setCursor(3, 1, true);
    terminal.flush();
    EXPECT_EQ(RenderScreen(terminal),
              "screen 4x2:\n"
              "| A  |\n"
              "|  █ |\n"
              "colours:\n"
              "|abaa|\n"
              "|aaca|\n"
              "legend:\n"
              "a 07 light gray on black\n"
              "b 1F white on blue\n"
              "c 4E yellow on red\n"
              "cursor: 3,1\n");
}

TEST(GoldenScreen, ADifferenceInOneCellIsShownWithItsRowAndColumn) {
    term::HeadlessTerminal expected(6, 3), actual(6, 3);
    put(actual, 4, 2, 'x', 0x07);
    expected.flush();
    actual.flush();
    EXPECT_EQ(DescribeDifferences(RenderScreen(expected), RenderScreen(actual)),
              "screen row 2:\n"
              "  expected |      |\n"
              "  actual   |    x |\n"
              "                ^\n");
}

}  // namespace
}  // namespace golden
