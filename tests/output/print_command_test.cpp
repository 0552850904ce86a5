// The print dialog with a real print command (QUILLBOX_LPT1='|...') on the
// real system: a command that never reads its input is stopped when its
// time is up, one that reads the printout and never ends is stopped by
// Esc; either way the program says the printer is not ready, and the
// command is gone. The screen keeps being served meanwhile: the script's
// steps run at every look at the keyboard while the program waits.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/system/posix_system.h"
#include "platform/terminal/headless/headless_terminal.h"
#include "platform/terminal/keycodes.h"
#include "platform/ui/views/application.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/output/printdialog.h"
#include "tests/store/form_bytes.h"

namespace {

using namespace term;

const char* const kNotReady = "Der Drucker ist nicht bereit!";

class PrintCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qb-print-command-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        app.init();
        state.Program = &app;  // the program the state belongs to, as TQuillboxApp sets it
        state.FormFileName = "KUNDEN.DAT";
        form.CustomerPart.Name.set("Kunde 7");
    }
    void TearDown() override {
        ::unsetenv("QUILLBOX_LPT1");
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    bool shows(const std::string& text) const {
        for (int y = 0; y < terminal.rows(); ++y)
            if (terminal.rowText(y).find(text) != std::string::npos) return true;
        return false;
    }
    // A step that comes back at each look at the keyboard until `ready`
    // holds, then runs `then` and gives `keys`. It must be the last step
    // queued; after 20 s it gives up, so a broken test cannot hang.
    void until(std::function<bool()> ready, std::function<void()> then, std::vector<std::uint16_t> keys) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        terminal.addStep([this, ready, then, keys, giveUp] { retry(ready, then, keys, giveUp); });
    }
    void retry(std::function<bool()> ready, std::function<void()> then, std::vector<std::uint16_t> keys,
               std::chrono::steady_clock::time_point giveUp) {
        if (!ready() && std::chrono::steady_clock::now() < giveUp) {
            terminal.addStep([this, ready, then, keys, giveUp] { retry(ready, then, keys, giveUp); });
            return;
        }
        EXPECT_TRUE(ready()) << "gave up waiting";
        then();
        for (const std::uint16_t k : keys) terminal.pushKey(k);
    }
    // The number the command wrote to `file`, 0 while there is none.
    static pid_t PidIn(const std::string& file) {
        pid_t pid = 0;
        std::ifstream(file) >> pid;
        return pid;
    }
    static bool Exists(pid_t pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno != ESRCH); }

    std::string dir;
    HeadlessTerminal terminal{80, 25};
    sys::PosixSystem system;
    TApplication app{terminal, system};
    FormState state;
    FormRecord form = form_bytes::BlankFormRecord();
};

TEST_F(PrintCommandTest, ACommandThatNeverReadsIsStoppedWhenItsTimeIsUp) {
    const std::string pidFile = dir + "/pid";
    ::setenv("QUILLBOX_LPT1", ("|echo $$ > '" + pidFile + "'; exec sleep 1000").c_str(), 1);
    terminal.addStep([&] {
        auto* dialog = dynamic_cast<TPrintDialog*>(app.topView);
        ASSERT_NE(dialog, nullptr);
        dialog->CommandPatienceMs = 300;
        terminal.pushKey(kbEnter);  // "~D~rucken"
        until([&] { return shows(kNotReady); },
              [&] {
                  EXPECT_FALSE(Exists(PidIn(pidFile))) << "the command was stopped";
                  EXPECT_FALSE(shows("ich drucke..."));
                  terminal.addStep([&] { terminal.pushKey(kbEsc); });  // closes the dialog
              },
              {kbEnter});
    });
    RunPrintDialog(state, form, 7);
    EXPECT_EQ(terminal.remainingSteps(), 0u);
}

TEST_F(PrintCommandTest, ACommandThatNeverEndsIsStoppedByEsc) {
    const std::string pidFile = dir + "/pid", printout = dir + "/printout";
    ::setenv("QUILLBOX_LPT1", ("|cat > '" + printout + "'; echo $$ > '" + pidFile + "'; exec sleep 1000").c_str(), 1);
    pid_t pid = 0;
    terminal.addStep([&] {
        terminal.pushKey(kbEnter);  // "~D~rucken"
        // Waiting for the command: the screen says so, and Esc ends it.
        until([&] { return shows("ich drucke...") && (pid = PidIn(pidFile)) > 0; },
              [&] {
                  until([&] { return shows(kNotReady); },
                        [&] {
                            EXPECT_FALSE(Exists(pid)) << "the command was stopped";
                            terminal.addStep([&] { terminal.pushKey(kbEsc); });
                        },
                        {kbEnter});
              },
              {kbEsc});
    });
    RunPrintDialog(state, form, 7);
    EXPECT_EQ(terminal.remainingSteps(), 0u);
    std::ifstream in(printout);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Kunde 7"), std::string::npos) << "it had read the printout";
    EXPECT_EQ(text.str().back(), '\x0c');
}

}  // namespace
