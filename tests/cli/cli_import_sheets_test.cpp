// --import=csv of what spreadsheets and scripts write and what users keep:
// each tool's way of writing one small list (separator, character set,
// byte order mark, line ends, quoting), the sample form file through the
// files German spreadsheets save, a user's own headers, the refusal of a
// header that names nothing known, and every value checked as the form
// window checks it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"
#include "quillbox/cli/csvheader.h"
#include "quillbox/cli/csvreader.h"
#include "quillbox/cli/formcolumns.h"
#include "quillbox/store/formfields.h"
#include "tests/cli/cli_fixture.h"
#include "tests/store/notes_files.h"

namespace cli_test {
namespace {

// Windows-1252 of a UTF-8 text whose characters are all below U+0100 but
// `unsaved`, which a spreadsheet saves as "?" (it has no byte for it).
std::string Windows1252(std::string_view utf8, std::u32string_view unsaved = {}) {
    // Each code point is written as the byte of the same value: "ö" is U+00F6 and becomes F6. That
    // agrees with Windows-1252 for ASCII and for U+00A0 to U+00FF, which covers the umlauts and
    // "ß" used here.
    std::string bytes;
    while (!utf8.empty()) {
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot stand in
        // a function that returns a string.
        const term::Utf8Decoded d = term::decodeUtf8(utf8);
        EXPECT_EQ(d.status, term::Utf8Decoded::Status::Ok);
        // On a malformed sequence one byte is still dropped. Otherwise the text would never get
        // shorter and the loop would not end.
        utf8.remove_prefix(d.status == term::Utf8Decoded::Status::Ok ? d.length : 1);
        const char32_t c = d.codePoint;
        // Looked up before the range check below, since a character such as "√" (U+221A) lies
        // above U+0100 and would fail there.
        if (unsaved.find(c) != std::u32string_view::npos) {
            bytes += '?';
            continue;
        }
        EXPECT_LT(c, 0x100u) << "no Windows-1252 byte in this test's table";
        bytes += static_cast<char>(c);
    }
    return bytes;
}

// The records of `csv` (separated by `from`) written again with `delimiter`, each value quoted
// only where it must be, lines ended by `lineEnd`: what a spreadsheet
// makes of a CSV file it opened and saved.
std::string Rewritten(std::string_view csv, char from, char delimiter, std::string_view lineEnd) {
    // The program's own reader takes the quoting off, so `value` below is the bare text and the
    // quoting can be decided anew for the new separator.
    cli::CsvReader reader(csv, from);
    std::vector<std::string> fields;
    std::size_t line = 0;
    std::string out;
    while (reader.next(fields, line) == cli::CsvReader::Result::Record) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string& value = fields[i];
            if (i > 0) out += delimiter;
            // Which values need quotes depends on the new separator: "Müller; Söhne" needs them
            // with ';' but not with ',', and "PLZ,Ort" the other way round. Quotes and line breaks
            // need them with either.
            if (value.find_first_of(std::string{delimiter, '"', '\r', '\n'}) == std::string::npos) {
                out += value;
                continue;
            }
            out += '"';
            // A quote inside a value is doubled, so Ärzte "am Markt" is written as "Ärzte ""am
            // Markt""". Line breaks inside the value stay as they are and do not become `lineEnd`.
            for (const char c : value) out += c == '"' ? std::string("\"\"") : std::string(1, c);
            out += '"';
        }
        // The last record gets its line end too. A caller that wants a file without one has to cut
        // it off.
        out += lineEnd;
    }
    // The loop ends on a fault as well as at the end of the text. Only the empty error tells that
    // no records were lost on the way.
    EXPECT_EQ(reader.error(), "");
    return out;
}

// Each test builds a CSV text, runs it through import() on the fake system and reads the result
// back with forms() and Text(), or from the messages in the returned Outcome. All runs use the
// same paths, so forms() and the note file show only the latest import.
class ImportSheets : public ::testing::Test {
protected:
    // A fixed clock, so that the reading of two-digit years does not depend on the day the tests
    // run.
    ImportSheets() { system_.setNow(1994, 3, 5); }

    // Results of an earlier run are erased first, so that what forms() finds afterwards can only
    // come from this import; several tests import in a loop. `more` takes further options, which
    // go between --import=csv and the two paths.
    Outcome import(const std::string& csv, std::vector<std::string> more = {}) {
        (void)system_.erase("/d/NEU.DAT");  // there may be none
        (void)system_.erase("/d/NEU.not");  // there may be none
        system_.putFile("/d/liste.csv", csv);
        std::vector<std::string> words = {"--import=csv"};
        words.insert(words.end(), more.begin(), more.end());
        words.insert(words.end(), {"/d/liste.csv", "/d/NEU.DAT"});
        return RunWords(system_, words);
    }
    // The stored records in file order. A missing form file counts as an empty one and gives no
    // records, so callers check the size before they index.
    std::vector<FormRecord> forms() {
        const std::string bytes = system_.fileBytes("/d/NEU.DAT").value_or("");
        // The division rounds down, so bytes of an incomplete record at the end would be left out.
        // Tests for exact contents compare the file's bytes instead.
        std::vector<FormRecord> records(bytes.size() / sizeof(FormRecord));
        std::memcpy(records.data(), bytes.data(), records.size() * sizeof(FormRecord));
        return records;
    }
    // Looks the field up by name in both parts of the form and returns its value as UTF-8, so that
    // the tests can compare with plain literals.
    static std::string Text(const FormRecord& form, std::string_view field) {
        for (const FormPartId part : kFormParts)
            for (const FormField& f : FieldsOf(part))
                if (f.name == field)
                    return term::cp437ToUtf8(part == FormPartId::Customer ? FieldText(form.CustomerPart, f)
                                                                          : FieldText(form.ComponentPart, f));
        // Without this failure a misspelt field name would read as "" and satisfy a test that
        // expects an empty field.
        ADD_FAILURE() << "no field " << field;
        return {};
    }

    sys::FakeSystem system_;
};

TEST_F(ImportSheets, EachToolsWayOfWritingAListComesIn) {
    const std::string header = "Firma;Straße;PLZ;Ort;Telefon";
    struct Case {
        const char* tool;
        std::string csv;
        bool windows1252;
    };
    // Two records with what quoting is for: a separator inside a value, doubled quotes, and a line
    // break inside a value. That break stays LF whatever `end` is, so the CR file mixes both.
    const auto semicolons = [&](std::string_view end) {
        return header + std::string(end) + "\"Müller; Söhne\";Hauptstraße 5;01067;Dresden;0351 12345" +
               std::string(end) + "\"Ärzte \"\"am Markt\"\"\";\"Am\nMarkt 1\";08056;Zwickau;" + std::string(end);
    };
    // The same list with ',' and the quotes ',' needs.
    const auto commas = [&](std::string_view end) {
        // Parsed from the ';' text and written anew, not just with the characters exchanged:
        // "Müller; Söhne" loses its quotes here, because ';' no longer separates anything.
        std::string text = Rewritten(semicolons("\r\n"), ';', ',', end);
        return text;
    };
    // The header alone shows that this is not UTF-8: the "ß" of "Straße" becomes the single byte
    // DF, and an "e" cannot follow it in a UTF-8 sequence.
    const std::string excelAnsi = Windows1252(semicolons("\r\n"));
    // The flag tells whether the notice about Windows-1252 has to appear. The files in UTF-8 must
    // come in without it, with or without a byte order mark.
    const Case cases[] = {
        {"German Excel, CSV (Trennzeichen-getrennt): Windows-1252, ';', CR LF", excelAnsi, true},
        {"Excel, CSV UTF-8: byte order mark, ';', CR LF", "\xEF\xBB\xBF" + semicolons("\r\n"), false},
        {"Calc with a German profile: UTF-8, ';', LF", semicolons("\n"), false},
        {"Calc, Python's csv: UTF-8, ',', CR LF", commas("\r\n"), false},
        {"pandas: UTF-8, ',', LF, no line end at the end", commas("\n").substr(0, commas("\n").size() - 1), false},
        {"an old Mac: Windows-1252, ';', CR", Windows1252(semicolons("\r")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        const Outcome run = import(c.csv);
        ASSERT_EQ(run.status, cli::kExitOk) << run.err;
        const std::vector<FormRecord> got = forms();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(Text(got[0], "Name"), "Müller; Söhne");
        EXPECT_EQ(Text(got[0], "Street"), "Hauptstraße 5");
        EXPECT_EQ(Text(got[0], "City"), "01067 Dresden") << "PLZ and Ort joined, the leading zero kept";
        EXPECT_EQ(Text(got[0], "Phone"), "0351 12345");
        EXPECT_EQ(Text(got[1], "Name"), "Ärzte \"am Markt\"");
        // The line break is dropped, not turned into a blank: "Am", LF, "Markt 1" becomes "AmMarkt
        // 1".
        EXPECT_EQ(Text(got[1], "Street"), "AmMarkt 1");
        EXPECT_EQ(Text(got[1], "City"), "08056 Zwickau");
        EXPECT_EQ(Text(got[1], "Date"), "") << "a list without a date gives none";
        // The list has no IRQ columns, yet the line is stored as 47 blanks and not as an empty
        // text.
        EXPECT_EQ(got[1].IrqTable[0].view(), std::string(47, ' '));
        const std::string notice = "Die CSV-Datei ist nicht in UTF-8 geschrieben; sie wird als Windows-1252 gelesen.";
        // Comparing "found" with the flag checks both ways: the notice must be there for the
        // Windows-1252 files and must be missing for the others.
        EXPECT_EQ(run.err.find(notice) != std::string::npos, c.windows1252) << run.err;
        // The first and the last place are the same when the notice stands there once. Both are
        // npos when it is missing, so this holds for the UTF-8 files too.
        EXPECT_EQ(run.err.find(notice), run.err.rfind(notice)) << "said once";
        // The line break in a value is named where it stands, on line 3.
        EXPECT_NE(run.err.find("Zeile 3 (Formular 2), Spalte \"Straße\": 1 Steuerzeichen entfallen (Zeilenumbruch)"),
                  std::string::npos)
            << run.err;
        // A byte order mark left on the first header would make "Firma" an unknown column and show
        // up here.
        EXPECT_EQ(run.err.find("Unbekannte"), std::string::npos) << run.err;
    }
}

// The form file from the directory the build names in QB_DIST_DIR, read in binary so that no byte
// is changed. A file that cannot be opened gives an empty text, which the caller has to check.
std::string SampleFile() {
    std::ifstream in(std::string(QB_DIST_DIR) + "/QUILB.DAT", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The sample, exported, opened in a spreadsheet and saved the two ways a
// German one saves CSV, comes back byte for byte. Windows-1252 has no
// byte for the test mark "√": the spreadsheet saves it as "?", which comes
// back as "?".
TEST_F(ImportSheets, TheSampleComesBackThroughTheFilesGermanSpreadsheetsSave) {
    const std::string sample = SampleFile();
    // With an empty sample the comparisons below would say nothing about the import, so the test
    // stops here.
    ASSERT_GT(sample.size(), 0u) << "no sample in " << QB_DIST_DIR;
    system_.putFile("/d/QUILB.DAT", sample);
    std::ifstream notes(std::string(QB_DIST_DIR) + "/QUILB.NOT", std::ios::binary);
    std::ostringstream notesBytes;
    notesBytes << notes.rdbuf();
    // The notes are put in /app, not beside the form file in /d. The export has to find them
    // there, as the six notes that arrive with the import show.
    system_.putFile("/app/QUILB.not", notesBytes.str());
    const Outcome exported = RunWords(system_, {"--export=csv", "/d/QUILB.DAT"});
    ASSERT_EQ(exported.status, cli::kExitOk);
    const std::string semicolons = Rewritten(exported.out, ',', ';', "\r\n");
    // Had the rewriting changed nothing, the runs below would only read the export's own format
    // again.
    ASSERT_NE(semicolons, exported.out);

    Outcome run = import("\xEF\xBB\xBF" + semicolons);
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    // The optional is compared as it is: a missing form file is unequal to the sample and fails
    // the test without being dereferenced.
    EXPECT_EQ(system_.fileBytes("/d/NEU.DAT"), sample) << "UTF-8 with a byte order mark and ';'";
    // The whole of the messages is compared, so any warning about the character set, a column or a
    // value would fail here.
    EXPECT_EQ(run.err, "quillbox: 10 Formulare in /d/NEU.DAT angelegt, 6 Notizen in /d/NEU.not.\n");
    EXPECT_EQ(notes_test::NotesIn(system_.fileBytes("/d/NEU.not").value_or("")), notes_test::NotesIn(notesBytes.str()));

    run = import(Windows1252(semicolons, U"√"));
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    std::string expected = sample;
    for (std::size_t form = 0; form * kFormRecordSize < expected.size(); ++form)
        for (const FormField& field : FieldsOf(FormPartId::Component)) {
            // A field's offset points at its length byte, and the text begins one byte later;
            // text[-1] is therefore the length.
            char* text = expected.data() + form * kFormRecordSize + field.offset + 1;
            // Taken as unsigned, since a plain char may be negative above 127. The loop also stops
            // at the field's own length, in case the length byte is larger. Bytes behind the value
            // are left alone, as they must come back unchanged.
            const auto length = static_cast<unsigned char>(text[-1]);
            for (std::size_t i = 0; i < length && i < field.length; ++i)
                if (text[i] == '\xFB') text[i] = '?';
        }
    // Without a mark to replace, this comparison would be the same as the UTF-8 one above.
    ASSERT_NE(expected, sample) << "the sample has test marks";
    EXPECT_EQ(system_.fileBytes("/d/NEU.DAT"), expected) << "Windows-1252 and ';'";

    // Forcing the separator the file has changes nothing; the other one finds no column.
    run = import(Windows1252(semicolons, U"√"), {"--delimiter=;"});
    EXPECT_EQ(run.status, cli::kExitOk) << run.err;
    EXPECT_EQ(system_.fileBytes("/d/NEU.DAT"), expected);
    run = import(Windows1252(semicolons, U"√"), {"--delimiter=,"});
    EXPECT_EQ(run.status, cli::kExitUsage) << run.err;
    EXPECT_NE(run.err.find("Gelesen mit dem Trennzeichen Komma (,) (mit --delimiter vorgegeben)"), std::string::npos)
        << run.err;
}

TEST_F(ImportSheets, AUsersHeadersAreMatchedBlindToCaseBlanksAndUmlautSpellings) {
    struct Case {
        std::string header;
        std::string field;  // the record field it fills
    };
    // The spellings differ in case, in blanks around or inside the name, and in AE for Ä or SS for
    // ß. The last one stands in quotes because it contains the ',' that separates the columns.
    const Case cases[] = {
        {"FIRMA", "Name"},
        {" name ", "Name"},
        {"Name / Firma", "Name"},
        {"STRASSE", "Street"},
        {"Stra sse", "Street"},
        {"straße", "Street"},
        {"Tel.", "Phone"},
        {"TELEFON", "Phone"},
        {"Telefax", "Fax"},
        {"fax", "Fax"},
        {"datum", "Date"},
        {"Bearbeiter", "Clerk"},
        {"Sach Bearbeiter", "Clerk"},
        {"GEHAEUSE SERIENNR", "CaseRow.SerialNo"},
        {"monitornr", "MonitorNo"},
        {"\"plz,ort\"", "City"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // A date column takes only a valid date, so the word used for the other fields would be
        // dropped there.
        const std::string value = c.field == "Date" ? "1.2.93" : "Wert";
        // The second column puts a ',' into every header, so there is a separator to recognise
        // even where the tested name is a single word.
        const Outcome run = import(c.header + ",Notiz\n" + value + ",x\n");
        ASSERT_EQ(run.status, cli::kExitOk) << run.err;
        ASSERT_EQ(forms().size(), 1u);
        EXPECT_EQ(Text(forms()[0], c.field), value);
        // The messages about unknown and about doubled columns both contain this word, so its
        // absence means the header was matched.
        EXPECT_EQ(run.err.find("übergangen"), std::string::npos) << run.err;
    }
    // "Bemerkung" is the note.
    ASSERT_EQ(import("Firma;Bemerkung\nA;Notiz von A\n").status, cli::kExitOk);
    EXPECT_NE(system_.fileBytes("/d/NEU.not").value_or("").find("Notiz von A"), std::string::npos);
}

// Two names that read alike would fill one field from the wrong column.
TEST(ImportHeaderKeys, EveryHeaderTheExportWritesHasAKeyOfItsOwn) {
    std::map<std::string, std::string> byKey;
    for (const cli::FormColumn& column : cli::FormColumns()) {
        // emplace leaves the first entry in place when the key is taken, so on a clash `at` still
        // names the header that had the key before.
        const auto [at, added] = byKey.emplace(cli::HeaderKey(column.header), column.header);
        EXPECT_TRUE(added) << column.header << " reads as " << at->second;
    }
    for (const char* alias : {"Firma", "Telefon", "Telefax", "Bearbeiter", "Bemerkung", "PLZ", "Ort"})
        EXPECT_EQ(byKey.count(cli::HeaderKey(alias)), 0u) << alias << " is the key of an export header";
}

TEST_F(ImportSheets, UnknownAndDoubledColumnsAreNamedOnceAndSkipped) {
    // Nine columns: the two separators at the end add two without a name. The ',' in "PLZ,Ort"
    // needs no quotes, since ';' separates here.
    const Outcome run = import(
        "Kundennr;Name;Firma;PLZ;Ort;PLZ,Ort;Umsatz;;\n"
        "1;Herr Kurz;Kurz GmbH;12345;Adorf;99999 Bedorf;100;;\n"
        "2;Frau Lang;Lang KG;;;;200;;\n");
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    const std::vector<FormRecord> got = forms();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(Text(got[0], "Name"), "Kurz GmbH") << "Firma is the better name for the field";
    EXPECT_EQ(Text(got[0], "City"), "99999 Bedorf") << "the field's own column before PLZ and Ort";
    EXPECT_EQ(Text(got[1], "Name"), "Lang KG");
    const std::string prefix = "quillbox: /d/liste.csv: Kopfzeile: ";
    // The complete output is compared: each kind of message comes once for the file, not once per
    // row, and the count of forms comes last.
    EXPECT_EQ(run.err, prefix + "Unbekannte Spalten werden übergangen: \"Kundennr\", \"Umsatz\".\n" + prefix +
                           "Doppelte Spalten werden übergangen: \"Name\" (wie \"Firma\"), \"PLZ\" (wie \"PLZ,Ort\"), "
                           "\"Ort\" (wie \"PLZ,Ort\").\n" +
                           prefix + "2 Spalten ohne Überschrift werden übergangen.\n" +
                           "quillbox: 2 Formulare in /d/NEU.DAT angelegt.\n");
}

TEST_F(ImportSheets, AHeaderThatNamesNothingKnownIsRefusedInAFewLines) {
    struct Case {
        const char* what;
        std::string csv;
        std::vector<std::string> options;
        std::string seen;  // the line that says how the header was read
    };
    std::string manyNames = "Company";
    // With "Company" this makes 51 columns. The message names the first five and counts the other
    // 46.
    for (int i = 0; i < 50; ++i) manyNames += ";Column " + std::to_string(i);
    const Case cases[] = {
        {"English headers, ';' found",
         "Company;Street;City\nA;B;C\n",
         {},
         "Gelesen mit dem Trennzeichen Semikolon (;) (aus der Kopfzeile erkannt): 3 Spalten: \"Company\", "
         "\"Street\", \"City\"."},
        {"a ';' header read with ','",
         "Firma;Ort\nA;B\n",
         {"--delimiter=,"},
         "Gelesen mit dem Trennzeichen Komma (,) (mit --delimiter vorgegeben): 1 Spalte: \"Firma;Ort\"."},
        {"many columns",
         manyNames + "\n",
         {},
         "Gelesen mit dem Trennzeichen Semikolon (;) (aus der Kopfzeile erkannt): 51 Spalten: \"Company\", "
         "\"Column 0\", \"Column 1\", \"Column 2\", \"Column 3\" und 46 weitere."},
        {"no names at all",
         ",,,\n",
         {},
         "Gelesen mit dem Trennzeichen Komma (,) (aus der Kopfzeile erkannt): 4 Spalten, "
         "alle ohne Überschrift."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = import(c.csv, c.options);
        EXPECT_EQ(run.status, cli::kExitUsage);
        EXPECT_FALSE(system_.exists("/d/NEU.DAT"));
        // rfind with position 0 tests whether the output begins with this line.
        EXPECT_EQ(run.err.rfind("quillbox: /d/liste.csv: Die Kopfzeile nennt keine Spalte eines Formulars.\n", 0), 0u)
            << run.err;
        EXPECT_NE(run.err.find("\n  " + c.seen + "\n"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Firma oder Name, Straße oder Strasse, PLZ und Ort"), std::string::npos);
        EXPECT_NE(run.err.find("--delimiter=, und --delimiter=\\; vor. Es wurde nichts angelegt.\n"),
                  std::string::npos);
        // The limit also holds for the header of 51 columns, whose names must not fill the screen.
        EXPECT_LE(std::count(run.err.begin(), run.err.end(), '\n'), 10) << run.err;
    }
}

TEST_F(ImportSheets, ValuesAreCheckedAsTheFormWindowChecksThem) {
    struct Case {
        std::string date;
        bool taken;
    };
    // The system year is 1994, so a two-digit year is in the 1900s.
    const Case dates[] = {
        {"29.2.1996", true},  {"2.11.93", true},    {"01.02.1993", true},  {"", true},
        {"31.2.1993", false}, {"04/17/91", false},  {"1993-02-01", false}, {"29.2.1995", false},
        {"1.1.199", false},   {"5.13.1994", false}, {"12.3.1993 ", false},
    };
    std::string csv = "Firma,Datum\n";
    // The company name keeps the row with the empty date from being a row without values, which
    // would be skipped and shift the form numbers.
    for (const Case& c : dates) csv += "Kunde," + c.date + "\n";
    const Outcome run = import(csv);
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    const std::vector<FormRecord> got = forms();
    // A refused date costs only the date; its row still gives a form.
    ASSERT_EQ(got.size(), std::size(dates));
    for (std::size_t i = 0; i < got.size(); ++i) {
        const Case& c = dates[i];
        SCOPED_TRACE(c.date);
        EXPECT_EQ(Text(got[i], "Date"), c.taken ? c.date : "");
        const std::string line = "Zeile " + std::to_string(i + 2) + " (Formular " + std::to_string(i + 1) +
                                 "), Spalte \"Datum\": \"" + c.date + "\" ist kein gültiges Datum";
        // The field is empty for an empty date and for a refused one alike. Only the message tells
        // them apart, and an empty date must not have one.
        EXPECT_EQ(run.err.find(line) != std::string::npos, !c.taken) << run.err;
    }
}

TEST_F(ImportSheets, ControlCharactersEmptyRowsAndIrqLines) {
    using namespace std::string_literals;
    // The suffix s keeps the zero bytes, where a plain C string would end at the first one. The
    // literal is split after \x1B because the digits 34 would otherwise be read as part of the
    // escape.
    const std::string csv = "Firma;Telefon;IRQ/Adressen 1;IRQ/Adressen 2;Notiz\r\n"s +
                            "Null\0Byte;0 12\x1B"
                            "34;;COM1;mit\0Null\r\n"s +       // line 2
                            ";;;;\r\n" +                      // line 3: separators only
                            "\r\n" +                          // line 4: a blank line
                            "\"\";\"\";\"\";\"\";\"\"\r\n" +  // line 5: empty values
                            "Zwei;;;;\r\n";                   // line 6
    const Outcome run = import(csv);
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    const std::vector<FormRecord> got = forms();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(Text(got[0], "Name"), "NullByte");
    EXPECT_EQ(Text(got[0], "Phone"), "0 1234");
    EXPECT_EQ(got[0].IrqTable[0].view(), std::string(47, ' ')) << "an empty line as the list editor writes it";
    EXPECT_EQ(got[0].IrqTable[1].view(), "COM1");
    EXPECT_EQ(got[1].IrqTable[1].view(), std::string(47, ' '));
    EXPECT_EQ(Text(got[1], "Name"), "Zwei");
    const std::string where = "quillbox: /d/liste.csv: Zeile 2 (Formular 1), Spalte ";
    for (const std::string& line : {
             where + "\"Firma\": 1 Steuerzeichen entfallen (Nullbyte); ein Feld nimmt keine auf.",
             where + "\"Telefon\": 1 Steuerzeichen entfallen (U+001B); ein Feld nimmt keine auf.",
             where + "\"Notiz\": 1 Steuerzeichen entfallen (Nullbyte); ein Feld nimmt keine auf.",
             std::string("quillbox: /d/liste.csv: Zeile 3: nur Trennzeichen, keine Werte; übersprungen."),
             std::string("quillbox: /d/liste.csv: Zeile 5: nur Trennzeichen, keine Werte; übersprungen."),
         })
        EXPECT_NE(run.err.find(line + "\n"), std::string::npos) << line << "\n" << run.err;
    EXPECT_EQ(run.err.find("Zeile 4"), std::string::npos) << "a blank line is no row";
    EXPECT_NE(system_.fileBytes("/d/NEU.not").value_or("").find("mitNull"), std::string::npos);
}

TEST_F(ImportSheets, AValueFarLongerThanItsFieldIsNotTakenAndTheRunGoesOn) {
    // 65536 bytes, well above the limit of 4096 that the messages name.
    const std::string huge(64 * 1024, 'x');
    const Outcome run = import("Firma,Notiz,Ort\nA,\"" + huge + "\",Adorf\nB,kurz," + huge + "\n");
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    const std::vector<FormRecord> got = forms();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(Text(got[0], "City"), "Adorf");
    // A value over the limit is dropped as a whole, not cut to the length of the field; the rest
    // of its row is kept.
    EXPECT_EQ(Text(got[1], "City"), "");
    // The note that was taken keeps the number of its own form: it is stored as FORM_2 although
    // form 1 has none.
    EXPECT_EQ(notes_test::NotesIn(system_.fileBytes("/d/NEU.not").value_or("")),
              (notes_test::Notes{{"FORM_2", "kurz"}}))
        << "form 1's note was not taken";
    for (const std::string& line : {
             std::string("Zeile 2 (Formular 1), Spalte \"Notiz\": Der Wert ist länger als 4096 Bytes"),
             std::string("Zeile 3 (Formular 2), Spalte \"Ort\": Der Wert ist länger als 4096 Bytes"),
         })
        EXPECT_NE(run.err.find(line), std::string::npos) << run.err;
    // Quoting even one of the two values in full would add 65536 bytes.
    EXPECT_LT(run.err.size(), 1000u) << "no piece of the value is quoted";
}

TEST_F(ImportSheets, MessagesStopAfterAHundredLines) {
    std::string csv = "Firma,Datum\n";
    for (int i = 0; i < 250; ++i) csv += "K,31.2.1993\n";
    const Outcome run = import(csv);
    ASSERT_EQ(run.status, cli::kExitOk);
    EXPECT_EQ(forms().size(), 250u);
    // 100 messages, one line that counts the other 150, and the closing line with the number of
    // forms make 102.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 102) << run.err;
    EXPECT_NE(run.err.find("Zeile 101 (Formular 100)"), std::string::npos);
    EXPECT_EQ(run.err.find("Zeile 102 (Formular 101)"), std::string::npos);
    EXPECT_NE(run.err.find("quillbox: /d/liste.csv: ... und 150 weitere Meldungen.\nquillbox: 250 Formulare"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace cli_test
