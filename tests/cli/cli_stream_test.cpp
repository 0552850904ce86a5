// Form files that are no plain files: standard input ("-" and /dev/stdin)
// fed through a real pipe by a forked writer, a FIFO, an endless device,
// and on the fake system a stream that is not whole forms. A stream has
// no size to go by, so each must be read to its end, never taken as empty.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/system/posix_system.h"
#include "tests/cli/cli_fixture.h"

namespace cli_test {
namespace {

// An empty directory of the real filesystem for one test.
class RealDirectory {
public:
    RealDirectory() {
        // mkdtemp writes the generated name over the X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/qb-cli-stream-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) path_ = pattern;
    }
    ~RealDirectory() {
        // With an error_code, remove_all reports a failed removal there instead of throwing a
        // filesystem_error out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::string Slurp(const std::string& path) {
    // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes all of `bytes` to `fd` in pieces of 4000 bytes, so a reader meets
// the stream in many reads.
bool WriteAll(int fd, const std::string& bytes) {
    // write may take fewer bytes than it was offered, so the position moves on by what it
    // returned, not by 4000. The 216700 bytes of ManyForms need at least 55 writes: 54 of 4000 and
    // one of 700.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, std::min<std::size_t>(4000, bytes.size() - done));
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Runs the command line in a forked child whose standard input is a pipe
// that this process fills with `input`; its output goes to files of `dir`.
Outcome RunWithPipedInput(const RealDirectory& dir, const std::vector<std::string>& words, const std::string& input) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    // After the fork both processes hold both ends of the pipe. The child has to close its copy of
    // the write end, because a pipe reports its end only when no write end is open; otherwise the
    // child would wait for input from itself.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[1]);
        ::dup2(pipeFds[0], STDIN_FILENO);
        ::close(pipeFds[0]);
        int status = 99;
        {
            // The inner block ends the life of both streams before _exit, which runs no
            // destructors: without it, output still in their buffers would be missing from the
            // files read by the parent.
            std::ofstream out(dir.file("child.out"), std::ios::binary), err(dir.file("child.err"), std::ios::binary);
            sys::PosixSystem system;
            std::vector<std::string> line = words;
            line.insert(line.begin(), "quillbox");
            status = cli::RunCommandLine(system, line, out, err);
        }
        ::_exit(status);
    }
    ::close(pipeFds[0]);
    // The input has to be written before waiting for the child. It is larger than the pipe's
    // buffer, so the write finishes only because the child reads meanwhile; closing the write end
    // afterwards gives the child its end of input.
    EXPECT_TRUE(WriteAll(pipeFds[1], input));
    ::close(pipeFds[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit status and is reported as -1, which no expected status
    // matches. The output files are read only now, after waitpid, when the child has finished
    // writing them.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir.file("child.out")), Slurp(dir.file("child.err"))};
}

// The same command on the same bytes as a plain file.
Outcome RunOnPlainFile(const RealDirectory& dir, std::vector<std::string> words, const std::string& bytes) {
    const std::string path = dir.file("PLAIN.DAT");
    // The unnamed stream is destroyed at the end of this statement, so the bytes are flushed and
    // the file is closed before the command opens it.
    std::ofstream(path, std::ios::binary) << bytes;
    words.push_back(path);
    sys::PosixSystem system;
    return RunWords(system, words);
}

// 100 forms: more than a pipe holds at once.
const std::string& ManyForms() {
    static const std::string bytes = FileOf(100);
    return bytes;
}

// The same bytes as a plain file serve as the yardstick, so the export of a pipe must match it
// byte for byte. Form 100 is the last one: finding it in the output shows that reading went on to
// the end and did not stop after the first piece.
TEST(CliStream, StandardInputThroughAPipeIsReadToItsEnd) {
    RealDirectory dir;
    for (const char* name : {"-", "/dev/stdin"}) {
        for (const char* action : {"--export=csv", "--export=json"}) {
            SCOPED_TRACE(std::string(action) + " " + name);
            const Outcome piped = RunWithPipedInput(dir, {action, name}, ManyForms());
            const Outcome plain = RunOnPlainFile(dir, {action}, ManyForms());
            EXPECT_EQ(piped.status, 0) << piped.err;
            EXPECT_EQ(piped.err, "");
            EXPECT_EQ(piped.out, plain.out);
            EXPECT_NE(piped.out.find("Kunde 100"), std::string::npos);
        }
    }
    const Outcome printed = RunWithPipedInput(dir, {"--print=100", "-"}, ManyForms());
    EXPECT_EQ(printed.status, 0) << printed.err;
    EXPECT_NE(printed.out.find("Kunde 100"), std::string::npos);
    const Outcome found = RunWithPipedInput(dir, {"--search=Kunde 77", "-"}, ManyForms());
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.out, "77\tKunde 77\n");
}

// Three streams, told apart by what is left after whole forms of 2167 bytes: nothing for 216700
// bytes, 4 bytes behind form 100, and a text shorter than a single form. The text counts 26 bytes
// because the ö takes two in UTF-8.
TEST(CliStream, ACheckOfAPipeSaysWhetherItHoldsWholeForms) {
    RealDirectory dir;
    const Outcome whole = RunWithPipedInput(dir, {"--check", "-"}, ManyForms());
    EXPECT_EQ(whole.status, 0) << whole.out << whole.err;
    EXPECT_NE(whole.out.find("Standardeingabe: 100 Formulare, 216700 Byte."), std::string::npos) << whole.out;
    EXPECT_NE(whole.out.find("Ergebnis: in Ordnung."), std::string::npos);

    const Outcome cut = RunWithPipedInput(dir, {"--check", "-"}, ManyForms() + "Rest");
    EXPECT_EQ(cut.status, 1) << cut.out << cut.err;
    EXPECT_NE(cut.out.find("unvollständigen Formular (4 Byte hinter Formular 100)"), std::string::npos) << cut.out;
    EXPECT_NE(cut.out.find("Ergebnis: beschädigt."), std::string::npos);

    const Outcome text = RunWithPipedInput(dir, {"--check", "-"}, "Name;Ort\r\nMeier;Görlitz\r\n");
    EXPECT_EQ(text.status, 1);
    EXPECT_NE(text.out.find("kein ganzes Formular, nur 26 Byte"), std::string::npos) << text.out;
}

TEST(CliStream, AFifoIsReadAsTheStreamItIs) {
    RealDirectory dir;
    const std::string fifo = dir.file("QUILB.DAT");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Each action gets a writer of its own, since bytes read from a FIFO are gone and cannot be
    // read a second time.
    for (const char* action : {"--export=csv", "--check"}) {
        SCOPED_TRACE(action);
        // The writer must be a separate process started before the command runs: opening a FIFO
        // for writing blocks until a reader opens it, and opening it for reading normally waits
        // for a writer.
        const pid_t writer = ::fork();
        if (writer == 0) {
            const int fd = ::open(fifo.c_str(), O_WRONLY);
            ::_exit(fd >= 0 && WriteAll(fd, ManyForms()) ? 0 : 1);
        }
        sys::PosixSystem system;
        const Outcome run = RunWords(system, {action, fifo});
        // Collects the finished writer before the next turn forks another one on the same FIFO.
        int status = 0;
        ::waitpid(writer, &status, 0);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // The report is searched from the colon on, which leaves out the name in front of it. The
        // CSV can be compared as a whole with that of a plain file.
        if (std::string(action) == "--check")
            EXPECT_NE(run.out.find(": 100 Formulare"), std::string::npos) << run.out;
        else
            EXPECT_EQ(run.out, RunOnPlainFile(dir, {action}, ManyForms()).out);
    }
}

// Only an upper limit lets these commands end: 32767 forms of 2167 bytes are 71006089 bytes, and a
// source that yields more is given up. For --check that is a finding, reported on standard output
// with status 1; for the export it is an error with status 2, and no partial CSV may appear.
TEST(CliStream, AnEndlessDeviceIsNoFormFile) {
    sys::PosixSystem system;
    const Outcome checked = RunWords(system, {"--check", "/dev/zero"});
    EXPECT_EQ(checked.status, 1);
    EXPECT_EQ(checked.out.find("in Ordnung"), std::string::npos) << checked.out;
    EXPECT_NE(checked.out.find("/dev/zero liefert mehr Daten, als eine Formulardatei mit höchstens 32767 Formularen "
                               "fasst"),
              std::string::npos)
        << checked.out;
    const Outcome exported = RunWords(system, {"--export=csv", "/dev/zero"});
    EXPECT_EQ(exported.status, 2);
    EXPECT_EQ(exported.out, "");
    EXPECT_NE(exported.err.find("/dev/zero liefert mehr Daten"), std::string::npos) << exported.err;
}

TEST(CliStream, StandardInputOnTheFakeSystemAndADirectory) {
    sys::FakeSystem system;
    system.putDirectory("/d/ALT.DAT");
    // Three bytes behind two whole forms do not fail the export: it writes both forms, ends with 0
    // and mentions the remainder on the error stream. --check ends with 1 for such a remainder.
    system.setStandardInput(FileOf(2) + "xyz");
    const Outcome exported = RunWords(system, {"--export=csv", "-"});
    EXPECT_EQ(exported.status, 0);
    EXPECT_NE(exported.out.find("Kunde 2"), std::string::npos);
    EXPECT_NE(exported.err.find("die Standardeingabe endet mit einem unvollständigen Formular (3 Byte)"),
              std::string::npos)
        << exported.err;

    // The lambda replaces the standard input just before the run, so the result can still be a
    // const initialised in one step.
    const Outcome empty = [&] {
        system.setStandardInput("");
        return RunWords(system, {"--check", "-"});
    }();
    EXPECT_EQ(empty.status, 0) << "a stream that ends at once holds no forms, and nothing damaged";
    EXPECT_NE(empty.out.find("0 Formulare, 0 Byte"), std::string::npos) << empty.out;

    // A directory is refused with the same message and status 2 by every action here, --check
    // included, which does not report it as damage.
    for (const char* action : {"--export=csv", "--check", "--print=1", "--search=x"}) {
        const Outcome dir = RunWords(system, {action, "/d/ALT.DAT"});
        EXPECT_EQ(dir.status, 2) << action;
        EXPECT_NE(dir.err.find("/d/ALT.DAT ist ein Verzeichnis, keine Formulardatei."), std::string::npos)
            << action << ": " << dir.err;
    }
}

}  // namespace
}  // namespace cli_test

namespace cli_test {
namespace {

// "-" stands for the standard streams also where a CSV file is read and an
// export's output file is named.
TEST(CliStream, DashIsTheStandardStreamForTheCsvAndTheOutput) {
    sys::FakeSystem system;
    system.putFile("/d/ALT.DAT", FileOf(2));
    const Outcome exported = RunWords(system, {"--export=csv", "/d/ALT.DAT"});
    // An ASSERT, because everything below uses this CSV, first as the expected output and then as
    // the input of both imports.
    ASSERT_EQ(exported.status, 0) << exported.err;

    const Outcome toDash = RunWords(system, {"--export=csv", "--output=-", "/d/ALT.DAT"});
    EXPECT_EQ(toDash.status, 0) << toDash.err;
    EXPECT_EQ(toDash.out, exported.out);
    EXPECT_FALSE(system.exists("/d/-")) << "no file named -";

    system.setStandardInput(exported.out);
    const Outcome imported = RunWords(system, {"--import=csv", "-", "/d/NEU.DAT"});
    EXPECT_EQ(imported.status, 0) << imported.err;
    // The round trip from forms to CSV and back must give the same file byte for byte.
    EXPECT_EQ(system.fileBytes("/d/NEU.DAT"), system.fileBytes("/d/ALT.DAT"));

    // The full CSV is supplied again, so the refusal below cannot come from an input that the
    // first import had used up.
    system.setStandardInput(exported.out);
    const Outcome appended = RunWords(system, {"--import=csv", "-", "/d/NEU.DAT", "--append"});
    EXPECT_EQ(appended.status, 2);
    EXPECT_NE(appended.err.find("von der Standardeingabe geht das nicht"), std::string::npos) << appended.err;
    EXPECT_EQ(system.fileBytes("/d/NEU.DAT"), system.fileBytes("/d/ALT.DAT")) << "nothing appended";
}

}  // namespace
}  // namespace cli_test
