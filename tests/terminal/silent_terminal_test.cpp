// The curses backend on a pseudo-terminal whose other end answers none of
// the start-up queries (a serial line, some remote consoles), or answers
// late. The probe runs with a deadline for the answers far longer than the
// test waits: the screen and the keys must not depend on them. Mouse
// reports are switched on only once the answers say the terminal is not
// GNU screen. Nothing here is timed: each wait only gives up, so a broken
// backend fails instead of hanging.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr std::string_view kMouseOn = "\x1b[?1000h";

// The probe on the slave side of a new pseudo-terminal of 80x25; the test
// holds the master: what the probe writes, and the keys it is sent.
class SilentTerminal {
public:
    SilentTerminal() {
        winsize size{};
        size.ws_row = 25;
        size.ws_col = 80;
        pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
        if (pid_ == 0) {
            ::unsetenv("STY");
            ::unsetenv("TMUX");
            ::setenv("TERM", "xterm-256color", 1);
            ::setenv("LC_ALL", "C.UTF-8", 1);
            ::execl(QB_TERMINAL_PROBE, QB_TERMINAL_PROBE, "--answer-deadline-ms=600000", static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }
    ~SilentTerminal() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (master_ >= 0) ::close(master_);
    }
    bool started() const { return pid_ > 0 && master_ >= 0; }

    // Reads what the probe writes until `done` holds for all read so far;
    // gives up after 10 s.
    bool readUntil(const std::function<bool(const std::string&)>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done(output)) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd p{master_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(master_, buffer, sizeof buffer);
            if (n <= 0) return false;
            output.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    bool readUntilShown(const std::string& text) {
        return readUntil([&](const std::string& out) { return out.find(text) != std::string::npos; });
    }
    void send(std::string_view bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }

    std::string output;  // everything the probe wrote so far

private:
    pid_t pid_ = -1;
    int master_ = -1;
};

TEST(SilentTerminal, TheScreenAndTheKeysDoNotWaitForAnswers) {
    SilentTerminal t;
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.readUntilShown("READY 80x25")) << "no first screen without answers";
    EXPECT_NE(t.output.find("\x1b[c"), std::string::npos) << "the queries were sent";
    t.send("x");
    ASSERT_TRUE(t.readUntilShown("#1 K 0078")) << "a key typed before any answer";
    EXPECT_EQ(t.output.find(kMouseOn), std::string::npos) << "mouse reports before the terminal said what it is";

    // The answers come late: the primary attributes end them.
    const std::size_t before = t.output.size();
    t.send("\x1b[>41;380;0c\x1b[?62;22c");
    ASSERT_TRUE(t.readUntil([&](const std::string& out) { return out.find(kMouseOn, before) != std::string::npos; }))
        << "mouse reports once the answers are in";
    t.send("y");
    ASSERT_TRUE(t.readUntilShown("#2 K 0079")) << "the answers did not become keys";
}

TEST(SilentTerminal, GnuScreenAnsweringLateGetsNoMouseReports) {
    SilentTerminal t;
    ASSERT_TRUE(t.started());
    ASSERT_TRUE(t.readUntilShown("READY 80x25"));
    t.send("\x1b[>83;40800;0c\x1b[?1;2c");
    t.send("x");
    ASSERT_TRUE(t.readUntilShown("#1 K 0078"));
    EXPECT_EQ(t.output.find(kMouseOn), std::string::npos);
}

}  // namespace
