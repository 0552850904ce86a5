// Focus: Tab order, the selected/focused/active states, validation on
// leaving a view, and selection by mouse.
#include <vector>

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/frame.h"
#include "platform/ui/views/window.h"
#include "tests/ui/core_support.h"

namespace core_test {
namespace {

using term::InputEvent;

// Builds a window of five recording controls and checks which of them is current after direct
// selectNext calls, scripted Tab keys and clicks, and the insertion of a second window. The
// fixture puts the window on the desktop, and currentIndex() turns its current view into a number
// that the tests compare. Steps given to the terminal are only queued: run() plays them in order,
// so the lambdas between them see the state at that moment. Tests that call the window directly
// see the result at once.
class FocusTest : public CoreTest {
protected:
    // A window on the desktop with five controls in a column, inserted from
    // top to bottom: 0 and 4 plain, 1 disabled, 2 hidden, 3 not selectable.
    void SetUp() override {
        CoreTest::SetUp();
        window = new TWindow(TRect(10, 2, 50, 12), "W", 1);
        for (int i = 0; i < 5; ++i) {
            views.push_back(new RecordView(TRect(2, 1 + i, 12, 2 + i), 0, char('0' + i), i != 3));
            window->insert(views.back());
        }
        // Controls 1 and 2 are built selectable and are put out of reach by state alone, so a test
        // can bring them back; 3 is selectable in no test.
        views[1]->setState(sfDisabled, true);
        views[2]->hide();
        app->deskTop->insert(window);
    }
    // A screen point on control i.
    TPoint on(int i) const { return views[i]->makeGlobal({1, 0}); }
    // Gives -1 when the current view is none of the five, or null, so a lost focus shows up as a
    // wrong number.
    int currentIndex() const {
        for (int i = 0; i < int(views.size()); ++i)
            if (window->current == views[i]) return i;
        return -1;
    }
    TWindow* window = nullptr;
    std::vector<RecordView*> views;
};

TEST_F(FocusTest, SelectNextSkipsViewsThatCannotTakeTheFocusAndWraps) {
    EXPECT_EQ(currentIndex(), 4);  // the last selectable view inserted
    std::vector<int> forwards, backwards;
    for (int i = 0; i < 3; ++i) {
        window->selectNext(false);
        forwards.push_back(currentIndex());
    }
    for (int i = 0; i < 3; ++i) {
        window->selectNext(true);
        backwards.push_back(currentIndex());
    }
    // The walk starts at 4: forwards it wraps to 0, passes 1 to 3 and reaches 4, then wraps to 0
    // again. Backwards it starts from that 0.
    EXPECT_EQ(forwards, (std::vector<int>{0, 4, 0}));
    EXPECT_EQ(backwards, (std::vector<int>{4, 0, 4}));
    views[2]->show();
    // From 4 the first call wraps to 0; the second passes the disabled 1 and stops at 2.
    window->selectNext(false);
    window->selectNext(false);
    EXPECT_EQ(currentIndex(), 2) << "a view shown again takes part";
}

TEST_F(FocusTest, TabAndShiftTabMoveTheFocusThroughTheWindow) {
    // With 1 enabled the ring is 0, 1, 4. Starting at 4, Tab gives 0 and 1; Shift+Tab gives 0,
    // wraps to 4, then passes 3 and the hidden 2 to reach 1.
    views[1]->setState(sfDisabled, false);
    std::vector<int> seen;
    for (std::uint16_t key : {term::kbTab, term::kbTab, term::kbShiftTab, term::kbShiftTab, term::kbShiftTab}) {
        terminal.key(key);
        terminal.check([&] { seen.push_back(currentIndex()); });
    }
    run();
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 4, 1}));
}

TEST_F(FocusTest, SelectedFocusedAndActiveFollowTheWindowThatIsSelected) {
    RecordView* control = views[4];
    EXPECT_TRUE(window->getState(sfSelected | sfActive | sfFocused));
    EXPECT_TRUE(window->frame->getState(sfActive));
    EXPECT_TRUE(control->getState(sfSelected | sfFocused | sfActive));
    EXPECT_TRUE(app->commandEnabled(cmClose)) << "a selected window offers its commands";

    // Inserting the second window is enough to move the selection; nothing selects it explicitly.
    auto* other = new TWindow(TRect(0, 0, 20, 8), "O", 2);
    app->deskTop->insert(other);
    EXPECT_TRUE(other->getState(sfSelected | sfActive | sfFocused));
    EXPECT_FALSE(window->getState(sfSelected));
    EXPECT_FALSE(window->getState(sfActive));
    EXPECT_FALSE(window->frame->getState(sfActive));
    EXPECT_FALSE(control->getState(sfFocused));
    EXPECT_TRUE(control->getState(sfSelected)) << "it stays its window's current view";
}

TEST_F(FocusTest, FocusChangesAreBroadcastToTheSiblings) {
    // Drops what the setup recorded, so that only this one change is compared: the release comes
    // before the receipt.
    views[0]->broadcasts.clear();
    window->selectNext(false);  // 4 -> 0
    EXPECT_EQ(views[0]->broadcasts, (std::vector<std::uint16_t>{cmReleasedFocus, cmReceivedFocus}));
}

TEST_F(FocusTest, AValidatingViewKeepsTheFocusWhileItIsNotValid) {
    RecordView* guarded = views[4];
    // Both settings are needed: without ofValidate the current view is not asked whether it lets
    // the focus go.
    guarded->options |= ofValidate;
    guarded->acceptsRelease = false;
    terminal.key(term::kbTab);
    terminal.check([&] { EXPECT_EQ(currentIndex(), 4) << "Tab"; });
    terminal.click(on(0).x, on(0).y);
    terminal.check([&] { EXPECT_EQ(currentIndex(), 4) << "click"; });
    terminal.check([&] { guarded->acceptsRelease = true; });
    terminal.key(term::kbTab);
    terminal.check([&] { EXPECT_EQ(currentIndex(), 0); });
    run();
    // A run that ended early would skip the remaining checks without failing, so the script must
    // be used up.
    EXPECT_TRUE(terminal.scriptDone());
}

TEST_F(FocusTest, AClickSelectsAViewAndOnlyActsWithFirstClick) {
    terminal.click(on(0).x, on(0).y);
    terminal.check([&] {
        EXPECT_EQ(currentIndex(), 0);
        EXPECT_EQ(views[0]->clicks, 0) << "the first click only selects";
    });
    terminal.click(on(0).x, on(0).y);
    terminal.check([&] { EXPECT_EQ(views[0]->clicks, 1); });
    terminal.check([&] { views[4]->options |= ofFirstClick; });
    terminal.click(on(4).x, on(4).y);
    terminal.check([&] {
        EXPECT_EQ(currentIndex(), 4);
        EXPECT_EQ(views[4]->clicks, 1);
    });
    run();
}

TEST_F(FocusTest, ADisabledViewGetsNoClicksOrKeysButBroadcasts) {
    RecordView* disabled = views[1];
    terminal.click(on(1).x, on(1).y);
    run();
    EXPECT_EQ(disabled->clicks, 0);
    EXPECT_NE(window->current, disabled);
    disabled->broadcasts.clear();
    message(window, evBroadcast, cmCommandSetChanged, nullptr);
    EXPECT_EQ(disabled->broadcasts, (std::vector<std::uint16_t>{cmCommandSetChanged}));
}

}  // namespace
}  // namespace core_test
