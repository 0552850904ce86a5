// The exit statuses of --print, --search and --check through the whole
// command line, one table: 0 done, 1 nothing found or damage, 2 a file that
// cannot be read or a number no form has.
#include <gtest/gtest.h>

#include <sstream>

#include "quillbox/cli/commandline.h"
#include "tests/cli/cli_fixture.h"

namespace cli_test {
namespace {

// All rows run on one FakeSystem, so files written by one row are still there for the next. The
// two checks after the loop depend on that: they look at what the --repair row left behind.
TEST(CliExitStatus, PrintSearchAndCheck) {
    sys::FakeSystem system;
    system.putFile("/d/K.DAT", FileOf(3));
    // One byte behind two whole forms is enough to make the file damaged, so --check ends with 1
    // rather than 2: the file could be read, but its length is wrong.
    system.putFile("/d/STUECK.DAT", FileOf(2) + "x");
    struct Case {
        std::vector<std::string> words;
        int status;
        // Status 1 does not settle this: a search without hits prints nothing, while --check
        // writes its report to standard output for a damaged file too.
        bool output;  // something on standard output
    };
    const Case cases[] = {
        {{"--print=2", "/d/K.DAT"}, 0, true},
        {{"--print=2", "--irq", "/d/K.DAT"}, 0, true},
        {{"--print=4", "/d/K.DAT"}, 2, false},
        {{"--print=1", "/d/FEHLT.DAT"}, 2, false},
        {{"--search=kunde 2", "/d/K.DAT"}, 0, true},
        {{"--search=KUNDE", "/d/K.DAT"}, 0, true},
        {{"--search=Kundin", "/d/K.DAT"}, 1, false},
        {{"--search=x", "/d/FEHLT.DAT"}, 2, false},
        {{"--check", "/d/K.DAT"}, 0, true},
        {{"--check", "/d/STUECK.DAT"}, 1, true},
        {{"--check", "--repair", "/d/STUECK.DAT"}, 1, true},
        {{"--check", "/d/FEHLT.DAT"}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.front() + " " + c.words.back());
        const Outcome run = RunWords(system, c.words);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(!run.out.empty(), c.output) << run.out;
    }
    // The repair goes into a second file beside the damaged one, whose own bytes, stray "x"
    // included, must stay as they were.
    EXPECT_TRUE(system.fileBytes("/d/STUECK-repariert.DAT").has_value());
    EXPECT_EQ(system.fileBytes("/d/STUECK.DAT"), FileOf(2) + "x");
}

TEST(CliExitStatus, AFileWhoseSizeCannotBeReadIsNoEmptyFile) {
    sys::FakeSystem system;
    system.putFile("/d/K.DAT", FileOf(3));
    for (const char* action : {"--export=csv", "--export=json", "--print=1", "--search=kunde", "--check"}) {
        SCOPED_TRACE(action);
        // Set anew for each action and cleared at the end of the turn, so every action meets
        // exactly its own failure.
        system.addFailure({sys::Operation::Size, "/d/K.DAT", sys::ioReadFault});
        std::ostringstream out, err;
        EXPECT_EQ(cli::RunCommandLine(system, {"quillbox", action, "/d/K.DAT"}, out, err), cli::kExitUsage);
        EXPECT_NE(err.str().find("/d/K.DAT kann nicht gelesen werden"), std::string::npos) << err.str();
        system.clearFailures();
    }
}

}  // namespace
}  // namespace cli_test
