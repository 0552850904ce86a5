// The dispatcher: what reaches standard output and standard error, and the
// exit status, for each kind of command line.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/text/cp437.h"
#include "quillbox/cli/cliusage.h"
#include "quillbox/cli/commandline.h"
#include "tests/cli/cli_fixture.h"

namespace {

using cli_test::Outcome;
using cli_test::RunWords;

// Runs complete command lines against a fake system and checks what a caller sees: the exit
// status, standard output and standard error. Most tests go through RunWords; those that need a
// failing stream or another character set call RunCommandLine themselves and must pass the
// program's name as the first word.
TEST(CommandLine, HelpPrintsTheUsageOnStandardOutput) {
    sys::FakeSystem system;
    const Outcome run = RunWords(system, {"--help"});
    EXPECT_EQ(run.status, cli::kExitOk);
    EXPECT_EQ(run.out, cli::UsageText());
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("--export=csv"), std::string::npos);
}

TEST(CommandLine, AUsageErrorPrintsItsReasonAndTheUsageOnStandardError) {
    sys::FakeSystem system;
    // Q.DAT does not exist in the fake system either, yet the message has to be about the format.
    const Outcome run = RunWords(system, {"--export=xml", "Q.DAT"});
    EXPECT_EQ(run.status, cli::kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("quillbox: Unbekanntes Exportformat")) << run.err;
    EXPECT_NE(run.err.find(cli::UsageText()), std::string::npos);
}

// Standard output on a full disk: every write fails.
class FullDisk : public std::streambuf {
protected:
    // The buffer has no room of its own, so the first character written already lands here. The
    // end-of-file result makes the ostream set its bad bit; nothing is thrown, and the program has
    // to look at the stream's state.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CommandLine, OutputThatCannotBeWrittenIsReportedOnceWithStatus2) {
    // Compared with the whole of standard error, so a second report or an added usage text would
    // fail.
    const std::string message = "quillbox: Die Ausgabe konnte nicht vollständig geschrieben werden.\n";
    const std::vector<std::vector<std::string>> lines = {
        {"--help"},
        {"--search=Kunde", "/app/KUNDEN.DAT"},
        {"--print=1", "/app/KUNDEN.DAT"},
        {"--export=csv", "/app/KUNDEN.DAT"},
        {"--export=json", "/app/KUNDEN.DAT"},
    };
    // Each line is copied because the program's name is put in front; after that words[1] is the
    // option, which the failure messages show.
    for (std::vector<std::string> words : lines) {
        sys::FakeSystem system;
        system.putFile("/app/KUNDEN.DAT", cli_test::FileOf(3));
        words.insert(words.begin(), "quillbox");
        FullDisk full;
        std::ostream out(&full);
        std::ostringstream err;
        EXPECT_EQ(cli::RunCommandLine(system, words, out, err), cli::kExitUsage) << words[1];
        EXPECT_EQ(err.str(), message) << words[1];
    }
}

}  // namespace

namespace {

TEST(CommandLine, VersionPrintsTheProgramsVersion) {
    sys::FakeSystem system;
    const Outcome run = RunWords(system, {"--version"});
    EXPECT_EQ(run.status, cli::kExitOk);
    // The number is written out, so a new version has to change this line too.
    EXPECT_EQ(run.out, "quillbox 1.5\n");
    EXPECT_EQ(run.err, "");
}

// The words of the command line come in the locale's character set, as
// typed keys do: in an ISO-8859-1 locale "Görlitz" is the byte F6 for ö.
TEST(CommandLine, ATextArgumentIsReadInTheLocalesCharacterSet) {
    // The table has one entry for each byte from 0x80 on, so F6 is entry 0xF6 - 0x80 = 118. In
    // ISO-8859-1 a byte and its character have the same number, which is why the loop can store c
    // itself.
    term::ScreenCharset latin1{"ISO-8859-1", false, std::array<char32_t, 128>{}};
    for (char32_t c = 0x80; c <= 0xFF; ++c) (*latin1.highBytes)[c - 0x80] = c;
    sys::FakeSystem system;
    FormRecord form = cli_test::Form(1);
    // The form holds CP437, where ö is the byte 94 and not F6, so the search succeeds only if the
    // argument is converted.
    form.CustomerPart.Name.set(term::utf8ToCp437("Stadtwerke Görlitz"));
    system.putFile("/d/K.DAT", form_bytes::RecordBytes(cli_test::Form(2)) + form_bytes::RecordBytes(form));
    const std::vector<std::string> line = {"quillbox", "--search=G\xF6rlitz", "/d/K.DAT"};
    const Outcome found = cli_test::Capture(
        [&](std::ostream& out, std::ostream& err) { return cli::RunCommandLine(system, line, out, err, latin1); });
    EXPECT_EQ(found.status, cli::kExitOk) << found.err;
    // The match is the second record, hence the 2; the name is printed in UTF-8 although the
    // argument came in Latin-1.
    EXPECT_EQ(found.out, "2\tStadtwerke Görlitz\n");

    // The same bytes in a UTF-8 locale are no text.
    const Outcome utf8 = cli_test::Capture(
        [&](std::ostream& out, std::ostream& err) { return cli::RunCommandLine(system, line, out, err); });
    // F6 cannot occur in UTF-8, so this is a usage error and not a search without a match.
    EXPECT_EQ(utf8.status, cli::kExitUsage);
    EXPECT_EQ(utf8.out, "");

    // A byte the set has no character for.
    term::ScreenCharset holes = latin1;
    (*holes.highBytes)[0xF6 - 0x80] = 0;
    // Only the name changes, for the message; the table is still the Latin-1 one, with 0 at F6 to
    // mark a byte without a character.
    holes.codeset = "ISO-8859-7";
    const Outcome unknown = cli_test::Capture(
        [&](std::ostream& out, std::ostream& err) { return cli::RunCommandLine(system, line, out, err, holes); });
    EXPECT_EQ(unknown.status, cli::kExitUsage);
    EXPECT_NE(unknown.err.find("Bytes, die im Zeichensatz ISO-8859-7 nichts bedeuten"), std::string::npos)
        << unknown.err;

    // File names stay the bytes they are.
    system.putFile("/d/G\xF6rlitz.DAT", form_bytes::RecordBytes(form));
    // The search word is plain ASCII, so F6 occurs only in the file name. Had the name been
    // converted like a text argument, the file would not be found.
    const Outcome named = cli_test::Capture([&](std::ostream& out, std::ostream& err) {
        return cli::RunCommandLine(system, {"quillbox", "--search=rlitz", "/d/G\xF6rlitz.DAT"}, out, err, latin1);
    });
    EXPECT_EQ(named.status, cli::kExitOk) << named.err;
}

}  // namespace
