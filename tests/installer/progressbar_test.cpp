// The progress bar: the percentage's rounding, and the cells it draws in a
// grey dialog.
#include <gtest/gtest.h>

#include "installer/progressbar.h"
#include "platform/system/fake/fake_system.h"
#include "platform/terminal/headless/headless_terminal.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/dialog.h"

namespace {

// Checks the percentage arithmetic on its own, then the bar as it appears on screen. The fixture
// puts a bar into a grey dialog on the desktop of an application with a headless terminal, and
// notes the bar's global origin and its three colours. A drawing test sets the progress, calls
// show() to bring the change to the terminal, and reads cells relative to that origin. Without
// show() the cells would still hold the previous picture.
TEST(ProgressPercent, RoundsToNearestWithHalvesToEven) {
    const struct {
        std::int64_t current, total;
        int percent;
    } cases[] = {
        {0, 0, 0},
        {0, 100, 0},
        {1, 8, 12} /* 12.5 */,
        {3, 8, 38} /* 37.5 */,
        {8193, 16386, 50},
        {16386, 16386, 100},
        {1, 3, 33},
        {2, 3, 67},
        {5, 4, 100} /* a file that grew */,
    };
    for (const auto& c : cases)
        EXPECT_EQ(TProgressBar::percentOf(c.current, c.total), c.percent) << c.current << " of " << c.total;
}

class ProgressBarDraw : public ::testing::Test {
protected:
    ProgressBarDraw() {
        app.init();
        auto* dialog = new TDialog(TRect(0, 0, 70, 11), "Installation");
        dialog->palette = dpGrayDialog;
        // 66 columns by 2 rows: columns 0 to 64 of the upper row are the bar, column 65 and the
        // lower row its shadow.
        bar = new TProgressBar(TRect(2, 8, 68, 10));
        dialog->insert(bar);
        app.deskTop->insert(dialog);
        // makeGlobal() adds up the positions of the owners, so both inserts have to come first.
        origin = bar->makeGlobal({0, 0});
        // The dialog's colours: input line text 19, button shadow 15, selected button 12.
        empty = bar->getColor(1);
        shadow = bar->getColor(2);
        filled = bar->getColor(3);
    }

    std::uint8_t attr(int x, int y = 0) const { return terminal.attrAt(origin.x + x, origin.y + y); }
    std::uint8_t ch(int x, int y = 0) const { return terminal.cellAt(origin.x + x, origin.y + y).ch; }
    void show() {
        app.requestRepaint();
        app.flushScreen();
    }

    term::HeadlessTerminal terminal{80, 25};
    sys::FakeSystem system;
    // Members are built in declaration order: terminal and system must stand before the
    // application that is constructed from them.
    TApplication app{terminal, system};
    TProgressBar* bar = nullptr;
    TPoint origin;
    std::uint8_t empty = 0, shadow = 0, filled = 0;
};

TEST_F(ProgressBarDraw, EmptyBarHasItsShadowAndNoPercentage) {
    show();
    // If two of these colours were equal, the attribute checks could not tell an empty cell from a
    // shadow or a filled one.
    EXPECT_NE(empty, shadow);
    EXPECT_NE(empty, filled);
    for (int x = 0; x < 65; ++x) {
        EXPECT_EQ(ch(x), ' ') << x;
        EXPECT_EQ(attr(x), empty) << x;
    }
    EXPECT_EQ(ch(65), 220);
    EXPECT_EQ(attr(65), shadow);
    EXPECT_EQ(ch(0, 1), ' ');
    EXPECT_EQ(attr(0, 1), shadow);
    for (int x = 1; x < 66; ++x) EXPECT_EQ(ch(x, 1), 223) << x;
}

TEST_F(ProgressBarDraw, HalfFillsThirtyTwoCellsAndColoursTheDigitsByPosition) {
    // Exactly 50 %: half of 65 cells is 32.5, and 32 are filled. The text starts at column 31, so
    // the edge runs between '5' (filled) and '0' (empty).
    bar->setProgress(8193, 16386);
    show();
    for (int x = 0; x < 32; ++x) EXPECT_EQ(attr(x), filled) << x;
    for (int x = 32; x < 65; ++x) EXPECT_EQ(attr(x), empty) << x;
    EXPECT_EQ(ch(31), '5');
    EXPECT_EQ(ch(32), '0');
    EXPECT_EQ(ch(33), '%');
    EXPECT_EQ(ch(65), 220);
}

TEST_F(ProgressBarDraw, ZeroAndHundredPerCent) {
    // A total of 0 counts as 0 % and is written out, unlike the fresh bar, which shows no number.
    bar->setProgress(0, 0);
    show();
    EXPECT_EQ(ch(31), '0');
    EXPECT_EQ(ch(32), '%');
    EXPECT_EQ(attr(31), empty);
    EXPECT_EQ(attr(0), empty);

    bar->setProgress(16386, 16386);
    show();
    EXPECT_EQ(std::string({static_cast<char>(ch(31)), static_cast<char>(ch(32)), static_cast<char>(ch(33)),
                           static_cast<char>(ch(34))}),
              "100%");
    for (int x = 0; x < 65; ++x) EXPECT_EQ(attr(x), filled) << x;
    EXPECT_EQ(ch(65), 220);
    EXPECT_EQ(attr(65), shadow);

    // Back to the state without a number, not to "0%".
    bar->reset();
    show();
    EXPECT_EQ(ch(31), ' ');
    EXPECT_EQ(attr(0), empty);
}

}  // namespace
