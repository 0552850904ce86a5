// The curses backend in a real terminal: the probe program runs in a tmux
// pane (80x25) under several TERM values; keys are sent with tmux send-keys
// and the decoded events are read back from the pane. Skipped without tmux.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace {

// Runs a shell command; returns its standard output (and error, when asked).
std::string run(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
    const int rc = ::pclose(pipe);
    if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

bool tmuxAvailable() {
    int status = 0;
    run("command -v tmux >/dev/null 2>&1", &status);
    return status == 0;
}

// One tmux server of our own with one 80x25 pane running the probe.
class ProbePane {
public:
    // andThen: shell commands run after the probe in the pane; wrapper: a
    // command the probe runs under, ending in "exec " inside a quoted
    // sh -c (its quote is closed after the probe).
    explicit ProbePane(const std::string& termName, const std::string& andThen = "", const std::string& wrapper = "")
        : tmux_("tmux -u -L qb-terminal-test-" + std::to_string(::getpid()) + "-" + std::to_string(++panes_) +
                " -f /dev/null") {
        const std::string probe = wrapper.empty() ? std::string(QB_TERMINAL_PROBE) : wrapper + QB_TERMINAL_PROBE "'";
        run(tmux_ + " new-session -d -x 80 -y 25 \"ulimit -c 0; env LC_ALL=C.UTF-8 TERM=" + termName + " " + probe +
            andThen + "\" 2>&1");
    }
    ~ProbePane() { run(tmux_ + " kill-server >/dev/null 2>&1"); }

    // The pane's text, each line without its trailing blanks.
    std::string screen() const {
        const std::string raw = run(tmux_ + " capture-pane -p -J 2>/dev/null");
        std::string text;
        std::size_t start = 0;
        while (start < raw.size()) {
            std::size_t end = raw.find('\n', start);
            if (end == std::string::npos) end = raw.size();
            std::size_t last = end;
            while (last > start && raw[last - 1] == ' ') --last;
            text.append(raw, start, last - start);
            text += '\n';
            start = end + 1;
        }
        return text;
    }
    void send(const std::string& args) const { run(tmux_ + " send-keys " + args + " >/dev/null 2>&1"); }
    void tmux(const std::string& args) const { run(tmux_ + " " + args + " >/dev/null 2>&1"); }
    // The process id the probe shows in its first line.
    std::string probePid() const {
        const std::string s = screen();
        const std::size_t at = s.find(" pid ");
        if (at == std::string::npos) return "0";
        return s.substr(at + 5, s.find('\n', at) - at - 5);
    }
    // A tmux format evaluated for the pane, without the line break.
    std::string query(const std::string& format) const {
        std::string out = run(tmux_ + " display-message -p '" + format + "' 2>/dev/null");
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }

    // Polls the pane with short pauses until text appears or the deadline passes.
    bool waitFor(const std::string& text) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            if (screen().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // Sends one key and waits for the probe's line for it: event number n.
    bool expect(const std::string& sendArgs, const std::string& event) {
        send(sendArgs);
        ++count_;
        return waitFor("#" + std::to_string(count_) + " " + event + "\n");
    }

private:
    static inline int panes_ = 0;  // each pane gets a server of its own
    std::string tmux_;
    int count_ = 0;
};

struct KeyCase {
    const char* send;   // arguments of tmux send-keys
    const char* event;  // the probe's line: key code and shift bits in hex
};

const KeyCase kKeys[] = {
    {"F1", "K 3B00 00"},     {"F10", "K 4400 00"},      {"F12", "K 8600 00"},
    {"S-F1", "K 5400 02"},   {"S-F3", "K 5600 02"},     {"S-F6", "K 5900 02"},
    {"S-F10", "K 5D00 02"},  {"C-F3", "K 6000 04"},     {"M-F1", "K 6800 08"},
    {"M-F4", "K 6B00 08"},   {"C-PageUp", "K 8400 04"}, {"C-PageDown", "K 7600 04"},
    {"M-x", "K 2D00 08"},    {"M-1", "K 7800 08"},      {"Escape", "K 011B 00"},
    {"Enter", "K 1C0D 00"},  {"Tab", "K 0F09 00"},      {"BTab", "K 0F00 02"},
    {"BSpace", "K 0E08 00"}, {"Up", "K 4800 00"},       {"PageDown", "K 5100 00"},
    {"Home", "K 4700 00"},   {"End", "K 4F00 00"},      {"S-Left", "K 4B00 02"},
    {"S-End", "K 4F00 02"},  {"C-Home", "K 7700 04"},   {"C-End", "K 7500 04"},
    {"C-Left", "K 7300 04"}, {"C-Right", "K 7400 04"},  {"DC", "K 5300 00"},
    {"IC", "K 5200 00"},     {"S-DC", "K 0700 02"},     {"S-IC", "K 0500 02"},
    {"C-a", "K 0001 04"},    {"-l a", "K 0061 00"},     {"Space", "K 3920 00"},
    {"-l ä", "K 0084 00"},   {"-l ß", "K 00E1 00"},     {"-l €", ""},
    {"-l b", "K 0062 00"},  // € has no CP437 code: no event
};

class TmuxBackend : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    }
};

TEST_P(TmuxBackend, DecodesKeysAsPcKeys) {
    ProbePane pane(GetParam());
    ASSERT_TRUE(pane.waitFor("READY 80x25 ☺▲▼╔═╗")) << pane.screen();
    for (const KeyCase& k : kKeys) {
        if (*k.event == '\0') {
            pane.send(k.send);  // gives no event; the next key must be the next number
            continue;
        }
        EXPECT_TRUE(pane.expect(k.send, k.event)) << "send-keys " << k.send << "\n" << pane.screen();
    }
}

TEST_P(TmuxBackend, MouseAndResize) {
    ProbePane pane(GetParam());
    ASSERT_TRUE(pane.waitFor("READY")) << pane.screen();
    // SGR reports as the terminal sends them: press at column 5, row 3 (1-based).
    EXPECT_TRUE(pane.expect("-H 1b 5b 3c 30 3b 35 3b 33 4d", "M down 4 2 1")) << pane.screen();
    EXPECT_TRUE(pane.expect("", "M auto 4 2 1")) << pane.screen();  // held: repeats
    pane.send("-H 1b 5b 3c 33 32 3b 37 3b 33 4d");                  // drag to column 7
    EXPECT_TRUE(pane.waitFor(" M move 6 2 1\n")) << pane.screen();
    pane.send("-H 1b 5b 3c 30 3b 37 3b 33 6d");
    EXPECT_TRUE(pane.waitFor(" M up 6 2 1\n")) << pane.screen();
    // Right button pressed twice quickly: a double click.
    pane.send("-H 1b 5b 3c 32 3b 31 3b 31 4d 1b 5b 3c 32 3b 31 3b 31 6d 1b 5b 3c 32 3b 31 3b 31 4d");
    EXPECT_TRUE(pane.waitFor(" M down 0 0 2 double\n")) << pane.screen();
    pane.send("-H 1b 5b 3c 32 3b 31 3b 31 6d");  // released again
    // The wheel: a notch down at column 5, row 3, then one up.
    pane.send("-H 1b 5b 3c 36 35 3b 35 3b 33 4d");
    EXPECT_TRUE(pane.waitFor(" M wheel 4 2 +1\n")) << pane.screen();
    pane.send("-H 1b 5b 3c 36 34 3b 35 3b 33 4d");
    EXPECT_TRUE(pane.waitFor(" M wheel 4 2 -1\n")) << pane.screen();

    pane.tmux("resize-window -x 100 -y 30");
    EXPECT_TRUE(pane.waitFor(" R 100x30\n")) << pane.screen();
}

INSTANTIATE_TEST_SUITE_P(Terms, TmuxBackend, ::testing::Values("tmux-256color", "screen", "xterm-256color"),
                         [](const auto& test) {
                             std::string name = test.param;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

// The terminal is put back however the program ends: the pane leaves the
// alternate screen, mouse reporting is off, the cursor shows and typed text
// echoes again in the shell that runs after the probe.
TEST(NcursesRestore, EveryWayOfEndingRestoresTheTerminal) {
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    struct Case {
        const char* name;
        const char* howToEnd;  // tmux arguments; "kill" ones are signals to the probe
        bool signal;
    };
    const Case cases[] = {
        {"normal end", "send-keys C-q", false},
        {"SIGTERM", "TERM", true},
        {"SIGHUP", "HUP", true},
        {"SIGSEGV", "SEGV", true},
        {"SIGABRT", "ABRT", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbePane pane("xterm-256color", "; echo PROBE-ENDED; read line");
        ASSERT_TRUE(pane.waitFor("READY")) << pane.screen();
        const std::string flags = "#{alternate_on} #{mouse_any_flag} #{mouse_sgr_flag} #{cursor_flag}";
        ASSERT_EQ(pane.query(flags), "1 1 1 0");
        if (c.signal)
            run("kill -" + std::string(c.howToEnd) + " " + pane.probePid());
        else
            pane.tmux(c.howToEnd);
        ASSERT_TRUE(pane.waitFor("PROBE-ENDED")) << pane.screen();
        EXPECT_EQ(pane.query(flags), "0 0 0 1");
        pane.send("-l echo-is-back");
        EXPECT_TRUE(pane.waitFor("echo-is-back")) << pane.screen();
    }
}

bool screenAvailable() {
    int status = 0;
    run("command -v screen >/dev/null 2>&1", &status);
    return status == 0;
}

// GNU screen holds a lone Esc while the program in it has mouse reports on,
// until the next key comes. The probe in a screen session (inside the tmux
// pane) must see Esc at once: under screen it asks for no mouse reports.
// STY is removed in the session, so screen is recognised by its answer to
// the device attributes, as it is over ssh.
// screen would detach and keep the probe running when the pane goes away;
// with autodetach off it ends with its terminal.
TEST(NcursesUnderGnuScreen, EscArrivesWithoutAFollowingKey) {
    if (!tmuxAvailable() || !screenAvailable()) GTEST_SKIP() << "tmux or GNU screen is not installed";
    const std::string screenrc = "/tmp/qb-screenrc-" + std::to_string(::getpid());
    run("echo 'autodetach off' > " + screenrc);
    {
        ProbePane pane("xterm-256color", "",
                       "env -u STY screen -c " + screenrc + " -q -T screen-256color sh -c 'unset STY; exec ");
        ASSERT_TRUE(pane.waitFor("READY 80x25")) << pane.screen();
        EXPECT_TRUE(pane.expect("Escape", "K 011B 00")) << pane.screen();
        EXPECT_TRUE(pane.expect("M-x", "K 2D00 08")) << pane.screen();
        pane.send("C-q");
    }
    ::unlink(screenrc.c_str());
}

bool latin1LocaleInstalled() {
    int status = 0;
    run("locale -a 2>/dev/null | grep -qix 'de_DE.iso88591'", &status);
    return status == 0;
}

// In an ISO-8859-1 locale the probe writes that set: ä as its one byte, box
// lines as the terminal's line drawing (ESC ( 0 ... ESC ( B), the PC glyphs
// as ASCII; a typed byte 0xE4 is ä, not Alt+D. tmux records the bytes the
// probe writes (pipe-pane); the probe starts only once that runs.
TEST(NcursesInALatin1Locale, WritesAndReadsTheLocalesOwnCharacters) {
    if (!tmuxAvailable() || !latin1LocaleInstalled()) GTEST_SKIP() << "tmux or de_DE.ISO-8859-1 missing";
    const std::string record = "/tmp/qb-latin1-" + std::to_string(::getpid()) + ".bytes";
    ProbePane pane("xterm-256color", "", "env LC_ALL=de_DE.ISO-8859-1 sh -c 'read go; exec ");
    pane.tmux("pipe-pane -o 'cat > " + record + "'");
    pane.send("Enter");
    // tmux shows line-drawing cells as their letters.
    ASSERT_TRUE(pane.waitFor("READY 80x25 o^vlqk")) << pane.screen();
    EXPECT_TRUE(pane.expect("-H e4", "K 0084 00")) << pane.screen();
    EXPECT_TRUE(pane.expect("-H dc", "K 009A 00")) << pane.screen();  // Ü
    const std::string bytes = run("cat " + record);
    ::unlink(record.c_str());
    const std::size_t banner = bytes.find("READY 80x25 o^v");
    ASSERT_NE(banner, std::string::npos) << bytes;
    const std::string line = bytes.substr(banner, bytes.find(" pid", banner) - banner);
    EXPECT_NE(line.find("\x1b(0"), std::string::npos) << line;
    EXPECT_NE(line.find("lqk\x1b(B"), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with("\xe4")) << line;
    EXPECT_EQ(bytes.find("\xc3\xa4"), std::string::npos) << "no UTF-8";
    EXPECT_EQ(bytes.find("\xe2\x95"), std::string::npos) << "no UTF-8 box lines";
}

// Without an alternate screen (TERM=linux, vt100) the program's screen is
// cleared at the end, so the shell does not write over it.
TEST(NcursesRestore, WithoutAnAlternateScreenTheScreenIsClearedAtTheEnd) {
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    for (const char* termName : {"linux", "vt100"}) {
        SCOPED_TRACE(termName);
        ProbePane pane(termName, "; echo PROBE-ENDED; read line");
        ASSERT_TRUE(pane.waitFor("READY 80x25")) << pane.screen();
        ASSERT_TRUE(pane.expect("-l a", "K 0061 00")) << pane.screen();
        pane.send("C-q");
        ASSERT_TRUE(pane.waitFor("PROBE-ENDED")) << pane.screen();
        const std::string screen = pane.screen();
        EXPECT_EQ(screen.find("READY"), std::string::npos) << screen;
        EXPECT_EQ(screen.find("#1 K"), std::string::npos) << screen;
        EXPECT_EQ(screen.rfind("PROBE-ENDED\n", 0), 0u) << "the shell goes on at the top:\n" << screen;
    }
}

TEST(NcursesStartup, UnusableTerminalsGiveAOneLineMessage) {
    struct Case {
        const char* environment;
        const char* message;
    };
    const Case cases[] = {
        {"env -u TERM", "Kein Terminal: die Umgebungsvariable TERM ist nicht gesetzt.\n"},
        {"env TERM=dumb", "Das Terminal \"dumb\" kann keine Bildschirmmasken darstellen.\n"},
        {"env TERM=xterm", "Ein- oder Ausgabe ist kein Terminal; das Programm muss in einem Terminal laufen.\n"},
    };
    for (const Case& c : cases) {
        int status = 0;
        const std::string out = run(std::string(c.environment) + " " QB_TERMINAL_PROBE " </dev/null 2>&1", &status);
        EXPECT_EQ(out, c.message) << c.environment;
        EXPECT_EQ(status, 2) << c.environment;
    }
}

TEST(NcursesStartup, UnknownTerminalTypeInARealTerminal) {
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    // The probe prints the message and ends; the shell then keeps the pane open.
    ProbePane pane("qb-no-such-terminal", "; read line");
    EXPECT_TRUE(
        pane.waitFor("Unbekannter Terminaltyp \"qb-no-such-terminal\" (TERM): keine terminfo-Beschreibung gefunden."))
        << pane.screen();
}

// A locale whose character set cannot be written (not installed, and no
// UTF-8 one) is refused with a message; a missing UTF-8 locale is stood in
// for by C.UTF-8.
TEST(NcursesStartup, ALocaleThatIsNotInstalled) {
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
    ProbePane refused("xterm-256color", "; read line", "env LC_ALL=qb_XX.ISO-8859-15 sh -c 'exec ");
    EXPECT_TRUE(
        refused.waitFor("Die Locale \"qb_XX.ISO-8859-15\" ist auf diesem System nicht eingerichtet; in ihrem "
                        "Zeichensatz kann das Programm nicht schreiben."))
        << refused.screen();
    ProbePane utf8("xterm-256color", "", "env LC_ALL=qb_XX.UTF-8 sh -c 'exec ");
    EXPECT_TRUE(utf8.waitFor("READY 80x25 ☺▲▼╔═╗ä")) << utf8.screen();
}

}  // namespace
