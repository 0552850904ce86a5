// The dispatcher: what reaches standard output and standard error, and the
// exit status, for each kind of command line.
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "quillbox/cli/cliusage.h"
#include "quillbox/cli/commandline.h"
#include "tests/cli/cli_fixture.h"

namespace {

using cli_test::Outcome;
using cli_test::RunWords;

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
    const Outcome run = RunWords(system, {"--export=xml", "Q.DAT"});
    EXPECT_EQ(run.status, cli::kExitUsage);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("quillbox: Unbekanntes Exportformat")) << run.err;
    EXPECT_NE(run.err.find(cli::UsageText()), std::string::npos);
}

// Standard output on a full disk: every write fails.
class FullDisk : public std::streambuf {
protected:
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(CommandLine, OutputThatCannotBeWrittenIsReportedOnceWithStatus2) {
    const std::string message = "quillbox: Die Ausgabe konnte nicht vollständig geschrieben werden.\n";
    const std::vector<std::vector<std::string>> lines = {
        {"--help"},
        {"--search=Kunde", "/app/KUNDEN.DAT"},
        {"--print=1", "/app/KUNDEN.DAT"},
        {"--export=csv", "/app/KUNDEN.DAT"},
        {"--export=json", "/app/KUNDEN.DAT"},
    };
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
