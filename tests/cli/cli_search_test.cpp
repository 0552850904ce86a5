// `--search=KEY`: the forms listed agree with the program's own search on
// the same file, key by key (letter case, umlauts, keys in any field, in
// length bytes and behind a field's characters); names come out as the
// list shows them; a read failure, keys no form can hold, and no hits.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/terminal/cp437_literal.h"
#include "platform/text/cp437.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/clisearch.h"
#include "quillbox/cli/clitext.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/searchlines.h"
#include "quillbox/store/searchmatch.h"
#include "quillbox/store/searchresults.h"
#include "quillbox/store/searchrun.h"
#include "tests/cli/cli_fixture.h"

namespace cli_test {
namespace {

using namespace cli;

using term::cp437ToUtf8;

// Forms where the key rule shows: letter case, umlauts (only a-z fold),
// a key in the IRQ list, a name with a tab and a line break in it, a
// length byte that is itself the key's letter, and text behind a field's
// characters that the search also sees.
std::string FixtureFile() {
    std::vector<FormRecord> forms;
    for (int n = 1; n <= 9; ++n) forms.push_back(Form(n));
    forms[0].CustomerPart.Name.set("Meier GmbH");
    forms[1].CustomerPart.Name.set("MEIER & Co");
    forms[2].ComponentPart.Clerk.set("Frau meier");
    forms[3].CustomerPart.Name.set("Müller"_cp437);
    forms[4].CustomerPart.Name.set("MÜLLER"_cp437);
    forms[5].IrqTable[7].set("Soundkarte Meier          5");
    forms[6].CustomerPart.Name.set("Tab\there\r\nund \x01 Ende");
    forms[7].CustomerPart.Phone.setZeroPadded("0815 mEiEr");
    forms[7].CustomerPart.Phone.set("0815");  // "mEiEr" stays behind the characters
    forms[8].CustomerPart.Name.length = 'M';  // offset 0 never starts a match
    std::memcpy(forms[8].CustomerPart.Name.chars, "EIER", 4);
    std::string bytes;
    for (const FormRecord& form : forms) bytes += form_bytes::RecordBytes(form);
    return bytes;
}

// The program's own search: the lines SearchFormFile lists, as number and
// the text after "number, ".
std::vector<std::pair<std::int32_t, std::string>> ProgramSearch(sys::FakeSystem& system, const std::string& key) {
    FormStore state;
    EXPECT_EQ(OpenFormFileForReading(system, "/app/KUNDEN.DAT", state), sys::ioOk);
    SearchResults results;
    SearchFormFile(state, SearchMatcher(SearchKey(key)), results, nullptr);
    std::vector<std::pair<std::int32_t, std::string>> found;
    for (int i = 0; i < results.count(); ++i) {
        const std::string line(results.line(i));
        EXPECT_EQ(ResultLineNumber(line), results.number(i));
        found.push_back({results.number(i), line.substr(7)});
    }
    return found;
}

// The command's lines as number and name.
std::vector<std::pair<std::int32_t, std::string>> Lines(const std::string& out) {
    std::vector<std::pair<std::int32_t, std::string>> found;
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end - at);
        const std::size_t tab = line.find('\t');
        found.push_back({std::stoi(line.substr(0, tab)), line.substr(tab + 1)});
        at = end == std::string::npos ? out.size() : end + 1;
    }
    return found;
}

TEST(CliSearch, AgreesWithTheProgramsSearch) {
    sys::FakeSystem system;
    system.putFile("/app/KUNDEN.DAT", FixtureFile());
    struct Case {
        const char* key;  // UTF-8, as typed on the command line
        std::vector<std::int32_t> numbers;
    };
    const Case cases[] = {
        {"meier", {1, 2, 3, 6, 8}},
        {"MEIER", {1, 2, 3, 6, 8}},
        {"Müller", {4}},
        {"MÜLLER", {5}},
        {"ü", {4}},
        {"kunde", {3, 6, 8, 9}},
        {"Musterstadt", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"here\r\nund", {7}},
        {"eier", {1, 2, 3, 6, 8, 9}},
        {"Schulz", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Outcome searched = Capture([&](std::ostream& out, std::ostream& err) {
            return RunSearch(system, "/app/KUNDEN.DAT", c.key, out, err);
        });
        EXPECT_EQ(searched.status, c.numbers.empty() ? 1 : 0);
        EXPECT_EQ(searched.err, "");
        const auto lines = Lines(searched.out);
        const auto program = ProgramSearch(system, term::utf8ToCp437(c.key));
        ASSERT_EQ(lines.size(), program.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].first, c.numbers[i]);
            EXPECT_EQ(lines[i].first, program[i].first);
        }
        // Names as the list shows them: the program's line holds name and
        // city, cut to its length.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string shownLine = ResultLineText(program[i].second), name = lines[i].second;
            EXPECT_TRUE(shownLine.starts_with(name + ", ") || name.starts_with(shownLine)) << name;
        }
    }
}

// The lines are made on the threads that read the forms: they come out
// in file order, each once, however many read.
TEST(CliSearch, TheLinesComeInFileOrderOnSeveralThreads) {
    sys::FakeSystem system;
    system.putFile("/app/KUNDEN.DAT", FileOf(700));  // eleven pieces of the scan
    std::string expected;
    for (int n = 1; n <= 700; ++n)
        if (std::to_string(n)[0] == '7') expected += std::to_string(n) + "\tKunde " + std::to_string(n) + "\n";
    for (const int processors : {1, 2, 4}) {
        SCOPED_TRACE(testing::Message() << processors << " processors");
        system.setProcessors(processors);
        const Outcome searched = Capture([&](std::ostream& out, std::ostream& err) {
            return RunSearch(system, "/app/KUNDEN.DAT", "kunde 7", out, err);
        });
        EXPECT_EQ(searched.status, 0);
        EXPECT_EQ(searched.out, expected);
    }
}

TEST(CliSearch, NamesAreShownOnOneLine) {
    sys::FakeSystem system;
    system.putFile("/app/KUNDEN.DAT", FixtureFile());
    const Outcome searched = Capture(
        [&](std::ostream& out, std::ostream& err) { return RunSearch(system, "/app/KUNDEN.DAT", "Ende", out, err); });
    EXPECT_EQ(searched.out, "7\tTab○here♪◙und ☺ Ende\n");
    const Outcome umlaut = Capture(
        [&](std::ostream& out, std::ostream& err) { return RunSearch(system, "/app/KUNDEN.DAT", "Müll", out, err); });
    EXPECT_EQ(umlaut.out, "4\tMüller\n");
}

TEST(CliSearch, AReadFailureListsTheFormsBeforeIt) {
    sys::FakeSystem system;
    system.putFile("/app/KUNDEN.DAT", FileOf(300));
    // The scan reads 64 forms at a time: the second piece fails.
    system.addFailure({sys::Operation::Read, "/app/KUNDEN.DAT", sys::ioReadFault, 1, 1});
    const Outcome searched = Capture([&](std::ostream& out, std::ostream& err) {
        return RunSearch(system, "/app/KUNDEN.DAT", "Kunde 1", out, err);
    });
    EXPECT_EQ(searched.status, 2);
    EXPECT_EQ(Lines(searched.out).size(), 11u) << "1, 10..19";
    EXPECT_NE(searched.err.find("/app/KUNDEN.DAT kann nicht zu Ende gelesen werden"), std::string::npos)
        << searched.err;
}

TEST(CliSearch, ExitStatusesAndMessages) {
    sys::FakeSystem system;
    system.putFile("/app/KUNDEN.DAT", FixtureFile());
    struct Case {
        const char* path;
        const char* key;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"/app/KUNDEN.DAT", "Meier GmbH", 0, ""},
        {"/app/KUNDEN.DAT", "Meier AG", 1, ""},
        {"/app/KUNDEN.DAT", "", 2, "Kein Suchbegriff angegeben"},
        {"/app/KUNDEN.DAT", "Preis 5 €", 2, "Zeichen, die in einem Formular nicht stehen können"},
        {"/app/KUNDEN.DAT", "\xff\xfe", 2, "Zeichen, die in einem Formular nicht stehen können"},
        {"/app/FEHLT.DAT", "Meier", 2, "/app/FEHLT.DAT kann nicht gelesen werden: Datei nicht gefunden (Fehler 2)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const Outcome searched =
            Capture([&](std::ostream& out, std::ostream& err) { return RunSearch(system, c.path, c.key, out, err); });
        EXPECT_EQ(searched.status, c.status);
        EXPECT_NE(searched.err.find(c.message), std::string::npos) << searched.err;
        EXPECT_EQ(searched.err.empty(), c.message[0] == '\0');
        EXPECT_EQ(searched.out.empty(), c.status != 0);
    }
}

}  // namespace
}  // namespace cli_test
