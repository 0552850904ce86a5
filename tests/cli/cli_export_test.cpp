// --export=csv and --export=json on the fake system: the column names,
// every stored field exactly (full length, umlauts, quotes, commas, blanks
// at the end, a length byte beyond its field, control bytes), the IRQ
// lines, the notes, and what a damaged file gives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "platform/terminal/cp437_literal.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/cli/csvreader.h"
#include "quillbox/cli/formcolumns.h"
#include "tests/cli/cli_fixture.h"
#include "tests/cli/cli_full_form.h"
#include "tests/store/notes_files.h"

namespace cli_test {
namespace {

using Json = nlohmann::json;
using namespace term;

// Google Test builds a fresh fixture for each test, so a test may replace K.DAT or K.not without
// touching the next one. The start state is a form file of two records, the full form and then
// Form(2), with notes in /app under the same base name.
class Export : public ::testing::Test {
protected:
    Export() {
        // full_ has to be filled first, because the bytes of K.DAT are made from its record.
        full_ = MakeFullForm();
        system_.putFile("/d/K.DAT", form_bytes::RecordBytes(full_.record) + form_bytes::RecordBytes(Form(2)));
        // FORM_1 gives the first form a note, and FORM_9 belongs to no form in a file of two. The
        // exports must neither add a row for it nor give its text to form 2, whose note is
        // expected empty in the CSV and null in the JSON.
        system_.putFile("/app/K.not",
                        notes_test::NotesFileBytes({{"FORM_1", FullNote()}, {"FORM_9", "kein Formular"}}));
    }

    // Tests that keep the result in a local named run must call this->run, since the local hides
    // this method from its own initializer on.
    Outcome run(std::vector<std::string> words) { return RunWords(system_, std::move(words)); }

    // The CSV output as records of fields.
    static std::vector<std::vector<std::string>> Records(const std::string& csv) {
        // Built with the default delimiter, so this helper suits comma output. The semicolon
        // export is compared as raw text instead.
        cli::CsvReader reader(csv);
        std::vector<std::vector<std::string>> records;
        std::vector<std::string> fields;
        std::size_t line = 0;
        while (reader.next(fields, line) == cli::CsvReader::Result::Record) records.push_back(fields);
        // The loop above stops at the end of the text and at a quoting error alike. The empty
        // error text tells the two apart; on a failure the records read so far are still returned.
        EXPECT_EQ(reader.error(), "");
        return records;
    }

    sys::FakeSystem system_;
    // The record stored as form 1, together with the text expected for its fields, keyed by field
    // name.
    FullForm full_;
};

TEST_F(Export, TheCsvHeadersAreTheWindowsLabelsAndUnique) {
    const std::vector<cli::FormColumn> columns = cli::FormColumns();
    std::set<std::string> seen;
    // insert().second is false for a header already in the set, so a duplicate fails here and is
    // printed by name.
    for (const cli::FormColumn& column : columns) EXPECT_TRUE(seen.insert(column.header).second) << column.header;
    for (const char* header : {"Formular",
                               "Name/Firma",
                               "PLZ,Ort",
                               "Straße",
                               "Typ",
                               "Typ Nr",
                               "Anderes1",
                               "Anderes1 Nr",
                               "Gehäuse Bezeichnung",
                               "Gehäuse Seriennr.",
                               "Gehäuse Lieferant",
                               "Gehäuse Test",
                               "Speicher Lieferant",
                               "Floppy A Bezeichnung",
                               "Anderes1 Seriennr.",
                               "Datum",
                               "Sachbearbeiter",
                               "IRQ/Adressen 1",
                               "IRQ/Adressen 14",
                               "Notiz"})
        EXPECT_EQ(seen.count(header), 1u) << header;
    EXPECT_EQ(seen.count("Speicher Seriennr."), 0u) << "the memory row has no serial number";
    // Other tests reach the form number with front() and the note with back(), so these two
    // columns must stay at the ends.
    EXPECT_EQ(columns.front().header, "Formular");
    EXPECT_EQ(columns.back().header, "Notiz");
}

TEST_F(Export, CsvHoldsEveryStoredFieldExactly) {
    const Outcome run = this->run({"--export=csv", "/d/K.DAT"});
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\r\n"), std::string::npos);

    const auto records = Records(run.out);
    // One header record and two forms. This and the next size check are ASSERTs because the code
    // below indexes into the records.
    ASSERT_EQ(records.size(), 3u);
    const std::vector<cli::FormColumn> columns = cli::FormColumns();
    ASSERT_EQ(records[0].size(), columns.size());
    // Collects the columns of kind Field by field name and leaves out the other kinds. Comparing
    // the whole map with full_.expected then fails on a wrong text as well as on a field that is
    // missing or extra.
    std::map<std::string, std::string> first;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(records[0][i], columns[i].header);
        if (columns[i].kind == cli::ColumnKind::Field) first[std::string(columns[i].field->name)] = records[1][i];
    }
    EXPECT_EQ(first, full_.expected);
    EXPECT_EQ(records[1].front(), "1");
    EXPECT_EQ(records[2].front(), "2");
    // The IRQ lines whole, trailing blanks and all; the note with its line breaks.
    EXPECT_EQ(records[1][columns.size() - 15], "COM1 Maus                 4         3F8        ");
    EXPECT_EQ(records[1][columns.size() - 14], "");
    EXPECT_EQ(records[2][columns.size() - 12], "ISDN-Karte                5");
    EXPECT_EQ(records[1].back(), "Grüße, \"Herr\" Maß\r\nzweite Zeile\r\n\r\nEnde");
    EXPECT_EQ(records[2].back(), "");
}

TEST_F(Export, JsonHoldsEveryFieldByNameWithItsIrqListAndNote) {
    const Outcome run = this->run({"--export=json", "/d/K.DAT"});
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    // With exceptions off, malformed output gives a discarded value instead of a throw. is_array()
    // is then false and the ASSERT prints the output.
    const Json forms = Json::parse(run.out, nullptr, false);
    ASSERT_TRUE(forms.is_array()) << run.out;
    ASSERT_EQ(forms.size(), 2u);

    const Json& first = forms[0];
    EXPECT_EQ(first["Number"], 1);
    for (const auto& [name, text] : full_.expected) EXPECT_EQ(first[name], text) << name;
    ASSERT_EQ(first["IrqTable"].size(), kIrqLineCount);
    // The whole object is compared, so an additional key fails too, while the order of the keys
    // does not matter. Line keeps its trailing blanks; the parts cut from it have none, and a part
    // that is all blanks becomes an empty string.
    EXPECT_EQ(first["IrqTable"][0], Json({{"Line", "COM1 Maus                 4         3F8        "},
                                          {"Description", "COM1 Maus"},
                                          {"Irq", "4"},
                                          {"Dma", ""},
                                          {"IoAddress", "3F8"},
                                          {"BaseAddress", ""}}));
    // A line of 47 blanks is not the same as an empty line: Line keeps the blanks although
    // Description comes out empty.
    EXPECT_EQ(first["IrqTable"][2]["Line"], std::string(47, ' '));
    EXPECT_EQ(first["IrqTable"][2]["Description"], "");
    EXPECT_EQ(first["Note"], "Grüße, \"Herr\" Maß\r\nzweite Zeile\r\n\r\nEnde");

    EXPECT_EQ(forms[1]["Number"], 2);
    EXPECT_EQ(forms[1]["Name"], "Kunde 2");
    // JSON marks a form without a note with null, where the CSV has an empty value.
    EXPECT_TRUE(forms[1]["Note"].is_null());
    EXPECT_EQ(forms[1]["IrqTable"][3]["Description"], "ISDN-Karte");
    EXPECT_EQ(forms[1]["IrqTable"][3]["Irq"], "5");
}

TEST_F(Export, AnEmptyFileGivesTheHeaderOrAnEmptyArray) {
    system_.putFile("/d/LEER.DAT", "");
    EXPECT_EQ(run({"--export=json", "/d/LEER.DAT"}).out, "[]\n");
    const Outcome csv = run({"--export=csv", "/d/LEER.DAT"});
    EXPECT_EQ(csv.status, cli::kExitOk);
    // The header record alone.
    EXPECT_EQ(Records(csv.out).size(), 1u);
}

TEST_F(Export, DamageIsReportedAndTheReadablePartExported) {
    // A piece of a form at the end: left out, said, and the export stands.
    system_.putFile("/d/STUECK.DAT", FileOf(2) + "Rest");
    Outcome run = this->run({"--export=csv", "/d/STUECK.DAT"});
    EXPECT_EQ(run.status, cli::kExitOk);
    // The header and the two whole forms. The four bytes of "Rest" give no record, and the status
    // stays kExitOk although a message goes to the error output.
    EXPECT_EQ(Records(run.out).size(), 3u);
    EXPECT_NE(run.err.find("unvollständigen Formular (4 Byte)"), std::string::npos) << run.err;

    // A notes file that does not read whole: the forms all the same, status 2.
    system_.putFile("/app/K.not", "FBPR kaputt");
    run = this->run({"--export=json", "/d/K.DAT"});
    EXPECT_EQ(run.status, cli::kExitUsage);
    EXPECT_NE(run.err.find("Die Notizdatei /app/K.not ist beschädigt"), std::string::npos) << run.err;
    const Json forms = Json::parse(run.out, nullptr, false);
    ASSERT_TRUE(forms.is_array());
    EXPECT_EQ(forms.size(), 2u);
    // Form 1 had a note in the fixture's file. With the damaged one the note is null, and the
    // message above tells the user why.
    EXPECT_TRUE(forms[0]["Note"].is_null());

    // A read failure part way: what was read, then the message.
    system_.addFailure({sys::Operation::Read, "/d/K.DAT", sys::ioReadFault});
    run = this->run({"--export=csv", "/d/K.DAT"});
    EXPECT_EQ(run.status, cli::kExitUsage);
    // The damaged notes file is still in place at this point, so the message, and not the status
    // alone, is what ties this run to the read failure.
    EXPECT_NE(run.err.find("Formular 1 von /d/K.DAT kann nicht gelesen werden"), std::string::npos) << run.err;
}

TEST_F(Export, ReadingChangesNoFile) {
    system_.putFile("/d/qb000001.$$$", "a leftover another program left");
    // Taken after the setup and before the first run, so the comparison covers both export
    // formats.
    const auto before = system_.fileBytes("/d/K.DAT");
    const auto notesBefore = system_.fileBytes("/app/K.not");
    run({"--export=csv", "/d/K.DAT"});
    run({"--export=json", "/d/K.DAT"});
    EXPECT_EQ(system_.fileBytes("/d/K.DAT"), before);
    EXPECT_EQ(system_.fileBytes("/app/K.not"), notesBefore);
    EXPECT_TRUE(system_.fileBytes("/d/qb000001.$$$").has_value()) << "no leftovers swept";
}

}  // namespace
}  // namespace cli_test

namespace cli_test {
namespace {

// The JSON export writes each form itself; the bytes must be those a JSON
// library writes for the same values (what the export wrote before it
// wrote them itself): every object read and written again by the library
// gives its line back, for the full form, a note of every control byte,
// and the blank IRQ lines.
TEST_F(Export, JsonIsByteForByteWhatTheLibraryWrites) {
    // Bytes 1 to 31, then the backslash, the quote, the slash, 0x7F and 0xFF: characters JSON must
    // escape next to some it may leave as they are.
    std::string every;
    for (int b = 1; b < 32; ++b) every += static_cast<char>(b);
    every += "\\\"/\x7F\xFF";
    system_.putFile("/app/K.not", notes_test::NotesFileBytes({{"FORM_1", FullNote()}, {"FORM_2", every}}));
    const Outcome run = this->run({"--export=json", "/d/K.DAT"});
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    ASSERT_TRUE(run.out.starts_with("[\n") && run.out.ends_with("\n]\n")) << run.out.substr(0, 80);
    // Cuts the two bytes "[\n" at the front and the three bytes "\n]\n" at the end, hence size -
    // 5. What remains is one object per line, joined by ",\n".
    const std::string body = run.out.substr(2, run.out.size() - 5);
    std::size_t lines = 0;
    // Splitting at line feeds works because a line feed inside a note is written as an escape. The
    // last line ends at body.size(), which sets start one past it and ends the loop; lines then
    // holds the number of objects.
    for (std::size_t start = 0; start <= body.size(); ++lines) {
        std::size_t end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        std::string line = body.substr(start, end - start);
        // A comma follows each object but the last, and it has to go before the line can be parsed
        // alone.
        if (end != body.size()) {
            ASSERT_EQ(line.back(), ',');
            line.pop_back();
        }
        // ordered_json keeps the members in the order read. The plain json type sorts them by key,
        // so its dump could differ from the line for that reason alone.
        const nlohmann::ordered_json object = nlohmann::ordered_json::parse(line);
        // Indent -1 writes the compact form on one line, false leaves characters beyond ASCII as
        // UTF-8, and strict throws on invalid UTF-8 instead of replacing it.
        EXPECT_EQ(object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict), line);
        start = end + 1;
    }
    EXPECT_EQ(lines, 2u);
    EXPECT_NE(run.out.find(R"("Note":"\u0001\u0002\u0003\u0004\u0005\u0006\u0007\b\t\n\u000b\f\r)"), std::string::npos);
    EXPECT_NE(run.out.find(R"(\"Herr\")"), std::string::npos);
}

TEST_F(Export, FormsSelectsTheFormsOfEveryExport) {
    system_.putFile("/d/V.DAT", FileOf(9));
    // The forms come in the order asked for, not in file order: 7, then 2 and 3, which makes four
    // records with the header.
    const Outcome csv = run({"--export=csv", "--forms=7,2-3", "/d/V.DAT"});
    ASSERT_EQ(csv.status, cli::kExitOk) << csv.err;
    const auto records = Records(csv.out);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[1][0], "7");
    EXPECT_EQ(records[1][1], "Kunde 7");
    EXPECT_EQ(records[2][0], "2");
    EXPECT_EQ(records[3][0], "3");

    const Json json = Json::parse(run({"--export=json", "--forms=9", "/d/V.DAT"}).out);
    ASSERT_EQ(json.size(), 1u);
    EXPECT_EQ(json[0]["Number"], 9);
    EXPECT_EQ(json[0]["Name"], "Kunde 9");

    // The notes go with their forms' numbers.
    const Outcome noted = run({"--export=csv", "--forms=1", "/d/K.DAT"});
    EXPECT_EQ(Records(noted.out)[1].back(), "Grüße, \"Herr\" Maß\r\nzweite Zeile\r\n\r\nEnde");

    // Forms 3 to 9 exist, yet one number past the end refuses the whole request: the output is
    // empty, without even a header.
    const Outcome beyond = run({"--export=csv", "--forms=3-10", "/d/V.DAT"});
    EXPECT_EQ(beyond.status, cli::kExitUsage);
    EXPECT_EQ(beyond.out, "");
    EXPECT_NE(beyond.err.find("Ein Formular 10 gibt es nicht: /d/V.DAT enthält die Formulare 1 bis 9."),
              std::string::npos)
        << beyond.err;
}

TEST_F(Export, ASemicolonCsvWithItsMarkForAGermanSpreadsheet) {
    FormRecord odd = Form(1);
    // The name holds both a semicolon and a comma, so it needs quotes under either delimiter,
    // while its neighbours need none.
    odd.CustomerPart.Name.set("Meier; Söhne, GmbH"_cp437);
    odd.CustomerPart.Street.set("Weg 1");
    system_.putFile("/d/S.DAT", form_bytes::RecordBytes(odd));
    const Outcome plain = run({"--export=csv", "/d/S.DAT"});
    const Outcome german = run({"--export=csv", "--delimiter=;", "--bom", "/d/S.DAT"});
    ASSERT_EQ(german.status, cli::kExitOk) << german.err;
    // The mark is a literal of its own because a hex escape takes all the hex digits that follow:
    // the F of "Formular" would become part of \xBF. PLZ,Ort stands without quotes here, since a
    // comma is an ordinary character once the delimiter is a semicolon.
    ASSERT_TRUE(
        german.out.starts_with("\xEF\xBB\xBF"
                               "Formular;Name/Firma;PLZ,Ort;Straße;"))
        << german.out.substr(0, 60);
    EXPECT_NE(german.out.find("\r\n1;\"Meier; Söhne, GmbH\";12345 Musterstadt;Weg 1;"), std::string::npos)
        << "only the value with a ';' in quotes";
    EXPECT_NE(plain.out.find("\r\n1,\"Meier; Söhne, GmbH\",12345 Musterstadt,Weg 1,"), std::string::npos);
    EXPECT_FALSE(plain.out.starts_with("\xEF")) << "the plain CSV stays as it was";
    // Naming the default delimiter gives the same bytes as leaving the option out.
    EXPECT_EQ(run({"--export=csv", "--delimiter=,", "/d/S.DAT"}).out, plain.out);
}

TEST_F(Export, OutputWritesTheFileOnlyWhenTheExportSucceeds) {
    system_.putFile("/d/out.csv", "alt");
    // The same export to standard output is the reference for the file's bytes, here and after
    // both failures below.
    const Outcome toStdout = run({"--export=csv", "/d/K.DAT"});
    const Outcome toFile = run({"--export=csv", "--output=/d/out.csv", "/d/K.DAT"});
    EXPECT_EQ(toFile.status, cli::kExitOk) << toFile.err;
    EXPECT_EQ(toFile.out, "");
    EXPECT_EQ(system_.fileBytes("/d/out.csv"), toStdout.out);

    const Outcome missing = run({"--export=json", "--output=/d/out.csv", "/d/FEHLT.DAT"});
    EXPECT_EQ(missing.status, cli::kExitUsage);
    EXPECT_NE(missing.err.find("Die Ausgabedatei /d/out.csv ist nicht geschrieben worden."), std::string::npos);
    // The file still holds the CSV of the run before, so a failed export neither empties nor
    // removes an existing output file.
    EXPECT_EQ(system_.fileBytes("/d/out.csv"), toStdout.out);

    // A full disk part way: the old file stays, the failure is said.
    system_.addFailure({sys::Operation::Write, "/d", sys::ioDiskFull, 1, 0, 100});
    const Outcome full = run({"--export=json", "--output=/d/out.csv", "/d/K.DAT"});
    EXPECT_EQ(full.status, cli::kExitUsage);
    EXPECT_NE(full.err.find("Die Ausgabedatei /d/out.csv kann nicht geschrieben werden"), std::string::npos)
        << full.err;
    EXPECT_EQ(system_.fileBytes("/d/out.csv"), toStdout.out);
    std::vector<sys::DirEntry> entries;
    // An ASSERT, because after a failed listing the loop below could run over no entries and check
    // nothing.
    ASSERT_EQ(system_.listDirectory("/d", entries), sys::ioOk);
    for (const sys::DirEntry& entry : entries)
        EXPECT_FALSE(sys::isTemporaryName(entry.name)) << "a temporary file left behind: " << entry.name;
}

// A program that deleted form 1 and ended between renaming the new form
// file into place and renaming the renumbered notes left them staged. The
// export shows them as the program would after putting them in place, and
// changes nothing.
TEST_F(Export, TheStagedNotesOfAnUnfinishedDeletionAreRead) {
    system_.putFile("/d/K.DAT", FileOf(2));  // form 1 deleted: the forms that were 2 and 3
    system_.putFile("/app/K.not",
                    notes_test::NotesFileBytes({{"FORM_1", "alt 1"}, {"FORM_2", "alt 2"}, {"FORM_3", "alt 3"}}));
    sys::FileIdentity id;
    // The identity must be read after K.DAT has been replaced, because the staged name is built
    // from the inode and size of the form file as it now is.
    ASSERT_EQ(system_.identity("/d/K.DAT", id), sys::ioOk);
    const std::string staged = "/app/" + sys::StagedName("/app/K.not", id.inode, 2 * kFormRecordSize);
    // The same size but another inode, so this name does not belong to the present K.DAT. Its text
    // "fremd" must not show up, even once the matching file is gone.
    const std::string stale = "/app/" + sys::StagedName("/app/K.not", id.inode + 1, 2 * kFormRecordSize);
    // The notes as renumbered after the deletion: what was FORM_2 is now FORM_1, and FORM_3 is
    // FORM_2.
    system_.putFile(staged, notes_test::NotesFileBytes({{"FORM_1", "alt 2"}, {"FORM_2", "alt 3"}}));
    system_.putFile(stale, notes_test::NotesFileBytes({{"FORM_1", "fremd"}}));
    const auto notesBefore = system_.fileBytes("/app/K.not");

    const Json json = Json::parse(run({"--export=json", "/d/K.DAT"}).out);
    ASSERT_EQ(json.size(), 2u);
    // The old K.not would give "alt 1" here, the note of the deleted form.
    EXPECT_EQ(json[0]["Note"], "alt 2");
    EXPECT_EQ(json[1]["Note"], "alt 3");
    EXPECT_EQ(system_.fileBytes("/app/K.not"), notesBefore);
    EXPECT_TRUE(system_.exists(staged));
    EXPECT_TRUE(system_.exists(stale));

    // Without staged notes for the file as it is, the notes file holds.
    EXPECT_EQ(system_.erase(staged), sys::ioOk);
    EXPECT_EQ(Json::parse(run({"--export=json", "/d/K.DAT"}).out)[0]["Note"], "alt 1");
}

}  // namespace
}  // namespace cli_test
