/*
 * Queues a test's script on the headless terminal and then runs the program against it. Steps have
 * to be added before run(), which works through them while the program waits for input. The
 * program object reaches the steps through a callback in runOn(), and the pointer is cleared again
 * when the program returns. Screen lookups search the rows from the top and turn byte offsets into
 * columns.
 */
#include "tests/shell/shell_fixture.h"

namespace shell_test {

int ShellTest::run(std::vector<std::string> parameters) {
    std::vector<std::string> args{"quillbox"};
    args.insert(args.end(), parameters.begin(), parameters.end());
    return runOn(terminal, system, std::move(args));
}

int ShellTest::runOn(term::Terminal& t, sys::System& s, std::vector<std::string> args) {
    const int code = RunQuillbox(t, s, std::move(args), [this](TFormApp& running) { app_ = &running; });
    app_ = nullptr;
    return code;
}

void ShellTest::step(std::function<void()> look, std::vector<std::uint16_t> keys) {
    // `look` and `keys` are moved into the closure because it runs long after step() has returned.
    // Whatever `look` captures by reference must live until run() ends.
    terminal.addStep([this, look = std::move(look), keys = std::move(keys)] {
        look();
        for (std::uint16_t k : keys) terminal.pushKey(k);
    });
}

void ShellTest::expectEnd() {
    terminal.addStep([] { ADD_FAILURE() << "the program waited for input after it should have ended"; });
}

namespace {

// Counts the bytes that don't continue a code point (10xxxxxx): the 3 bytes of "Mü" give 2
// columns.
int columnsOf(const std::string& utf8, std::size_t bytes) {
    int n = 0;
    for (std::size_t i = 0; i < bytes && i < utf8.size(); ++i)
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

ScreenPos ShellTest::find(const std::string& text) const {
    for (int y = 0; y < terminal.rows(); ++y) {
        const std::string r = terminal.rowText(y);
        const std::size_t at = r.find(text);
        if (at != std::string::npos) return {columnsOf(r, at), y};
    }
    return {};
}

std::uint8_t ShellTest::attrOf(const std::string& text) const {
    const ScreenPos p = find(text);
    EXPECT_TRUE(p.found()) << "not on the screen: " << text;
    // EXPECT doesn't stop the test, so a missing text must not reach attrAt() with position -1.
    return p.found() ? terminal.attrAt(p.x, p.y) : 0;
}

std::string padded(const std::string& text, int width) {
    const int used = columnsOf(text, text.size());
    return text + std::string(static_cast<std::size_t>(std::max(width - used, 0)), ' ');
}

}  // namespace shell_test
