// --import=csv on the fake system: a new form file and notes file from an
// exported CSV (which exports back to the same CSV but for what the form
// window would not take), every value typed in as the form window takes it
// with each change reported, and the refusals: existing files, rows that
// do not fit the header, text that changes its character set.
#include <gtest/gtest.h>

#include "quillbox/cli/commandline.h"
#include "quillbox/cli/csvforms.h"
#include "quillbox/cli/formcolumns.h"
#include "tests/cli/cli_fixture.h"
#include "tests/cli/cli_full_form.h"
#include "tests/store/notes_files.h"

namespace cli_test {
namespace {

class Import : public ::testing::Test {
protected:
    Outcome run(std::vector<std::string> words) { return RunWords(system_, std::move(words)); }

    // A CSV file of the export's header and one row of `values` by header
    // (the others empty).
    static std::string CsvWith(const std::map<std::string, std::string>& values) {
        std::string header, row;
        for (const cli::FormColumn& column : cli::FormColumns()) {
            header += (header.empty() ? "" : ",") + ("\"" + column.header + "\"");
            const auto value = values.find(column.header);
            row += (row.empty() ? "" : ",") + ("\"" + (value == values.end() ? "" : value->second) + "\"");
        }
        return header + "\r\n" + row + "\r\n";
    }

    FormRecord storedForm(const std::string& path, std::size_t number) {
        const std::string bytes = system_.fileBytes(path).value_or("");
        FormRecord record{};
        EXPECT_GE(bytes.size(), number * sizeof record);
        if (bytes.size() >= number * sizeof record)
            std::memcpy(&record, bytes.data() + (number - 1) * sizeof record, sizeof record);
        return record;
    }

    sys::FakeSystem system_;
};

TEST_F(Import, AnExportReadsBackIntoTheSameFormsAndNotes) {
    FullForm full = MakeFullForm();
    full.record.ComponentPart.Date.set("29.02.1996");  // a date the date line takes, at its full length
    system_.putFile("/d/K.DAT", form_bytes::RecordBytes(full.record) + FileOf(2));
    system_.putFile("/app/K.not", notes_test::NotesFileBytes({{"FORM_1", FullNote()}, {"FORM_3", "dritte"}}));
    const Outcome exported = run({"--export=csv", "/d/K.DAT"});
    ASSERT_EQ(exported.status, cli::kExitOk);
    system_.putFile("/d/k.csv", exported.out);

    const Outcome imported = run({"--import=csv", "/d/k.csv", "/d/NEU.DAT"});
    ASSERT_EQ(imported.status, cli::kExitOk) << imported.err;
    EXPECT_EQ(imported.out, "");
    // Two things come back otherwise, as typing gives them: the zero byte of
    // the telephone number is dropped and named, and the empty IRQ line is
    // an unused one of 47 blanks.
    EXPECT_EQ(imported.err,
              "quillbox: /d/k.csv: Zeile 2 (Formular 1), Spalte \"Tel\": 1 Steuerzeichen entfallen (Nullbyte); ein "
              "Feld nimmt keine auf.\n"
              "quillbox: 3 Formulare in /d/NEU.DAT angelegt, 2 Notizen in /d/NEU.not.\n");
    std::string expected = exported.out;
    const std::string phone("Tel☺♪\0", 10), irq = "COM1 Maus                 4         3F8        ,";
    ASSERT_NE(expected.find(phone), std::string::npos);
    expected.replace(expected.find(phone), phone.size(), "Tel☺♪");
    ASSERT_NE(expected.find(irq + ","), std::string::npos);
    expected.insert(expected.find(irq + ",") + irq.size(), std::string(47, ' '));
    EXPECT_EQ(run({"--export=csv", "/d/NEU.DAT"}).out, expected);
    EXPECT_EQ(notes_test::NotesIn(system_.fileBytes("/d/NEU.not").value_or("")),
              (notes_test::Notes{{"FORM_1", FullNote()}, {"FORM_3", "dritte"}}));

    // The stored texts are the old ones; a length byte beyond its field was
    // read as the whole field and is stored as that.
    const FormRecord first = storedForm("/d/NEU.DAT", 1);
    full.record.CustomerPart.Phone.set("Tel\x01\x0D");
    for (const FormPartId part : kFormParts)
        for (const FormField& field : FieldsOf(part))
            EXPECT_EQ(part == FormPartId::Customer ? FieldText(first.CustomerPart, field)
                                                   : FieldText(first.ComponentPart, field),
                      part == FormPartId::Customer ? FieldText(full.record.CustomerPart, field)
                                                   : FieldText(full.record.ComponentPart, field))
                << field.name;
    EXPECT_EQ(first.CustomerPart.Name.length, 63);
    EXPECT_EQ(storedForm("/d/NEU.DAT", 3).IrqTable[3].view(), "ISDN-Karte                5");
    EXPECT_EQ(system_.fileBytes("/d/NEU.DAT")->size(), 3 * kFormRecordSize);
}

TEST_F(Import, ValuesAreTypedInAndEveryChangeIsReported) {
    const std::string longName(70, 'N');
    std::string longNote;
    for (int i = 0; i < 300; ++i) longNote += "x\n";  // each line break takes two bytes: 900 in all
    system_.putFile("/d/k.csv", CsvWith({{"Name/Firma", longName},
                                         {"Fax", "0 € 1"},
                                         {"Tel", "µ und β"},
                                         {"Straße", "eins\nzwei"},
                                         {"Datum", "1.2.1993"},
                                         {"Notiz", longNote}}));
    const Outcome run = this->run({"--import=csv", "/d/k.csv", "/d/NEU.DAT"});
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    const std::string where = "quillbox: /d/k.csv: Zeile 2 (Formular 1), Spalte ";
    for (const std::string& line : {
             where + "\"Name/Firma\": auf 63 Zeichen gekürzt (waren 70).",
             where + "\"Fax\": Zeichen ohne Entsprechung in Codepage 437 entfallen: \"€\".",
             where + "\"Tel\": ersetzt: \"β→ß\".",
             where + "\"Straße\": 1 Steuerzeichen entfallen (Zeilenumbruch); ein Feld nimmt keine auf.",
             where + "\"Notiz\": auf 512 Bytes gekürzt (waren 900).",
         })
        EXPECT_NE(run.err.find(line + "\n"), std::string::npos) << line << "\n" << run.err;

    const FormRecord form = storedForm("/d/NEU.DAT", 1);
    EXPECT_EQ(form.CustomerPart.Name.view(), std::string(63, 'N'));
    EXPECT_EQ(form.CustomerPart.Fax.view(), "0  1");
    EXPECT_EQ(form.CustomerPart.Phone.view(), term::utf8ToCp437("µ und ß"));
    EXPECT_EQ(form.CustomerPart.Street.view(), "einszwei");
    EXPECT_EQ(form.ComponentPart.Date.view(), "1.2.1993");
    const notes_test::Notes notes = notes_test::NotesIn(system_.fileBytes("/d/NEU.not").value_or(""));
    ASSERT_EQ(notes.count("FORM_1"), 1u);
    std::string kept;
    for (int i = 0; i < 256; ++i) kept += "x\r\n";
    kept.resize(511);  // the last line break no longer fits and is left out whole
    EXPECT_EQ(notes.at("FORM_1"), kept);
}

TEST_F(Import, TheNumberColumnIsOptionalAndNeverRenumbers) {
    std::string csv = CsvWith({{"Formular", "7"}, {"Name/Firma", "Sieben"}});
    csv.erase(0, csv.find(',') + 1);  // without the number column: header ...
    const std::size_t row = csv.find("\r\n") + 2;
    csv.erase(row, csv.find(',', row) + 1 - row);  // ... and row
    system_.putFile("/d/ohne.csv", csv);
    EXPECT_EQ(run({"--import=csv", "/d/ohne.csv", "/d/A.DAT"}).status, cli::kExitOk);
    EXPECT_EQ(storedForm("/d/A.DAT", 1).CustomerPart.Name.view(), "Sieben");

    system_.putFile("/d/sieben.csv", CsvWith({{"Formular", "7"}, {"Name/Firma", "Sieben"}}));
    const Outcome run = this->run({"--import=csv", "/d/sieben.csv", "/d/B.DAT"});
    EXPECT_EQ(run.status, cli::kExitOk);
    EXPECT_NE(run.err.find("in der Reihenfolge der Zeilen nummeriert"), std::string::npos) << run.err;
    EXPECT_EQ(system_.fileBytes("/d/B.DAT")->size(), kFormRecordSize);
}

TEST_F(Import, NothingIsMadeOfACsvThatDoesNotFit) {
    const std::string good = CsvWith({{"Name/Firma", "A"}});
    std::string wide = "Firma";
    for (std::size_t i = 0; i < cli::kMostColumns; ++i) wide += ",Spalte " + std::to_string(i);
    struct Case {
        const char* name;
        std::string csv;
        const char* message;
    };
    const Case cases[] = {
        {"too few values", good + "x,y\r\n", "Zeile 3 hat 2 Werte, die Kopfzeile 86 Spalten (Trennzeichen Komma (,))."},
        {"too many values", "Firma;Ort\nA;B;C\n",
         "Zeile 2 hat 3 Werte, die Kopfzeile 2 Spalten (Trennzeichen Semikolon (;))."},
        {"empty", "", "Die CSV-Datei ist leer"},
        {"UTF-8, then Latin-1", good + "M\xFCller\r\n", "nicht in UTF-8 geschrieben (Zeile 3), vorher aber schon"},
        {"wider than any list", wide + "\nA\n",
         "Die Kopfzeile hat 1025 Spalten; mehr als 1024 nimmt der Import nicht."},
        {"open quote", good + "\"offen\r\n", "Zeile 3: Das Anführungszeichen am Anfang"},
    };
    for (const Case& c : cases) {
        system_.putFile("/d/k.csv", c.csv);
        const Outcome run = this->run({"--import=csv", "/d/k.csv", "/d/NEU.DAT"});
        EXPECT_EQ(run.status, cli::kExitUsage) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find("Es wurde nichts angelegt."), std::string::npos) << c.name;
        EXPECT_FALSE(system_.exists("/d/NEU.DAT")) << c.name;
    }
}

TEST_F(Import, AByteOrderMarkAndABlankLastLineAreNoHarm) {
    system_.putFile("/d/k.csv", "\xEF\xBB\xBF" + CsvWith({{"Name/Firma", "A"}}) + "\r\n");
    EXPECT_EQ(run({"--import=csv", "/d/k.csv", "/d/NEU.DAT"}).status, cli::kExitOk);
    EXPECT_EQ(system_.fileBytes("/d/NEU.DAT")->size(), kFormRecordSize);
    EXPECT_FALSE(system_.exists("/d/NEU.not")) << "no notes, no notes file";
}

TEST_F(Import, NeverOverAnExistingFile) {
    system_.putFile("/d/k.csv", CsvWith({{"Name/Firma", "A"}, {"Notiz", "neu"}}));
    system_.putFile("/d/DA.DAT", "old");
    Outcome run = this->run({"--import=csv", "/d/k.csv", "/d/DA.DAT"});
    EXPECT_EQ(run.status, cli::kExitUsage);
    EXPECT_NE(run.err.find("Die Formulardatei /d/DA.DAT gibt es schon"), std::string::npos) << run.err;
    EXPECT_EQ(system_.fileBytes("/d/DA.DAT"), "old");

    // A notes file the new form file would have: beside it, or one that DOS
    // left beside the program for every form file of the name.
    for (const char* notes : {"/e/GETEILT.not", "/app/GETEILT.NOT"}) {
        SCOPED_TRACE(notes);
        system_.putFile(notes, "notes of another GETEILT.DAT");
        run = this->run({"--import=csv", "/d/k.csv", "/e/GETEILT.DAT"});
        EXPECT_EQ(run.status, cli::kExitUsage);
        EXPECT_NE(run.err.find(std::string("Die Notizdatei ") + notes), std::string::npos) << run.err;
        EXPECT_FALSE(system_.exists("/e/GETEILT.DAT"));
        EXPECT_EQ(system_.fileBytes(notes), "notes of another GETEILT.DAT");
        EXPECT_EQ(system_.erase(notes), sys::ioOk);
    }
    EXPECT_EQ(this->run({"--import=csv", "/d/k.csv", "/e/GETEILT.DAT"}).status, cli::kExitOk);
    EXPECT_EQ(notes_test::NotesIn(system_.fileBytes("/e/GETEILT.not").value_or("")),
              (notes_test::Notes{{"FORM_1", "neu"}}));

    EXPECT_EQ(this->run({"--import=csv", "/d/fehlt.csv", "/d/X.DAT"}).status, cli::kExitUsage);
    EXPECT_FALSE(system_.exists("/d/X.DAT"));
}

TEST_F(Import, AFailedStepLeavesNeitherFile) {
    system_.putFile("/d/k.csv", CsvWith({{"Name/Firma", "A"}, {"Notiz", "neu"}}));
    // The form file's rename fails after the notes took their name: they go again.
    system_.addFailure({sys::Operation::Rename, "/d/NEU.DAT", sys::ioAccessDenied});
    const Outcome run = this->run({"--import=csv", "/d/k.csv", "/d/NEU.DAT"});
    EXPECT_EQ(run.status, cli::kExitUsage);
    EXPECT_NE(run.err.find("Die Formulardatei /d/NEU.DAT kann nicht angelegt werden: Dateizugriff verweigert! Datei "
                           "schreibgeschützt? (Fehler 5)"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(system_.exists("/d/NEU.DAT"));
    EXPECT_FALSE(system_.exists("/d/NEU.not"));

    // A full disk while writing the forms.
    system_.setFreeSpace("/", 1000, 1u << 30);
    EXPECT_EQ(this->run({"--import=csv", "/d/k.csv", "/d/NEU.DAT"}).status, cli::kExitUsage);
    EXPECT_FALSE(system_.exists("/d/NEU.DAT"));
    EXPECT_FALSE(system_.exists("/d/NEU.not"));
}

// A CSV file larger than one read (64 KiB): a character cut by the end of
// the first read, and the faults in the order a file read whole shows
// them (one that does not read, then one that is no UTF-8, then the CSV's
// own), with nothing made.
TEST_F(Import, AFileLargerThanAReadKeepsItsCharactersAndTheOrderOfItsFaults) {
    const std::string blank = CsvWith({});
    const std::string header = blank.substr(0, blank.find("\r\n") + 2);
    const auto row = [&](const std::map<std::string, std::string>& values) {
        return CsvWith(values).substr(header.size());
    };
    constexpr std::size_t kRead = 1 << 16;
    std::string csv = header;
    std::size_t forms = 0;
    const std::string last = row({{"Notiz", "@"}});
    const std::size_t noteAt = last.find('@');
    while (csv.size() + noteAt + 300 < kRead) csv += row({{"Name/Firma", "Kunde " + std::to_string(++forms)}});
    // The note's "ä" (two bytes) begins on the last byte of the first read.
    const std::string filler(kRead - 1 - csv.size() - noteAt, 'x');
    const std::string before = csv, after = "\"\r\n";
    const std::string lastStart = last.substr(0, noteAt);
    const std::size_t lastLine = forms + 2;

    system_.putFile("/d/big.csv", before + lastStart + filler + "ä" + after);
    Outcome run = this->run({"--import=csv", "/d/big.csv", "/d/NEU.DAT"});
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    EXPECT_EQ(system_.fileBytes("/d/NEU.DAT")->size(), (forms + 1) * kFormRecordSize);
    EXPECT_EQ(notes_test::NotesIn(system_.fileBytes("/d/NEU.not").value_or("")),
              (notes_test::Notes{{"FORM_" + std::to_string(forms + 1), filler + "\x84"}}));

    const std::string latin1 = before + lastStart + filler + "\xE4" + after;
    std::string tooFewValues = latin1;
    tooFewValues.insert(header.size(), "x,y\r\n");  // line 2
    const std::string wholeLatin1 = "nicht in UTF-8 geschrieben (Zeile " + std::to_string(lastLine) + ")";
    struct Case {
        const char* what;
        std::string csv;
        std::optional<sys::FailureRule> failure;
        std::string message;
    };
    const Case cases[] = {
        {"no UTF-8 past the first read", latin1, std::nullopt, wholeLatin1},
        {"no UTF-8 told before a CSV fault in front of it", tooFewValues, std::nullopt,
         "nicht in UTF-8 geschrieben (Zeile " + std::to_string(lastLine + 1) + ")"},
        {"a CSV fault alone", before + "x,y\r\n" + lastStart + filler + "ä" + after, std::nullopt,
         "Zeile " + std::to_string(lastLine) + " hat 2 Werte"},
        {"the second read fails", tooFewValues,
         sys::FailureRule{sys::Operation::Read, "/d/big.csv", sys::ioReadFault, 1, 1},
         "Die CSV-Datei /d/big.csv kann nicht gelesen werden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (void)system_.erase("/d/NEU.DAT");  // there may be none
        (void)system_.erase("/d/NEU.not");  // there may be none
        system_.putFile("/d/big.csv", c.csv);
        if (c.failure) system_.addFailure(*c.failure);
        run = this->run({"--import=csv", "/d/big.csv", "/d/NEU.DAT"});
        EXPECT_EQ(run.status, cli::kExitUsage);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Zeile 2 hat"), std::string::npos) << "the fault a whole read finds first is told";
        EXPECT_FALSE(system_.exists("/d/NEU.DAT"));
        EXPECT_FALSE(system_.exists("/d/NEU.not"));
        std::vector<sys::DirEntry> entries;
        EXPECT_EQ(system_.listDirectory("/d", entries), sys::ioOk);
        for (const sys::DirEntry& entry : entries)
            EXPECT_TRUE(entry.name == "." || entry.name == ".." || entry.name == "big.csv") << entry.name << " left";
    }
}

TEST(CliExitStatus, ExportAndImport) {
    sys::FakeSystem system;
    system.putFile("/d/K.DAT", FileOf(2));
    system.putDirectory("/d/ORDNER");
    struct Case {
        std::vector<std::string> words;
        int status;
    };
    const Case cases[] = {
        {{"--export=csv", "/d/K.DAT"}, 0},
        {{"--export=json", "/d/K.DAT"}, 0},
        {{"--export=csv", "/d/FEHLT.DAT"}, 2},
        {{"--export=json", "/d/ORDNER"}, 2},
        {{"--export=xml", "/d/K.DAT"}, 2},
        {{"--export=csv"}, 2},
        {{"--import=csv", "/d/FEHLT.csv", "/d/NEU.DAT"}, 2},
        {{"--import=csv", "/d/K.DAT", "/d/NEU.DAT"}, 2},  // a form file is no CSV
        {{"--import=csv", "/d/k.csv", "/d/K.DAT"}, 2},    // never over a file
        {{"--help"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.front() + " " + c.words.back());
        const Outcome run = RunWords(system, c.words);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.status == 2) {
            EXPECT_NE(run.err, "");
        }
    }
}

}  // namespace
}  // namespace cli_test
