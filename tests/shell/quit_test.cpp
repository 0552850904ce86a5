// Ending the program while a changed form is on the screen asks first.
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using namespace term;

void showChangedForm(FormState& state) {
    state.CustomerWindowShown = true;
    state.ComponentWindowShown = true;
    state.FormChanged = true;
}

TEST_F(ShellTest, QuitWithAChangedFormAsksAndCancelKeepsRunning) {
    step([&] { showChangedForm(state()); }, {kbAltX});
    step(
        [&] {
            EXPECT_TRUE(shows("Achtung!"));
            EXPECT_TRUE(shows("Formular 0 wurde geändert!"));
            EXPECT_TRUE(shows("Soll es gespeichert werden?"));
            EXPECT_TRUE(shows("JA") && shows("Nein") && shows("Abbruch"));
        },
        {kbAltA});
    // Still running, the question gone, the form still changed.
    step(
        [&] {
            EXPECT_FALSE(shows("Achtung!"));
            EXPECT_TRUE(state().FormChanged);
        },
        {kbEsc});  // Esc cancels as well
    step([&] { EXPECT_FALSE(shows("Achtung!")); }, {kbAltX});
    step([&] { EXPECT_TRUE(shows("Achtung!")); }, {kbAltN});
    expectEnd();
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(endedByItself());
}

TEST_F(ShellTest, QuitAnswersOfTheChangedFormQuestion) {
    struct Case {
        const char* name;
        std::uint16_t key;
        bool ends;
        bool changedAfter;  // when it runs on
        std::size_t beeps;
    } cases[] = {
        {"Nein drops the changes", kbAltN, true, false, 0},
        // JA without a form file cannot write: a beep, and the program goes on to end.
        {"JA without a form file", kbEnter, true, false, 1},
        {"Abbruch", kbAltA, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessTerminal t;
        sys::FakeSystem s;
        bool stillRunning = false;
        bool changedAfter = !c.changedAfter;
        t.addStep([&] {
            showChangedForm(state());
            t.pushKey(kbAltX);
        });
        t.addStep([&] { t.pushKey(c.key); });
        t.addStep([&] {  // reached only while the program runs on
            stillRunning = true;
            changedAfter = state().FormChanged;
            state().FormChanged = false;  // leave without asking again
            t.pushKey(kbAltX);
        });
        EXPECT_EQ(runOn(t, s, {"quillbox"}), 0);
        EXPECT_EQ(stillRunning, !c.ends);
        if (!c.ends) {
            EXPECT_EQ(changedAfter, c.changedAfter);
        }
        EXPECT_EQ(s.beeps().size(), c.beeps);
    }
}

TEST_F(ShellTest, QuitWithoutFormWindowDoesNotAsk) {
    // A changed flag alone (no form window) never asks.
    step([&] { state().FormChanged = true; }, {kbAltX});
    expectEnd();
    run();
    EXPECT_TRUE(endedByItself());
}

}  // namespace
}  // namespace shell_test
