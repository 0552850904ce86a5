/*
 * Plays a scripted user against the installer on a fake system and a headless terminal. A test
 * lays out the files, queues steps that pair a screen text with an action, then calls run(). The
 * terminal calls dispatch(), which looks only at the front step and adds itself again while steps
 * remain, so they run in the order queued. Queue them before run(), or from within an action.
 */
#include "tests/installer/installer_fixture.h"

#include "installer/installapp.h"
#include "installer/installfiles.h"
#include "platform/system/path.h"

namespace installer_test {

namespace {

// Polls a step may wait for its text before the test gives up.
constexpr int kMaxMisses = 400;

// Counts the bytes that start a character, skipping UTF-8 continuation bytes: in "Büro" the r is
// at byte 3 but in column 2.
int columnsOf(const std::string& utf8, std::size_t bytes) {
    int n = 0;
    for (std::size_t i = 0; i < bytes && i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

InstallerTest::InstallerTest() {
    system.setProgramPath("/dist/installer");
    system.putDirectory("/home/user");
    EXPECT_EQ(system.changeDirectory("/home/user"), sys::ioOk);
}

std::string InstallerTest::contentsOf(const std::string& name) { return "contents of " + name + "\r\n"; }

void InstallerTest::putDistribution() {
    system.putFile("/dist/installer", "program");
    for (const InstallFile& f : InstallFiles()) system.putFile(sys::joinPath(kDist, f.name), contentsOf(f.name));
    EXPECT_EQ(system.setExecutable(sys::joinPath(kDist, "quillbox"), true), sys::ioOk);
}

int InstallerTest::run() {
    const int code = RunInstaller(terminal, system);
    // front() is evaluated only if the check fails, so never on an empty queue.
    EXPECT_TRUE(steps_.empty()) << "a step never ran; waiting for: " << steps_.front().text;
    return code;
}

void InstallerTest::when(const std::string& text, std::function<void()> act, std::vector<std::uint16_t> keys) {
    steps_.push_back({text, [this, act = std::move(act), keys = std::move(keys)] {
                          act();
                          for (std::uint16_t k : keys) terminal.pushKey(k);
                      }});
    if (!armed_) {
        armed_ = true;
        terminal.addStep([this] { dispatch(); });
    }
}

void InstallerTest::typeWhen(const std::string& text, const std::string& typed) {
    when(text, [this, typed] { terminal.pushText(typed); });
}

void InstallerTest::dispatch() {
    if (steps_.empty()) return;
    Step& step = steps_.front();
    if (shows(step.text)) {
        // Moved out first because pop_front() destroys the step that holds it.
        std::function<void()> act = std::move(step.act);
        steps_.pop_front();
        act();
    } else if (++step.misses > kMaxMisses) {
        std::string screen;
        for (const std::string& r : terminal.screenText()) screen += r + "\n";
        ADD_FAILURE() << "never on the screen: " << step.text << "\n" << screen;
        // Ends the polling, and keeps run() from reporting the same failure again.
        steps_.clear();
        return;
    }
    if (!steps_.empty()) terminal.addStep([this] { dispatch(); });
}

ScreenPos InstallerTest::find(const std::string& text) const {
    for (int y = 0; y < terminal.rows(); ++y) {
        const std::string r = terminal.rowText(y);
        const std::size_t at = r.find(text);
        if (at != std::string::npos) return {columnsOf(r, at), y};
    }
    return {};
}

void InstallerTest::enterDirectory(const std::string& dir) {
    // Ctrl+Y is pushed inside the action because when() gives its keys after the action, which
    // would put it behind the text.
    when("Installation", [this, dir] {
        terminal.pushKey(term::kbCtrlY);
        terminal.pushText(dir);
    });
}

void InstallerTest::pressOK(const std::string& onScreen) { when(onScreen, {term::kbAltO}); }

// The lead byte gives a character's length, and each character counts as one column: cells("Büro",
// 1, 2) is "ür". A row that ends early gives fewer cells.
std::string cells(const std::string& rowText, int x, int width) {
    std::string out;
    int column = 0;
    for (std::size_t i = 0; i < rowText.size();) {
        std::size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(rowText[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        if (column >= x && column < x + width) out += rowText.substr(i, len);
        ++column;
        i += len;
    }
    return out;
}

}  // namespace installer_test
