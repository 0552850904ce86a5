// Windows on the desktop: cycling, frames, dragging, closing, zooming and
// selection by number.
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/frame.h"
#include "platform/ui/views/scrollbar.h"
#include "platform/ui/views/window.h"
#include "tests/ui/core_support.h"

namespace core_test {
namespace {

using Kind = term::InputEvent::Kind;

// A window that reports its destruction.
class TrackedWindow : public TWindow {
public:
    // The flag is borrowed: it must outlive the window, may be null, and is only ever set to true,
    // so the caller initialises it to false.
    TrackedWindow(const TRect& r, const char* aTitle, short aNumber, bool* gone)
        : TWindow(r, aTitle, aNumber), gone_(gone) {}
    ~TrackedWindow() override {
        if (gone_) *gone_ = true;
    }

private:
    bool* gone_;
};

class WindowTest : public CoreTest {
protected:
    // Queues a script step instead of acting at once, so the command takes its turn among the
    // keys, mouse events and checks queued around it. cmd is captured by value because this call
    // has returned by the time the step is played.
    void command(std::uint16_t cmd) {
        terminal.check([this, cmd] {
            TEvent event;
            event.what = evCommand;
            event.message.command = cmd;
            app->putEvent(event);
        });
    }
};

TEST_F(WindowTest, NextBringsTheOtherOfTwoFullScreenWindowsToTheFront) {
    // Inserted like the two parts of a form: the second first, so the first is in front.
    TDialog* second = makeDialog(0, 0, 80, 23, "Zweiter");
    TDialog* first = makeDialog(0, 0, 80, 23, "Erster");
    app->deskTop->insert(second);
    app->deskTop->insert(first);
    std::vector<TView*> front;
    std::vector<std::string> titles;
    auto look = [&] {
        front.push_back(app->deskTop->first());
        titles.push_back(terminal.text(33, 1, 14));
    };
    terminal.check(look);
    // Each command is followed by its own look, giving four samples with the one taken before the
    // loop. An odd number of steps between two windows ends on the other one, second.
    for (int i = 0; i < 3; ++i) {
        command(cmNext);
        terminal.check(look);
    }
    run();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(front, (std::vector<TView*>{first, second, first, second}));
    EXPECT_EQ(titles[0], "\xCD\xCD\xCD Erster \xCD\xCD\xCD");
    EXPECT_EQ(titles[1], "\xCD\xCD Zweiter \xCD\xCD\xCD");
    EXPECT_EQ(app->deskTop->current, second);
    EXPECT_TRUE(second->getState(sfActive));
    EXPECT_FALSE(first->getState(sfActive));
}

TEST_F(WindowTest, PrevSendsTheFrontWindowToTheBack) {
    auto* a = new TWindow(TRect(0, 0, 30, 8), "A", 1);
    auto* b = new TWindow(TRect(5, 2, 35, 10), "B", 2);
    auto* c = new TWindow(TRect(10, 4, 40, 12), "C", 3);
    // Each insert goes in front of the earlier ones, so the order from the front is c, b, a. After
    // cmPrev it is b, a, c.
    for (TWindow* w : {a, b, c}) app->deskTop->insert(w);
    command(cmPrev);
    run();
    EXPECT_EQ(app->deskTop->current, b);
    EXPECT_EQ(app->deskTop->first(), b);
    EXPECT_EQ(app->deskTop->background->prev(), c) << "directly in front of the background";
}

TEST_F(WindowTest, FrameIsDoubleWithIconsWhenActiveAndSingleWhenPassive) {
    // Screen position (5, 3): the desktop starts on line 1.
    auto* window = new TWindow(TRect(5, 2, 35, 10), "Test", 3);
    app->deskTop->insert(window);
    paint();
    // The literal is split before the 3 because a hex escape takes in every hex digit that follows
    // it. The title is centred: (30 - 6) / 2 = 12 cells precede " Test ".
    EXPECT_EQ(terminal.text(5, 3, 30),
              "\xC9\xCD[\xFE]\xCD\xCD\xCD\xCD\xCD\xCD\xCD Test \xCD\xCD\xCD\xCD\xCD"
              "3\xCD[\x18]\xCD\xBB");
    EXPECT_EQ(terminal.text(5, 4, 3), "\xBA  ");
    EXPECT_EQ(terminal.text(32, 10, 3), "\xCD\xC4\xD9") << "the grow corner";
    const std::uint8_t active = 0x1F, icon = 0x1A, passive = 0x17;  // blue window
    EXPECT_EQ(terminal.attr(5, 3), active);
    EXPECT_EQ(terminal.attr(7, 3), active) << "bracket";
    EXPECT_EQ(terminal.attr(8, 3), icon) << "close icon";
    EXPECT_EQ(terminal.attr(31, 3), icon) << "zoom icon";
    EXPECT_EQ(terminal.attr(6, 5), active) << "the interior is blank in the frame colour";

    // Inserting a second window takes the activation away from the first. It lies clear of the
    // first one, so the whole old frame can still be read.
    app->deskTop->insert(new TWindow(TRect(40, 12, 60, 20), "Other", 4));
    paint();
    // A passive frame keeps its title and number but loses both icons.
    EXPECT_EQ(terminal.text(5, 3, 30),
              "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 Test \xC4\xC4\xC4\xC4\xC4"
              "3\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(terminal.text(5, 10, 30), "\xC0" + std::string(28, '\xC4') + "\xD9");
    EXPECT_EQ(terminal.attr(5, 3), passive);
    EXPECT_EQ(terminal.attr(8, 3), passive);
}

TEST_F(WindowTest, DraggingTheTitleLineMovesTheWindowWithinTheDesktop) {
    auto* window = new TWindow(TRect(10, 5, 40, 15), "W", 1);
    app->deskTop->insert(window);
    // Screen line = desktop line + 1. Take the title line at column 20.
    terminal.mouse(Kind::MouseDown, 20, 6);
    terminal.mouse(Kind::MouseMove, 25, 9);
    terminal.check([&] { EXPECT_EQ(window->origin, (TPoint{15, 8})) << "follows while the button is held"; });
    // Above the desktop: stopped at its top line; to the left it may go
    // while a column stays inside.
    terminal.mouse(Kind::MouseMove, 5, 0);
    // Measured from the press at (20, 6) the pointer has moved by (-15, -6), which would put the
    // origin at (-5, -1); only the line is clipped, to 0.
    terminal.check([&] { EXPECT_EQ(window->origin, (TPoint{-5, 0})); });
    terminal.mouse(Kind::MouseMove, -100, 3);
    terminal.mouse(Kind::MouseUp, -100, 3);
    run();
    // The pointer is 120 columns left of the press, but the origin stops at -29, which leaves the
    // last of the 30 columns on the desktop. The line is 5 - 3 = 2, counted from the press and not
    // from the earlier clipped position.
    EXPECT_EQ(window->origin, (TPoint{-29, 2}));
    EXPECT_EQ(window->size, (TPoint{30, 10}));
    EXPECT_FALSE(window->getState(sfDragging));
}

TEST_F(WindowTest, DraggingTheLowerRightCornerResizesWithinTheLimits) {
    auto* window = new TWindow(TRect(10, 5, 40, 15), "W", 1);
    app->deskTop->insert(window);
    terminal.mouse(Kind::MouseDown, 39, 15);  // the corner: desktop (39, 14)
    terminal.mouse(Kind::MouseMove, 49, 18);
    // The corner moved by (10, 3), so 30 x 10 becomes 40 x 13.
    terminal.check([&] { EXPECT_EQ(window->size, (TPoint{40, 13})); });
    terminal.mouse(Kind::MouseMove, 12, 7);  // smaller than the minimum window size
    terminal.mouse(Kind::MouseUp, 12, 7);
    run();
    // The pointer asks for 30 - 27 = 3 by 10 - 8 = 2 cells, and the size stops at the minimum. The
    // origin stays because only the lower right corner moves.
    EXPECT_EQ(window->size, TWindow::minWinSize);
    EXPECT_EQ(window->origin, (TPoint{10, 5}));
}

TEST_F(WindowTest, TheCloseIconClosesOnlyWhenReleasedOverIt) {
    bool gone = false;
    auto* window = new TrackedWindow(TRect(10, 5, 40, 15), "W", 1, &gone);
    app->deskTop->insert(window);
    const int iconX = 10 + 3, titleY = 6;
    terminal.mouse(Kind::MouseDown, iconX, titleY);
    terminal.mouse(Kind::MouseUp, iconX + 10, titleY + 3);
    terminal.check([&] { EXPECT_FALSE(gone) << "released elsewhere"; });
    terminal.click(iconX, titleY);
    run();
    // The window has been deleted here, so only the flag may be looked at, not the pointer.
    EXPECT_TRUE(gone);
    EXPECT_EQ(app->deskTop->current, nullptr);
}

TEST_F(WindowTest, ZoomFillsTheDesktopAndRestores) {
    auto* window = new TWindow(TRect(10, 5, 40, 15), "W", 1);
    app->deskTop->insert(window);
    command(cmZoom);
    terminal.check([&] {
        EXPECT_EQ(window->getBounds(), app->deskTop->getExtent());
        // The icon's bracket is five cells from the right edge: 80 - 5 = 75.
        EXPECT_EQ(terminal.text(75, 1, 3), "[\x12]") << "the zoom icon shows the other way";
    });
    terminal.mouse(Kind::MouseDown, 40, 1, term::mbLeftButton, true);  // double click on the title line
    terminal.mouse(Kind::MouseUp, 40, 1);
    run();
    EXPECT_EQ(window->getBounds(), TRect(10, 5, 40, 15));
}

TEST_F(WindowTest, ResizeCommandMovesWithArrowsAndEscPutsItBack) {
    auto* window = new TWindow(TRect(10, 5, 40, 15), "W", 1);
    app->deskTop->insert(window);
    command(cmResize);
    terminal.key(term::kbRight);
    terminal.key(term::kbDown);
    terminal.key(term::kbRight, kbLeftShift);  // with Shift: one column wider
    terminal.key(term::kbEnter);
    // Right and Down move the origin from (10, 5) to (11, 6); Shift+Right then widens 30 columns
    // to 31, so the right edge is 11 + 31 = 42.
    terminal.check([&] { EXPECT_EQ(window->getBounds(), TRect(11, 6, 42, 16)); });
    command(cmResize);
    terminal.key(term::kbLeft);
    // Esc returns to the bounds at the start of this second resize, not to those the window was
    // created with.
    terminal.key(term::kbEsc);
    run();
    EXPECT_EQ(window->getBounds(), TRect(11, 6, 42, 16));
}

TEST_F(WindowTest, AltDigitSelectsTheWindowOfThatNumber) {
    auto* one = new TWindow(TRect(0, 0, 30, 8), "1", 1);
    auto* two = new TWindow(TRect(5, 2, 35, 10), "2", 2);
    app->deskTop->insert(one);
    // Inserted last, this window is the current one, so Alt+1 has a real change to make.
    app->deskTop->insert(two);
    terminal.key(term::kbAlt1);
    terminal.check([&] { EXPECT_EQ(app->deskTop->current, one); });
    terminal.key(term::kbAlt5);  // no such window: the key stays unhandled
    run();
    EXPECT_EQ(app->deskTop->first(), one);
}

TEST_F(WindowTest, TheSelectedWindowOffersItsCommands) {
    EXPECT_FALSE(app->commandEnabled(cmClose));
    EXPECT_FALSE(app->commandEnabled(cmNext));
    TDialog* dialog = makeDialog(0, 0, 30, 8);  // wfMove | wfClose only
    app->deskTop->insert(dialog);
    EXPECT_TRUE(app->commandEnabled(cmClose));
    // cmNext is enabled even though this is the only window.
    EXPECT_TRUE(app->commandEnabled(cmNext));
    // Being movable is enough for cmResize; the dialog has no grow flag.
    EXPECT_TRUE(app->commandEnabled(cmResize));
    EXPECT_FALSE(app->commandEnabled(cmZoom));
    EXPECT_TRUE(app->commandSetChanged);
    destroy(dialog);
    EXPECT_FALSE(app->commandEnabled(cmClose));
}

// A full-screen part that writes on its bottom frame line after the usual
// drawing and redraws on the program-defined event class 0xFF00.
class FormPart : public TDialog {
public:
    explicit FormPart(const char* aTitle) : TDialog(TRect(0, 0, 80, 23), aTitle) { palette = dpBlueDialog; }
    // The base class paints the whole dialog including the frame, so the own text has to come
    // after it or it would be overwritten.
    void draw() override {
        TDialog::draw();
        writeChar(3, size.y - 1, 0xDD, 2, 1);
        writeStr(4, size.y - 1, "Nummer " + std::to_string(number), 6);
    }
    // The event is not cleared after the redraw; the base class still gets to see it.
    void handleEvent(TEvent& event) override {
        if (event.what == 0xFF00) {
            ++refreshes;
            draw();
        }
        TDialog::handleEvent(event);
    }
    int number = 1;
    // Counts the events received, not the calls of draw(), which also come from ordinary painting.
    int refreshes = 0;
};

TEST_F(WindowTest, AProgramEventClassGoesToTheWindowInFrontLikeAKey) {
    auto* second = new FormPart("Zweiter");
    auto* first = new FormPart("Erster");
    app->deskTop->insert(second);
    app->deskTop->insert(first);
    terminal.check([&] {
        // Changing the field alone draws nothing; the new number reaches the screen through the
        // event posted below. The screen is read in a separate step so that the event is handled
        // in between.
        first->number = 42;
        TEvent refresh;
        refresh.what = 0xFF00;
        app->putEvent(refresh);
    });
    terminal.check([&] {
        EXPECT_EQ(terminal.text(3, 23, 11), "\xDDNummer 42\xCD");
        EXPECT_EQ(terminal.attr(3, 23), 0x1F) << "active frame of the blue dialog";
        EXPECT_EQ(terminal.attr(4, 23), 0x1E) << "static text of the blue dialog";
    });
    run();
    // The event is not broadcast: the covered window receives nothing.
    EXPECT_EQ(first->refreshes, 1);
    EXPECT_EQ(second->refreshes, 0);
}

TEST_F(WindowTest, StandardScrollBarsLieOnTheFrame) {
    auto* window = new TWindow(TRect(0, 0, 30, 10), "W", 1);
    TScrollBar* vertical = window->standardScrollBar(sbVertical | sbHandleKeyboard);
    TScrollBar* horizontal = window->standardScrollBar(sbHorizontal);
    // The vertical bar takes the right frame column without its two corners; the horizontal one
    // takes the bottom line and leaves two cells free at each end.
    EXPECT_EQ(vertical->getBounds(), TRect(29, 1, 30, 9));
    EXPECT_EQ(horizontal->getBounds(), TRect(2, 9, 28, 10));
    EXPECT_TRUE(vertical->options & ofPostProcess) << "keys reach it after the focused view";
    EXPECT_FALSE(horizontal->options & ofPostProcess);
    EXPECT_EQ(vertical->owner, window);
    // The window was never inserted into the desktop, so the test has to destroy it itself.
    destroy(window);
}

}  // namespace
}  // namespace core_test
