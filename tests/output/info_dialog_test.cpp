// The information command in the running program: Shift+F10 shows "INFO"
// with the values of that moment; while it is open text colour 3 pulses in
// red, one step per event the dialog gets, and closing it restores the
// colours.
#include "tests/shell/shell_fixture.h"

#include <functional>
#include <string>

#include "quillbox/common/commandstate.h"
#include "quillbox/output/infopulse.h"
#include "quillbox/store/formfile.h"

namespace shell_test {
namespace {

using namespace term;

// The dialog (45 x 16) is centred on the desktop (rows 1 to 23).
constexpr int kDialogX = 17, kDialogY = 4;
// The value lines are rows 3 to 7 of the text at (1, 5) of the dialog.
constexpr int kFirstValueRow = kDialogY + 5 + 2;
constexpr int kPulsedRegister = 3;

class InfoDialogTest : public ShellTest {
protected:
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), 0u) << "steps that never ran"; }
    bool dialogShown() const { return shows(" INFO "); }
    DacColour pulsed() const { return terminal.colour(kPulsedRegister); }
    ColourPulse& pulse() { return ProgramPulse(app()); }

    // The dialog opens, gets idle rounds and closes without touching the
    // palette or the program's input wait.
    void expectNoPulse(const char* parameter) {
        const DacColour original = pulsed();
        keys({kbShiftF10});
        step([] {});
        step([] {});
        step(
            [&] {
                EXPECT_TRUE(dialogShown());
                EXPECT_EQ(pulsed(), original);
                EXPECT_EQ(app().pollTimeoutMs, 100);
            },
            {kbEsc, kbAltX});
        EXPECT_EQ(run({parameter}), 0);
        EXPECT_EQ(pulsed(), original);
    }
};

TEST_F(InfoDialogTest, WithoutAFormFileShowsTheProgramBoxAndTheValues) {
    system.setAvailableMemory(300000);
    system.setFreeSpace("/app", 1234567, 1 << 30);
    keys({kbShiftF10});
    step(
        [&] {
            EXPECT_EQ(find(" INFO ").y, kDialogY);
            const ScreenPos box = find("╓─────────────────────╖");
            EXPECT_EQ(box.x, kDialogX + 7 + 4);
            EXPECT_EQ(box.y, kDialogY + 1);
            EXPECT_EQ(find("║   Quillbox  V 1.5   ║").x, box.x);
            EXPECT_EQ(find("╙─────────────────────╜").y, kDialogY + 3);
            // The box in cyan on blue, the name in black on cyan: both show
            // text colour 3, so both pulse.
            EXPECT_EQ(attrOf("╓"), 0x13);
            EXPECT_EQ(attrOf("Quillbox  V 1.5"), 0x30);

            const char* lines[] = {
                "     freier Speicher: 300000 Byte",    "      aktuelle Datei: keine",
                "                 mit: ? Formularen",   "            Laufwerk: /",
                "         darauf frei: 1.234.567 Byte",
            };
            for (int i = 0; i < 5; ++i) {
                const ScreenPos at = find(lines[i]);
                EXPECT_EQ(at.x, kDialogX + 1) << lines[i];
                EXPECT_EQ(at.y, kFirstValueRow + i) << lines[i];
            }
            EXPECT_EQ(find("Ok").y, kDialogY + 13);
        },
        {kbEsc});
    step([&] { EXPECT_FALSE(dialogShown()); }, {kbAltX});
    EXPECT_EQ(run(), 0);
}

TEST_F(InfoDialogTest, WithAFormFileShowsItsNameCountAndFilesystem) {
    system.addMount("/daten", 1000, 1 << 20);
    system.putFile("/daten/LEER.DAT", "");
    step(
        [&] {
            ASSERT_EQ(OpenFormFileAt(state(), "/daten/LEER.DAT"), sys::ioOk);
            ApplyCommandState(app(), OpenFileCommandState(true));
        },
        {kbShiftF10});
    step(
        [&] {
            EXPECT_TRUE(shows("      aktuelle Datei: LEER.DAT"));
            EXPECT_TRUE(shows("                 mit: 0 Formularen"));
            EXPECT_TRUE(shows("            Laufwerk: /daten"));
            EXPECT_TRUE(shows("         darauf frei: 1.000 Byte"));
        },
        {kbEsc, kbAltX});
    EXPECT_EQ(run(), 0);
}

TEST_F(InfoDialogTest, CountsTheFormsOfTheFile) {
    system.putFile("/app/DREI.DAT", std::string(3 * sizeof(FormRecord), '\0'));
    step(
        [&] {
            ASSERT_EQ(OpenFormFileAt(state(), "/app/DREI.DAT"), sys::ioOk);
            ApplyCommandState(app(), OpenFileCommandState(true));
        },
        {kbShiftF10});
    step([&] { EXPECT_TRUE(shows("                 mit: 3 Formularen")); }, {kbEsc, kbAltX});
    EXPECT_EQ(run(), 0);
}

TEST_F(InfoDialogTest, AFailedFreeSpaceQueryShowsMinusOne) {
    step([&] { system.failNext(sys::Operation::FreeSpace, sys::ioPathNotFound); }, {kbShiftF10});
    step([&] { EXPECT_TRUE(shows("         darauf frei: -1 Byte")); }, {kbEsc, kbAltX});
    EXPECT_EQ(run(), 0);
}

// Each script step that gives no input is one idle round: the dialog gets
// an empty event and takes one pulse step, then the program waits for the
// pause of that step before its next round. (The framework's own events
// while the dialog opens are steps too, so the level has moved on a little
// when the script first looks.)
TEST_F(InfoDialogTest, PulsesTextColourThreeInRedAndRestoresItOnClosing) {
    DacColour original;
    int level = 0;
    step(
        [&] {
            original = pulsed();
            EXPECT_EQ(app().pollTimeoutMs, 100);
        },
        {kbShiftF10});
    step([&] {
        level = pulse().level;
        EXPECT_GT(level, 20);
        EXPECT_LT(level, 25);
        EXPECT_FALSE(pulse().falling);
        EXPECT_EQ(pulsed(), (DacColour{static_cast<std::uint8_t>(level - 1), 0, 0}));
        EXPECT_EQ(app().pollTimeoutMs, level / 2);
    });
    step(
        [&] {
            EXPECT_EQ(pulse().level, level + 1);
            EXPECT_EQ(pulsed(), (DacColour{static_cast<std::uint8_t>(level), 0, 0}));
            EXPECT_EQ(app().pollTimeoutMs, (level + 1) / 2);
        },
        {kbEsc});
    step(
        [&] {
            EXPECT_FALSE(dialogShown());
            EXPECT_EQ(pulsed(), original);
            EXPECT_EQ(app().pollTimeoutMs, 100);
        },
        {kbAltX});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(pulsed(), original);
}

TEST_F(InfoDialogTest, EveryWayOfClosingRestoresTheColours) {
    const struct {
        const char* how;
        std::function<void(HeadlessTerminal&)> close;
    } ways[] = {
        {"Esc", [](HeadlessTerminal& t) { t.pushKey(kbEsc); }},
        {"Enter on Ok", [](HeadlessTerminal& t) { t.pushKey(kbEnter); }},
        {"click on Ok",
         [](HeadlessTerminal& t) {
             t.pushMouse(InputEvent::Kind::MouseDown, kDialogX + 8, kDialogY + 13, term::mbLeftButton);
             t.pushMouse(InputEvent::Kind::MouseUp, kDialogX + 8, kDialogY + 13, term::mbLeftButton);
         }},
        {"close box",
         [](HeadlessTerminal& t) {
             t.pushMouse(InputEvent::Kind::MouseDown, kDialogX + 3, kDialogY, term::mbLeftButton);
             t.pushMouse(InputEvent::Kind::MouseUp, kDialogX + 3, kDialogY, term::mbLeftButton);
         }},
    };
    DacColour original;
    step([&] { original = pulsed(); });
    for (const auto& way : ways) {
        keys({kbShiftF10});
        step([] {});
        step([&] {
            EXPECT_NE(pulsed(), original) << way.how;
            way.close(terminal);
        });
        step([&] {
            EXPECT_FALSE(dialogShown()) << way.how;
            EXPECT_EQ(pulsed(), original) << way.how;
        });
    }
    keys({kbAltX});
    EXPECT_EQ(run(), 0);
}

TEST_F(InfoDialogTest, ASecondOpeningContinuesThePulseWhereTheFirstStopped) {
    std::uint8_t level = 0;
    // After the first closing, the second opening goes on from the level
    // the first one left.
    auto reopen = [&] {
        step(
            [&] {
                EXPECT_FALSE(dialogShown());
                level = pulse().level;
                EXPECT_GE(level, 40);
                EXPECT_FALSE(pulse().falling);
            },
            {kbShiftF10});
        step(
            [&] {
                EXPECT_TRUE(dialogShown());
                EXPECT_GT(pulse().level, level);
                EXPECT_LT(pulse().level, level + 5);
            },
            {kbEsc, kbAltX});
    };
    // Empty rounds until the level has risen to 40, then close.
    std::function<void()> untilForty = [&] {
        if (pulse().level < 40) {
            terminal.addStep(untilForty);
            return;
        }
        terminal.pushKey(kbEsc);  // its events move the level on a little more
        reopen();
    };
    keys({kbShiftF10});
    terminal.addStep(untilForty);
    EXPECT_EQ(run(), 0);
    EXPECT_GE(level, 40) << "the dialog was never closed";
}

TEST_F(InfoDialogTest, NoPulseAfterMono) { expectNoPulse("/MONO"); }
TEST_F(InfoDialogTest, NoPulseAfterBlackAndWhite) { expectNoPulse("/bw"); }

}  // namespace
}  // namespace shell_test
