// Start-up and shutdown of the program: the switch, the colour registers,
// the memory check, the directories and the clock.
#include "tests/shell/shell_fixture.h"

#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/stringcollection.h"
#include "platform/ui/views/constants.h"
#include "quillbox/common/state.h"

namespace shell_test {
namespace {

using namespace term;

// expectEnd() queues a second step. If Alt+X ends the program, that step is still waiting and
// endedByItself() sees exactly one left; if the program waited again, the step would run and
// report a failure.
TEST_F(ShellTest, AltXEndsTheEventLoopWithExitCodeZero) {
    step([&] { EXPECT_TRUE(shows("Datei")); }, {kbAltX});
    expectEnd();
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(endedByItself());
}

TEST_F(ShellTest, SwitchSelectsPaletteAndColourRegisters) {
    struct Case {
        const char* parameter;  // nullptr: none
        short palette;
        ColourMode mode;
        bool dac;
        int colours = 16;  // the terminal's text colours
    } cases[] = {
        {nullptr, apColor, ColourMode::Colour, true},
        {"/BW", apBlackWhite, ColourMode::BlackWhite, false},
        {"/bw", apBlackWhite, ColourMode::BlackWhite, false},
        {"/MONO", apMonochrome, ColourMode::Monochrome, false},
        {"/Mono", apMonochrome, ColourMode::Monochrome, false},
        // Compared whole: a longer word selects nothing and leaves the registers usable.
        {"/MONOCHROME", apColor, ColourMode::Colour, true},
        {"/BWX", apColor, ColourMode::Colour, true},
        {"-bw", apColor, ColourMode::Colour, true},
        // A terminal without colours is a monochrome screen, whatever the
        // switch asked for but black-and-white; one with 8 keeps the colours.
        {nullptr, apMonochrome, ColourMode::Monochrome, false, 0},
        {"/BW", apBlackWhite, ColourMode::BlackWhite, false, 0},
        {nullptr, apColor, ColourMode::Colour, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parameter ? c.parameter : "(none)") + ", " + std::to_string(c.colours) + " colours");
        HeadlessTerminal t;
        t.setTextColours(c.colours);
        t.setCanChangeColours(c.colours >= 16);  // as a real terminal reports it
        sys::FakeSystem s;
        short palette = -1;
        bool dac = !c.dac;
        std::string helpEntries;
        t.addStep([&] {
            palette = app().appPalette;
            dac = state().ColourDacAvailable;
            const TPalette& p = app().getPalette();
            for (int i = 128; i <= 135 && i <= p.size(); ++i) helpEntries.push_back(static_cast<char>(p[i]));
            t.pushKey(kbAltX);
        });
        std::vector<std::string> args{"quillbox"};
        if (c.parameter) args.push_back(c.parameter);
        EXPECT_EQ(runOn(t, s, args), 0);
        EXPECT_EQ(palette, c.palette);
        EXPECT_EQ(t.colourMode(), c.mode);
        EXPECT_EQ(dac, c.dac);
        // The help window's entries follow the framework's 127.
        EXPECT_EQ(helpEntries, c.palette == apColor ? std::string("\x37\x2F\x2A\x2A\xA8\x20\x2F\xF9")
                                                    : std::string("\x07\x0F\x07\x70\x70\x07\x0F\x70"));
    }
}

TEST_F(ShellTest, ColourRegistersUnavailableWhenTheTerminalCannotChangeColours) {
    terminal.setCanChangeColours(false);
    // True beforehand, so only a value really read from the program can make the test pass.
    bool dac = true;
    step([&] { dac = state().ColourDacAvailable; }, {kbAltX});
    run();
    EXPECT_FALSE(dac);
}

TEST_F(ShellTest, ColourRegistersAreSavedAndRestored) {
    // Read before run(), because the step overwrites this register while the program is running.
    const DacColour original = terminal.colour(EgaDefaultPalette[6]);  // register 20
    step(
        [&] {
            // The copy must already be filled when the program first waits; otherwise there would
            // be nothing to restore at the end.
            EXPECT_EQ(state().SavedDacColours[20], original);
            // Something in the program changes a colour register.
            terminal.setColour(20, DacColour{1, 2, 3});
        },
        {kbAltX});
    run();
    EXPECT_EQ(terminal.colour(20), original);
}

// A terminal whose palette is only known once it answers (one that never
// does keeps it back until a deadline): the first look at its colours
// comes after the first screen was shown whole.
class AnsweringLateTerminal : public HeadlessTerminal {
public:
    bool readColour(int dacRegister, DacColour& colour) override {
        if (firstRead) {
            firstRead = false;
            flushesBeforeFirstRead = flushCount();
            menuBarShownThen = rowText(0).find("Datei") != std::string::npos;
            statusLineShownThen = rowText(24).find("Alt+X Ende") != std::string::npos;
        }
        return HeadlessTerminal::readColour(dacRegister, colour);
    }
    bool firstRead = true;
    int flushesBeforeFirstRead = 0;
    bool menuBarShownThen = false, statusLineShownThen = false;
};

TEST_F(ShellTest, TheFirstScreenIsShownBeforeTheColoursAreRead) {
    AnsweringLateTerminal t;
    sys::FakeSystem s;
    const DacColour original = t.colour(20);
    t.addStep([&] { t.pushKey(kbAltX); });
    EXPECT_EQ(runOn(t, s, {"quillbox"}), 0);
    EXPECT_FALSE(t.firstRead) << "the colours were read";
    EXPECT_GE(t.flushesBeforeFirstRead, 1);
    EXPECT_TRUE(t.menuBarShownThen);
    EXPECT_TRUE(t.statusLineShownThen);
    EXPECT_EQ(t.colour(20), original);
}

TEST_F(ShellTest, RunsWithExactly200KByteFree) {
    // 200 * 1024 bytes, the smallest amount with which the program starts.
    system.setAvailableMemory(204800);
    step(
        [&] {
            // The piece of the refusal message that comes before its umlaut.
            EXPECT_FALSE(shows("nicht gen"));
            EXPECT_TRUE(shows("Datei"));
        },
        {kbAltX});
    expectEnd();
    run();
    EXPECT_TRUE(endedByItself());
}

TEST_F(ShellTest, RefusesToRunWithLessThan200KByte) {
    // One byte below the limit. 204799 / 1024 is rounded down, so the box speaks of 199 KByte.
    system.setAvailableMemory(204799);
    step(
        [&] {
            EXPECT_TRUE(shows("Es ist nicht genügend Speicher frei!"));
            EXPECT_TRUE(shows("(nur 199 KByte frei)"));
            EXPECT_TRUE(shows("Achtung"));
            // The box stands at (10,5)-(70,17) of the desktop: screen rows 6..17.
            EXPECT_EQ(find("Achtung").y, 6);
        },
        {kbEnter});
    // After the box the program ends without running its event loop.
    expectEnd();
    // Refusing to run still gives exit code 0, so a caller cannot tell it from a normal end.
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(endedByItself());
}

TEST_F(ShellTest, WorksInTheProgramDirectoryAndReturnsToTheStartDirectory) {
    system.putDirectory("/home/user");
    system.putDirectory("/opt/qb");
    system.setProgramPath("/opt/qb/quillbox");
    EXPECT_EQ(system.changeDirectory("/home/user"), sys::ioOk);
    step(
        [&] {
            std::string cwd;
            EXPECT_EQ(system.currentDirectory(cwd), sys::ioOk);
            EXPECT_EQ(cwd, "/opt/qb");
            EXPECT_EQ(state().ProgramDir, "/opt/qb");
            EXPECT_EQ(app().StartDir, "/home/user");
        },
        {kbAltX});
    run();
    std::string cwd;
    EXPECT_EQ(system.currentDirectory(cwd), sys::ioOk);
    EXPECT_EQ(cwd, "/home/user");
    EXPECT_TRUE(system.beeps().empty());
    EXPECT_FALSE(system.hasCriticalErrorHook());
}

TEST_F(ShellTest, BeepsWhenTheStartDirectoryCannotBeEnteredAgain) {
    system.putDirectory("/home/user");
    EXPECT_EQ(system.changeDirectory("/home/user"), sys::ioOk);
    system.addFailure({sys::Operation::ChangeDirectory, "/home/user", sys::ioPathNotFound, 1});
    keys({kbAltX});
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(system.beeps(), (std::vector<sys::BeepRecord>{{3000, 15}}));
}

TEST_F(ShellTest, ClockShowsHoursAndMinutesInTheLastFiveCellsOfTheTopLine) {
    system.setNow(1995, 3, 15, 9, 5, 58);
    // This step pushes no key, so the program goes on idling and comes to the second step with the
    // clock moved on: 09:05:58 plus 70 seconds is 09:07:08.
    step([&] {
        // substr counts bytes, so this is column 75 only as long as the cells before it hold
        // one-byte characters.
        EXPECT_EQ(row(0).substr(75), "09:05");
        system.advanceClock(70);
    });
    // Refreshed from the idle processing, without any input.
    step([&] { EXPECT_EQ(row(0).substr(75), "09:07"); }, {kbAltX});
    run();
}

TEST_F(ShellTest, StreamsOfTheProgramKnowItsTypesAndSetTheErrorFlag) {
    // The checks run inside a step because they need the registry as the running program has set
    // it up.
    step(
        [&] {
            FormState& s = state();
            EXPECT_NE(s.StreamRegistry.find(otStringCollection), nullptr);
            EXPECT_FALSE(s.StreamErrorFlag);
            TMemoryStream ok("", &s.StreamRegistry);
            ok.writeUInt16(7);
            // Must come before the bad stream: both streams report to the same flag.
            EXPECT_FALSE(s.StreamErrorFlag);
            // An unknown object type on a stream of the program.
            TMemoryStream bad(std::string("\x63\x00", 2), &s.StreamRegistry);
            EXPECT_EQ(bad.get<TCollection>(), nullptr);
            EXPECT_TRUE(s.StreamErrorFlag);
        },
        {kbAltX});
    run();
}

}  // namespace
}  // namespace shell_test
