// The help window and its viewer run modally on a program: references
// selected with Tab and Shift+Tab, followed with Enter or a click, the
// history of up to 30 topics and going back, the index and help on help,
// Esc, and scrolling a reference into view. (Its colours are those of the
// program's palette: the shell's help tests check them.)
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/data/helpfile.h"
#include "platform/ui/data/memorystream.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/helpviewer.h"
#include "platform/ui/views/helpwindow.h"
#include "tests/ui/core_support.h"

namespace core_test {
namespace {

using namespace term;

// Topics 1..40 each lead to the next ("Seite n weiter"); topic 100 has three
// references; 3019 and 3020 are help on help and the index.
std::string helpBytes() {
    std::vector<THelpTopicData> topics;
    for (std::uint16_t n = 1; n <= 40; ++n) {
        const std::string text = "Seite " + std::to_string(n) + " weiter";
        topics.push_back(
            {{n}, text, {{static_cast<std::uint16_t>(text.size() - 6), 6, static_cast<std::uint16_t>(n + 1)}}});
    }
    topics.push_back({{100}, "Eins Zwei Drei", {{0, 4, 1}, {5, 4, 2}, {10, 4, 3}}});
    topics.push_back({{3019}, "Hilfe zur Hilfe", {}});
    topics.push_back({{3020}, "Index", {}});
    return EncodeHelpFile(topics);
}

// The program's numbers for the index, help on help and going back.
constexpr HelpNavigation kNavigation{3020, 3019, 118, 132, 133};

class HelpWindowTest : public CoreTest {
protected:
    THelpWindow* open(std::uint16_t context) {
        auto file = std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(helpBytes()));
        window = new THelpWindow(std::move(file), context, kNavigation);
        return window;
    }
    // Runs the window until it ends or the script is used up.
    std::uint16_t runWindow() {
        const std::uint16_t result = app->deskTop->execView(window);
        return result;
    }
    void TearDown() override {
        if (window != nullptr) destroy(window);
        CoreTest::TearDown();
    }
    THelpViewer& viewer() { return *window->viewer; }
    void keys(std::uint16_t key, int times) {
        for (int i = 0; i < times; ++i) terminal.key(key);
    }

    THelpWindow* window = nullptr;
};

TEST_F(HelpWindowTest, OpensCentredWithTheTitleAndTheFirstReferenceSelected) {
    open(100);
    EXPECT_EQ(window->size, (TPoint{50, 18}));
    EXPECT_EQ(window->title, "Hilfe");
    EXPECT_EQ(window->number, wnNoNumber);
    terminal.check([&] {
        // Desktop 80 x 23 from row 1: the window at (15, 3) on the screen.
        EXPECT_EQ(terminal.ch(15, 3), 0xC9);
        EXPECT_EQ(terminal.text(17, 4, 14), "Eins Zwei Drei");
    });
    runWindow();
    EXPECT_EQ(viewer().selected(), 1);
    EXPECT_EQ(viewer().currentTopic(), 100);
    EXPECT_EQ(viewer().historyCount(), 1);
}

TEST_F(HelpWindowTest, TabAndShiftTabCycleThroughTheReferences) {
    open(100);
    // One script (the terminal hangs up when it is used up): each key, then
    // the reference selected after it.
    const std::pair<std::uint16_t, int> steps[] = {
        {kbTab, 2},      {kbTab, 3}, {kbTab, 1},  // after the last the first
        {kbShiftTab, 3},                          // before the first the last
        {kbShiftTab, 2},
    };
    for (const auto& [key, selected] : steps) {
        terminal.key(key);
        terminal.check([&, selected = selected] { EXPECT_EQ(viewer().selected(), selected); });
    }
    runWindow();
    EXPECT_TRUE(terminal.scriptDone());
}

TEST_F(HelpWindowTest, EnterFollowsTheSelectedReference) {
    open(100);
    terminal.key(kbTab);
    terminal.key(kbEnter);
    terminal.check([&] { EXPECT_EQ(terminal.text(17, 4, 15), "Seite 2 weiter "); });
    runWindow();
    EXPECT_EQ(viewer().currentTopic(), 2);
    EXPECT_EQ(viewer().historyCount(), 2);
}

TEST_F(HelpWindowTest, ClickOnAReferenceFollowsIt) {
    open(100);
    terminal.click(17 + 11, 4);  // on "Drei"
    terminal.click(17 + 1, 5);   // below the text: nothing
    runWindow();
    EXPECT_EQ(viewer().currentTopic(), 3);
    EXPECT_EQ(viewer().historyCount(), 2);
}

TEST_F(HelpWindowTest, GoingBackRetracesTheHistoryToTheStart) {
    open(1);
    keys(kbEnter, 3);
    runWindow();
    ASSERT_EQ(viewer().currentTopic(), 4);
    // cmPrevTopic three times returns to topic 1, a fourth does nothing.
    for (std::uint16_t expected : {3, 2, 1, 1}) {
        message(window, evCommand, kNavigation.prevTopicCommand, nullptr);
        EXPECT_EQ(viewer().currentTopic(), expected);
    }
    EXPECT_EQ(viewer().historyCount(), 1);
}

TEST_F(HelpWindowTest, HistoryKeepsTheLastThirtyTopics) {
    open(1);
    keys(kbEnter, 31);
    runWindow();
    ASSERT_EQ(viewer().currentTopic(), 32);
    EXPECT_EQ(viewer().historyCount(), THelpViewer::kHistorySize);
    int steps = 0;
    while (viewer().historyCount() > 1) {
        message(window, evCommand, kNavigation.prevTopicCommand, nullptr);
        ++steps;
    }
    EXPECT_EQ(steps, 29);
    EXPECT_EQ(viewer().currentTopic(), 3);  // topics 1 and 2 fell out
}

TEST_F(HelpWindowTest, IndexAndHelpOnHelpAreAddedToTheHistory) {
    open(100);
    runWindow();
    message(window, evCommand, kNavigation.indexCommand, nullptr);
    EXPECT_EQ(viewer().currentTopic(), 3020);
    message(window, evCommand, kNavigation.helpOnHelpCommand, nullptr);
    EXPECT_EQ(viewer().currentTopic(), 3019);
    EXPECT_EQ(viewer().historyCount(), 3);
    EXPECT_EQ(viewer().selected(), 0);
    message(window, evCommand, kNavigation.prevTopicCommand, nullptr);
    EXPECT_EQ(viewer().currentTopic(), 3020);
}

TEST_F(HelpWindowTest, MissingTopicShowsTheNoHelpText) {
    open(555);
    terminal.check([&] { EXPECT_EQ(terminal.text(17, 4, 35), " No help available in this context."); });
    terminal.key(kbTab);  // no references: nothing to select
    runWindow();
    EXPECT_EQ(viewer().selected(), 0);
    EXPECT_EQ(viewer().currentTopic(), 555);
}

TEST_F(HelpWindowTest, EscEndsTheModalWindowWithCloseOnTheTopicShown) {
    open(100);
    terminal.key(kbEnter);
    terminal.key(kbEsc);
    terminal.check([] { ADD_FAILURE() << "the window still ran after Esc"; });
    EXPECT_EQ(runWindow(), cmClose);
    EXPECT_EQ(window->currentTopic(), 1);
}

TEST_F(HelpWindowTest, TabScrollsAReferenceBelowTheWindowIntoView) {
    // Forty lines, the reference on the last one; the viewer shows 16.
    std::string text;
    for (int i = 0; i < 39; ++i) text += " Zeile\n";
    text += "Ende";
    auto file = std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(
        EncodeHelpFile({{{7}, text, {{static_cast<std::uint16_t>(text.size() - 4), 4, 7}}}, {{8}, "x", {{0, 1, 7}}}})));
    window = new THelpWindow(std::move(file), 8, kNavigation);
    terminal.key(kbEnter);  // to topic 7: its one reference is selected, off the screen
    terminal.key(kbTab);
    terminal.check([&] { EXPECT_EQ(terminal.text(17, 4 + 15, 4), "Ende"); });
    runWindow();
    EXPECT_EQ(viewer().delta().y, 40 - 16);
}

TEST_F(HelpWindowTest, TheWheelScrollsTheTextThreeLinesANotch) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "Zeile " + std::to_string(i) + "\n";
    auto file = std::make_unique<THelpFile>(std::make_unique<TMemoryStream>(EncodeHelpFile({{{7}, text, {}}})));
    window = new THelpWindow(std::move(file), 7, kNavigation);
    terminal.check([&] {
        const TPoint over = viewer().makeGlobal({5, 5});
        terminal.pushWheel(over.x, over.y, 1);
    });
    terminal.check([&] {
        EXPECT_EQ(viewer().delta().y, 3);
        const TPoint over = viewer().makeGlobal({5, 5});
        terminal.pushWheel(over.x, over.y, -1);
    });
    terminal.check([&] { EXPECT_EQ(viewer().delta().y, 0); });
    runWindow();
}

}  // namespace
}  // namespace core_test
