// --export=csv and --export=json on the fake system: the column names,
// every stored field exactly (full length, umlauts, quotes, commas, blanks
// at the end, a length byte beyond its field, control bytes), the IRQ
// lines, the notes, and what a damaged file gives.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "quillbox/cli/commandline.h"
#include "quillbox/cli/csvreader.h"
#include "quillbox/cli/formcolumns.h"
#include "tests/cli/cli_fixture.h"
#include "tests/cli/cli_full_form.h"
#include "tests/editing/notes_files.h"

namespace cli_test {
namespace {

using Json = nlohmann::json;

class Export : public ::testing::Test {
protected:
    Export() {
        full_ = MakeFullForm();
        system_.putFile("/d/K.DAT", form_bytes::RecordBytes(full_.record) + form_bytes::RecordBytes(Form(2)));
        system_.putFile("/app/K.not",
                        notes_test::NotesFileBytes({{"FORM_1", FullNote()}, {"FORM_9", "kein Formular"}}));
    }

    Outcome run(std::vector<std::string> words) { return RunWords(system_, std::move(words)); }

    // The CSV output as records of fields.
    static std::vector<std::vector<std::string>> Records(const std::string& csv) {
        cli::CsvReader reader(csv);
        std::vector<std::vector<std::string>> records;
        std::vector<std::string> fields;
        std::size_t line = 0;
        while (reader.next(fields, line) == cli::CsvReader::Result::Record) records.push_back(fields);
        EXPECT_EQ(reader.error(), "");
        return records;
    }

    sys::FakeSystem system_;
    FullForm full_;
};

TEST_F(Export, TheCsvHeadersAreTheWindowsLabelsAndUnique) {
    const std::vector<cli::FormColumn> columns = cli::FormColumns();
    std::set<std::string> seen;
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
    EXPECT_EQ(columns.front().header, "Formular");
    EXPECT_EQ(columns.back().header, "Notiz");
}

TEST_F(Export, CsvHoldsEveryStoredFieldExactly) {
    const Outcome run = this->run({"--export=csv", "/d/K.DAT"});
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\r\n"), std::string::npos);

    const auto records = Records(run.out);
    ASSERT_EQ(records.size(), 3u);
    const std::vector<cli::FormColumn> columns = cli::FormColumns();
    ASSERT_EQ(records[0].size(), columns.size());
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
    const Json forms = Json::parse(run.out, nullptr, false);
    ASSERT_TRUE(forms.is_array()) << run.out;
    ASSERT_EQ(forms.size(), 2u);

    const Json& first = forms[0];
    EXPECT_EQ(first["Number"], 1);
    for (const auto& [name, text] : full_.expected) EXPECT_EQ(first[name], text) << name;
    ASSERT_EQ(first["IrqTable"].size(), kIrqLineCount);
    EXPECT_EQ(first["IrqTable"][0], Json({{"Line", "COM1 Maus                 4         3F8        "},
                                          {"Description", "COM1 Maus"},
                                          {"Irq", "4"},
                                          {"Dma", ""},
                                          {"IoAddress", "3F8"},
                                          {"BaseAddress", ""}}));
    EXPECT_EQ(first["IrqTable"][2]["Line"], std::string(47, ' '));
    EXPECT_EQ(first["IrqTable"][2]["Description"], "");
    EXPECT_EQ(first["Note"], "Grüße, \"Herr\" Maß\r\nzweite Zeile\r\n\r\nEnde");

    EXPECT_EQ(forms[1]["Number"], 2);
    EXPECT_EQ(forms[1]["Name"], "Kunde 2");
    EXPECT_TRUE(forms[1]["Note"].is_null());
    EXPECT_EQ(forms[1]["IrqTable"][3]["Description"], "ISDN-Karte");
    EXPECT_EQ(forms[1]["IrqTable"][3]["Irq"], "5");
}

TEST_F(Export, AnEmptyFileGivesTheHeaderOrAnEmptyArray) {
    system_.putFile("/d/LEER.DAT", "");
    EXPECT_EQ(run({"--export=json", "/d/LEER.DAT"}).out, "[]\n");
    const Outcome csv = run({"--export=csv", "/d/LEER.DAT"});
    EXPECT_EQ(csv.status, cli::kExitOk);
    EXPECT_EQ(Records(csv.out).size(), 1u);
}

TEST_F(Export, DamageIsReportedAndTheReadablePartExported) {
    // A piece of a form at the end: left out, said, and the export stands.
    system_.putFile("/d/STUECK.DAT", FileOf(2) + "Rest");
    Outcome run = this->run({"--export=csv", "/d/STUECK.DAT"});
    EXPECT_EQ(run.status, cli::kExitOk);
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
    EXPECT_TRUE(forms[0]["Note"].is_null());

    // A read failure part way: what was read, then the message.
    system_.addFailure({sys::Operation::Read, "/d/K.DAT", sys::ioReadFault});
    run = this->run({"--export=csv", "/d/K.DAT"});
    EXPECT_EQ(run.status, cli::kExitUsage);
    EXPECT_NE(run.err.find("Formular 1 von /d/K.DAT kann nicht gelesen werden"), std::string::npos) << run.err;
}

TEST_F(Export, ReadingChangesNoFile) {
    system_.putFile("/d/qb000001.$$$", "a leftover another program left");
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
