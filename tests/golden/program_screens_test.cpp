// The program's main screens, whole, against the golden files in screens/:
// the desktop, the load/print dialog with its preview, both parts of the
// form window, the search with its results, the history window and the
// help window, each
// reached with the keys a user presses, on the sample form file and the
// help file of the distribution directory.
#include <fstream>
#include <iterator>
#include <string>

#include "tests/golden/golden_screen.h"
#include "tests/shell/shell_fixture.h"

namespace golden {
namespace {

using namespace term;

std::string BuiltFile(const std::string& dir, const std::string& name) {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << "not built: " << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ProgramScreens : public shell_test::ShellTest {
protected:
    ProgramScreens() {
        system.putFile("/app/QUILB.DAT", BuiltFile(QB_SAMPLES_DIR, "QUILB.DAT"));
        system.putFile("/app/QUILB.HLP", BuiltFile(QB_DIST_DIR, "QUILB.HLP"));
    }
    // A golden screen that was never looked at would pass unseen.
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), 0u) << "steps that never ran"; }

    void expectScreen(const char* name) { EXPECT_TRUE(MatchesGoldenScreen(terminal, name)); }
    // F3 and the sample file's name typed into the file dialog: the file
    // opens and the load/print dialog shows its first form.
    void openSampleFile() {
        keys({kbF3});
        step([this] { terminal.pushText("QUILB.DAT"); }, {kbEnter});
    }
};

TEST_F(ProgramScreens, Desktop) {
    step([&] { expectScreen("desktop"); }, {kbAltX});
    run();
}

TEST_F(ProgramScreens, LoadPrintDialogWithThePreviewOfTheFirstForm) {
    openSampleFile();
    step([&] { expectScreen("loadprint-dialog"); }, {kbEsc, kbAltX});
    run();
}

TEST_F(ProgramScreens, BothPartsOfTheFormWindow) {
    openSampleFile();
    keys({kbAltL});
    step([&] { expectScreen("form-customer-part"); }, {kbF6});
    step([&] { expectScreen("form-component-part"); }, {kbAltX});
    run();
}

TEST_F(ProgramScreens, SearchWithItsResults) {
    openSampleFile();
    keys({kbEsc, kbF7});
    step([this] { terminal.pushText("Kähler"); }, {kbAltU});
    step([&] { expectScreen("search-results"); }, {kbEsc, kbAltX});
    run();
}

// Two forms deleted with the menu's keys, then Formular > Verlau~f~...: the
// window lists both deletions, the later first.
TEST_F(ProgramScreens, HistoryWindowAfterTwoDeletions) {
    openSampleFile();
    keys({kbEsc});
    for (int deletion = 0; deletion < 2; ++deletion) {
        keys({kbAltF});
        step([this] { terminal.pushText("e"); }, {kbUp, kbEnter, kbAltJ});
    }
    keys({kbAltF});
    step([this] { terminal.pushText("f"); });
    step([&] { expectScreen("history-window"); }, {kbEsc, kbAltX});
    run();
}

TEST_F(ProgramScreens, HelpWindowOnTheLoadPrintDialog) {
    openSampleFile();
    keys({kbF1});
    step([&] { expectScreen("help-loadprint"); }, {kbEsc, kbEsc, kbAltX});
    run();
}

}  // namespace
}  // namespace golden
