// `--check [--repair]`: what is damaged in a form file and its notes file,
// case by case; the repaired copy (its name, what it holds, that it checks
// whole and that the damaged file stays as it was), and a copy that cannot
// be written.
#include <gtest/gtest.h>

#include "quillbox/cli/clicheck.h"
#include "quillbox/cli/formcheck.h"
#include "quillbox/cli/formrepair.h"
#include "quillbox/store/formfields.h"
#include "quillbox/store/formlimits.h"
#include "tests/cli/cli_fixture.h"
#include "tests/store/notes_files.h"

namespace cli_test {
namespace {

using namespace cli;

using form_bytes::RecordBytes;

constexpr const char* kFormFile = "/data/KUNDEN.DAT";
constexpr const char* kNotesFile = "/data/KUNDEN.not";  // beside the form file

// Form n with one length byte set beyond its field.
std::string WithLength(int n, std::size_t offset, std::uint8_t length) {
    // The offset counts from the start of the record and must name the length byte in front of a
    // field's text, as 0 does for Name. Nothing else changes, so with a length that fits, the
    // helper also builds the record a repair should leave.
    std::string bytes = RecordBytes(Form(n));
    bytes[offset] = static_cast<char>(length);
    return bytes;
}

// Each test gets a new fixture and so a fake system of its own; files and planned failures do not
// pass from one test to the next.
class CliCheckTest : public ::testing::Test {
protected:
    // Checks the one path kFormFile, so a test sets up its case by putting a file there first.
    // Other files, such as a repaired copy, go to RunCheck directly.
    Outcome check(bool repair = false) {
        return Capture(
            [&](std::ostream& out, std::ostream& err) { return RunCheck(system, kFormFile, repair, out, err); });
    }
    std::vector<std::string> filesIn(const std::string& dir) {
        std::vector<sys::DirEntry> entries;
        EXPECT_EQ(system.listDirectory(dir, entries), sys::ioOk);
        std::vector<std::string> names;
        // The directory's own two entries are dropped and the rest sorted by byte value, so that
        // whole lists can be compared. In that order "-" comes before "." and capitals before
        // small letters: KUNDEN-repariert-2.DAT stands before KUNDEN.DAT.
        for (const sys::DirEntry& e : entries)
            if (e.name != "." && e.name != "..") names.push_back(e.name);
        std::sort(names.begin(), names.end());
        return names;
    }
    sys::FakeSystem system;
};

TEST_F(CliCheckTest, FindsEachKindOfDamage) {
    const std::string notes = notes_test::NotesFileBytes({{"FORM_1", "eins"}, {"FORM_3", "drei"}});
    // Against a file of three forms, FORM_2 has its form, FORM_4 and FORM_40 do not. LISTE carries
    // no form number but still counts among the four readable notes.
    const std::string orphanNotes =
        notes_test::NotesFileBytes({{"FORM_2", "zwei"}, {"FORM_4", "vier"}, {"FORM_40", "vierzig"}, {"LISTE", "x"}});
    struct Case {
        const char* what;
        std::string formFile;
        std::optional<std::string> notesFile;
        int status;
        std::vector<std::string> findings;  // lines of the output
    };
    // A form record takes 2167 bytes: three make 6501, and 2166 bytes are one short of a form. A
    // length byte is damage once it exceeds its field, so 64 is reported for the 63 characters of
    // Name. Thirteen lines past the start of IrqTable lies its fourteenth, and the report counts
    // from 1. Cutting the notes by 5 bytes costs one note its form number, cutting by 25 costs
    // both. A note already rescued as GERETTET_1 is reported but leaves the status at 0.
    const Case cases[] = {
        {"whole, with notes",
         FileOf(3),
         notes,
         0,
         {"/data/KUNDEN.DAT: 3 Formulare, 6501 Byte.", "Notizdatei /data/KUNDEN.not: 2 Notizen lesbar.",
          "Ergebnis: in Ordnung."}},
        {"whole, no notes file",
         FileOf(1),
         std::nullopt,
         0,
         {"Keine Notizdatei (/data/KUNDEN.not).", "Ergebnis: in Ordnung."}},
        {"empty", "", std::nullopt, 0, {"/data/KUNDEN.DAT: 0 Formulare, 0 Byte.", "Ergebnis: in Ordnung."}},
        {"a piece of a form at the end",
         FileOf(3) + std::string(100, 'x'),
         notes,
         1,
         {"Die Datei endet mit einem unvollständigen Formular (100 Byte hinter Formular 3).", "Ergebnis: beschädigt."}},
        {"a piece of a form only",
         std::string(2166, '\0'),
         std::nullopt,
         1,
         {"Die Datei enthält kein ganzes Formular, nur 2166 Byte."}},
        {"length bytes beyond their fields",
         RecordBytes(Form(1)) + WithLength(2, 0, 64) +
             WithLength(3, FieldNamed(FormPartId::Component, "MemoryRow.TestMark").offset, 2),
         std::nullopt,
         1,
         {"Formular 2, Feld Name: Längenbyte 64, das Feld fasst 63 Zeichen.",
          "Formular 3, Feld MemoryRow.TestMark: Längenbyte 2, das Feld fasst 1 Zeichen."}},
        {"a long IRQ line",
         WithLength(1, offsetof(FormRecord, IrqTable) + 13 * sizeof(IrqLine), 255),
         std::nullopt,
         1,
         {"Formular 1, Feld IrqTable[14]: Längenbyte 255, das Feld fasst 47 Zeichen."}},
        {"notes of forms the file lacks",
         FileOf(3),
         orphanNotes,
         1,
         {"Notizdatei /data/KUNDEN.not: 4 Notizen lesbar.", "Notiz zu Formular 4, das die Formulardatei nicht enthält.",
          "Notiz zu Formular 40, das die Formulardatei nicht enthält.", "Ergebnis: beschädigt."}},
        {"notes cut short",
         FileOf(3),
         notes.substr(0, notes.size() - 5),
         1,
         {"Die Notizdatei ist beschädigt: sie lässt sich nicht ganz lesen. Das Programm übernimmt die lesbaren "
          "Notizen (2, davon 1 ohne Formularnummer)"}},
        {"notes that lost their index",
         FileOf(3),
         notes.substr(0, notes.size() - 25),
         1,
         {"übernimmt die lesbaren Notizen (2, davon 2 ohne Formularnummer)"}},
        {"notes kept without their form after an earlier damage",
         FileOf(3),
         notes_test::NotesFileBytes({{"FORM_1", "eins"}, {"GERETTET_1", "ohne Formular"}}),
         0,
         {"Notizdatei /data/KUNDEN.not: 2 Notizen lesbar.",
          "Notiz GERETTET_1: aus einer beschädigten Notizdatei gerettet, ohne Formularnummer.",
          "Ergebnis: in Ordnung."}},
        {"notes that are no notes file", FileOf(3), std::string("kaputt"), 1, {"Die Notizdatei ist beschädigt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fake system, so both files are set afresh: without the erase, a row
        // that wants no notes file would find the one from the row before.
        system.putFile(kFormFile, c.formFile);
        (void)system.erase(kNotesFile);  // there may be none
        if (c.notesFile) system.putFile(kNotesFile, *c.notesFile);
        const Outcome checked = check();
        EXPECT_EQ(checked.status, c.status);
        // Damage is a result and goes to out; err stays empty even with status 1.
        EXPECT_EQ(checked.err, "");
        for (const std::string& line : c.findings) EXPECT_NE(checked.out.find(line), std::string::npos) << checked.out;
        EXPECT_EQ(system.fileBytes(kFormFile), c.formFile) << "checking changes nothing";
        EXPECT_EQ(system.fileBytes(kNotesFile), c.notesFile);
        EXPECT_EQ(filesIn("/data"), c.notesFile ? (std::vector<std::string>{"KUNDEN.DAT", "KUNDEN.not"})
                                                : std::vector<std::string>{"KUNDEN.DAT"});
    }
}

// A form beyond the last form number cannot be chosen, printed or shown
// by its number: such a file is damaged, and its repaired copy keeps the
// forms a number reaches.
TEST_F(CliCheckTest, FormsBeyondTheLastFormNumber) {
    // A full file takes 32767 times 2167 = 71006089 bytes, so with its copy about 142 million
    // bytes must fit.
    system.setFreeSpace("/", 1ull << 30, 1ull << 31);  // room for a full file and its copy
    std::string file = FileOf(kMostFormsInFile + 3);
    struct Case {
        std::int32_t forms;
        int status;
        const char* finding;  // nullptr: none
    };
    const Case cases[] = {
        {kMostFormsInFile, 0, nullptr},
        {kMostFormsInFile + 1, 1,
         "Die Datei hat 1 Formular mehr, als eine Formulardatei fasst (32767): keine Formularnummer reicht so weit."},
        {kMostFormsInFile + 3, 1,
         "Die Datei hat 3 Formulare mehr, als eine Formulardatei fasst (32767): keine Formularnummer reicht so weit."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forms);
        system.putFile(kFormFile,
                       std::string_view(file).substr(0, static_cast<std::size_t>(c.forms) * kFormRecordSize));
        const Outcome checked = check();
        EXPECT_EQ(checked.status, c.status) << checked.out;
        // Compares two truth values, so the row without a finding also proves that the message is
        // absent at exactly 32767 forms.
        EXPECT_EQ(checked.out.find("mehr, als eine Formulardatei fasst") != std::string::npos, c.finding != nullptr)
            << checked.out;
        if (c.finding != nullptr) {
            EXPECT_NE(checked.out.find(c.finding), std::string::npos) << checked.out;
        }
    }

    // A length fault in a form the copy keeps and one in a form it leaves out.
    const std::size_t second = kFormRecordSize;
    // Offsets count forms from 0: one record in is form 2, and 32768 records in is form 32769, the
    // second of the three the copy leaves out.
    const std::size_t beyond = static_cast<std::size_t>(kMostFormsInFile + 1) * kFormRecordSize;
    file[second] = file[beyond] = static_cast<char>(64);
    system.putFile(kFormFile, file);
    const Outcome repaired = check(true);
    // The status speaks of the file checked, which stays damaged. Both length bytes were 64, yet
    // the summary must count one as limited, because the form with the other is dropped.
    EXPECT_EQ(repaired.status, 1);
    EXPECT_NE(repaired.out.find("Reparierte Kopie geschrieben: /data/KUNDEN-repariert.DAT (32767 Formulare; "
                                "3 Formulare über 32767 weggelassen; 1 Längenbyte begrenzt)."),
              std::string::npos)
        << repaired.out;
    std::string kept = file.substr(0, static_cast<std::size_t>(kMostFormsInFile) * kFormRecordSize);
    kept[second] = static_cast<char>(63);
    EXPECT_EQ(system.fileBytes("/data/KUNDEN-repariert.DAT"), kept);
    EXPECT_EQ(system.fileBytes(kFormFile), file);
    EXPECT_EQ(Capture([&](std::ostream& out, std::ostream& err) {
                  return RunCheck(system, "/data/KUNDEN-repariert.DAT", false, out, err);
              }).status,
              0)
        << "the copy is whole";
}

TEST_F(CliCheckTest, FilesThatCannotBeRead) {
    system.putFile(kFormFile, FileOf(300));
    system.putFile(kNotesFile, notes_test::NotesFileBytes({{"FORM_1", "eins"}}));
    // Nothing lies at this path. A file that cannot be read gives 2, apart from the 1 for a
    // damaged one.
    EXPECT_EQ(Capture([&](std::ostream& out, std::ostream& err) {
                  return RunCheck(system, "/data/FEHLT.DAT", false, out, err);
              }).status,
              2);

    // Lets the first read of the form file pass and fails the second, so the file breaks off after
    // its beginning was read. 300 forms, 650100 bytes, make it long enough to need that second
    // read.
    system.addFailure({sys::Operation::Read, kFormFile, sys::ioReadFault, 1, 1});
    const Outcome formsFail = check(true);
    EXPECT_EQ(formsFail.status, 2);
    EXPECT_NE(formsFail.err.find("kann nicht zu Ende gelesen werden"), std::string::npos) << formsFail.err;

    system.addFailure({sys::Operation::Open, kNotesFile, sys::ioAccessDenied, 1});
    const Outcome notesFail = check();
    EXPECT_EQ(notesFail.status, 2);
    EXPECT_NE(notesFail.err.find("Die Notizdatei /data/KUNDEN.not kann nicht gelesen werden: Dateizugriff verweigert! "
                                 "Datei schreibgeschützt? (Fehler 5)."),
              std::string::npos)
        << notesFail.err;
    EXPECT_EQ(filesIn("/data"), (std::vector<std::string>{"KUNDEN.DAT", "KUNDEN.not"}))
        << "no copy of a file not read to its end";
}

TEST_F(CliCheckTest, RepairWritesAWholeCopyBesideAndKeepsTheFile) {
    // Form 1 is whole. Form 2 has length 200 in a field of 63, form 3 has 48 in an IRQ line of 47,
    // just one too many, and 7 bytes trail behind.
    const std::string damaged = RecordBytes(Form(1)) + WithLength(2, 0, 200) +
                                WithLength(3, offsetof(FormRecord, IrqTable), 48) + std::string(7, 'x');
    system.putFile(kFormFile, damaged);
    system.putFile(kNotesFile, notes_test::NotesFileBytes({{"FORM_2", "zwei"}}));
    const Outcome repaired = check(true);
    EXPECT_EQ(repaired.status, 1) << "the file checked is still damaged";
    EXPECT_NE(repaired.out.find("Reparierte Kopie geschrieben: /data/KUNDEN-repariert.DAT (3 Formulare; "
                                "unvollständiges Formular von 7 Byte weggelassen; 2 Längenbytes begrenzt). "
                                "/data/KUNDEN.DAT ist unverändert."),
              std::string::npos)
        << repaired.out;
    EXPECT_NE(
        repaired.out.find("Die Kopie zeigt die Notizen aus /data/KUNDEN.not erst, wenn sie wieder KUNDEN.DAT heißt."),
        std::string::npos);
    EXPECT_EQ(system.fileBytes(kFormFile), damaged);
    // A repair changes the length bytes and nothing else in a form: 200 becomes 63 and 48 becomes
    // 47, the text behind them stays. The 7 trailing bytes are gone.
    EXPECT_EQ(system.fileBytes("/data/KUNDEN-repariert.DAT"),
              RecordBytes(Form(1)) + WithLength(2, 0, 63) + WithLength(3, offsetof(FormRecord, IrqTable), 47));
    EXPECT_EQ(Capture([&](std::ostream& out, std::ostream& err) {
                  return RunCheck(system, "/data/KUNDEN-repariert.DAT", false, out, err);
              }).status,
              0)
        << "the copy is whole";

    // A second repair never replaces the first copy, whatever its letter case.
    EXPECT_EQ(system.erase("/data/KUNDEN-repariert.DAT"), sys::ioOk);
    // On a file system that ignores letter case this is the very file the copy's name would mean,
    // so the name counts as taken and the copy gets -2.
    system.putFile("/data/kunden-REPARIERT.dat", "erste Kopie");
    EXPECT_EQ(check(true).status, 1);
    EXPECT_EQ(system.fileBytes("/data/kunden-REPARIERT.dat"), "erste Kopie");
    EXPECT_TRUE(system.fileBytes("/data/KUNDEN-repariert-2.DAT").has_value());
    EXPECT_EQ(filesIn("/data"),
              (std::vector<std::string>{"KUNDEN-repariert-2.DAT", "KUNDEN.DAT", "KUNDEN.not", "kunden-REPARIERT.dat"}));
}

TEST_F(CliCheckTest, RepairOnlyWhereTheFormFileNeedsIt) {
    // The form file is whole, and FORM_9 is a note without its form in a file of two. The status
    // is 1 for the notes, yet no copy is written, since a repair deals with the form file.
    system.putFile(kFormFile, FileOf(2));
    system.putFile(kNotesFile, notes_test::NotesFileBytes({{"FORM_9", "neun"}}));
    const Outcome notesOnly = check(true);
    EXPECT_EQ(notesOnly.status, 1);
    EXPECT_NE(notesOnly.out.find("Die Formulardatei braucht keine Reparatur."), std::string::npos) << notesOnly.out;

    // 100 bytes are less than one record of 2167, so nothing would be left to put into a copy. The
    // notes file from above still lies there and appears in the list.
    system.putFile(kFormFile, std::string(100, 'x'));
    const Outcome pieceOnly = check(true);
    EXPECT_EQ(pieceOnly.status, 1);
    EXPECT_NE(pieceOnly.out.find("Keine Reparatur: die Datei enthält kein ganzes Formular"), std::string::npos);
    EXPECT_EQ(filesIn("/data"), (std::vector<std::string>{"KUNDEN.DAT", "KUNDEN.not"}));
}

TEST_F(CliCheckTest, DosNotesBesideTheProgramAreCheckedWhereTheyAreAndLeftThere) {
    // FORM_7 has no form in a file of two, so status 1 shows that the notes under /app were really
    // read.
    const std::string dosNotes = notes_test::NotesFileBytes({{"FORM_1", "eins"}, {"FORM_7", "sieben"}});
    system.putFile(kFormFile, FileOf(2));
    system.putFile("/app/KUNDEN.NOT", dosNotes);
    const Outcome checked = check();
    EXPECT_EQ(checked.status, 1);
    for (const char* line :
         {"Notizdatei /app/KUNDEN.NOT: 2 Notizen lesbar.", "Notiz zu Formular 7, das die Formulardatei nicht enthält.",
          "Die Notizdatei liegt noch beim Programm, wie unter DOS"})
        EXPECT_NE(checked.out.find(line), std::string::npos) << checked.out;
    EXPECT_EQ(system.fileBytes("/app/KUNDEN.NOT"), dosNotes) << "the command line moves nothing";
    EXPECT_EQ(filesIn("/data"), std::vector<std::string>{"KUNDEN.DAT"});

    // Once the form file has notes of its own, those are the ones checked.
    system.putFile(kNotesFile, notes_test::NotesFileBytes({{"FORM_2", "zwei"}}));
    const Outcome own = check();
    // Status 0 tells the two files apart: FORM_7 is still in /app/KUNDEN.NOT and would have given
    // 1.
    EXPECT_EQ(own.status, 0) << own.out;
    EXPECT_NE(own.out.find("Notizdatei /data/KUNDEN.not: 1 Notiz lesbar."), std::string::npos) << own.out;
    EXPECT_EQ(own.out.find("beim Programm"), std::string::npos) << own.out;
}

TEST_F(CliCheckTest, ACopyThatCannotBeWrittenLeavesNothing) {
    // The single trailing byte is what makes a repair necessary; a whole file would get no copy,
    // and the write failure would never be met.
    system.putFile(kFormFile, FileOf(3) + "x");
    system.addFailure({sys::Operation::Write, "", sys::ioDiskFull, 1, 0, 3000});
    const Outcome full = check(true);
    EXPECT_EQ(full.status, 2);
    EXPECT_NE(full.err.find("Die reparierte Kopie /data/KUNDEN-repariert.DAT kann nicht geschrieben werden"),
              std::string::npos)
        << full.err;
    // The whole list is compared, so neither a half-written copy nor a temporary file may stay
    // behind under another name.
    EXPECT_EQ(filesIn("/data"), std::vector<std::string>{"KUNDEN.DAT"});
    EXPECT_EQ(system.fileBytes(kFormFile), FileOf(3) + "x");
}

TEST_F(CliCheckTest, ANameTakenMeanwhileIsKeptAndTheNextTried) {
    system.putFile(kFormFile, FileOf(2) + "x");
    // Another program makes KUNDEN-repariert.DAT between the look at the
    // name and the rename: the rename that never replaces refuses it.
    system.addFailure({sys::Operation::Rename, "/data/KUNDEN-repariert.DAT", sys::ioFileExists, 1});
    // The planned failure is good for one rename, so the first name is refused and
    // KUNDEN-repariert-2.DAT succeeds within the same run.
    const Outcome repaired = check(true);
    EXPECT_EQ(repaired.status, 1);
    EXPECT_NE(repaired.out.find("Reparierte Kopie geschrieben: /data/KUNDEN-repariert-2.DAT"), std::string::npos)
        << repaired.out;
    EXPECT_EQ(system.fileBytes("/data/KUNDEN-repariert-2.DAT"), FileOf(2));
    EXPECT_EQ(filesIn("/data"), (std::vector<std::string>{"KUNDEN-repariert-2.DAT", "KUNDEN.DAT"}));
}

TEST_F(CliCheckTest, NoFreeNameForTheCopy) {
    system.putFile(kFormFile, FileOf(2) + "x");
    // Takes all 99 names: the first has no number, the others run from -2 to -99. They are in
    // small letters, so the search has to compare without regard to case, or it would find
    // KUNDEN-repariert.DAT free.
    for (int n = 1; n <= 99; ++n)
        system.putFile("/data/kunden-repariert" + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".dat", "");
    const Outcome full = check(true);
    EXPECT_EQ(full.status, 2);
    EXPECT_NE(full.err.find("Für die reparierte Kopie ist kein Name frei (KUNDEN-repariert bis -repariert-99"),
              std::string::npos)
        << full.err;
    EXPECT_EQ(filesIn("/data").size(), 100u);
}

}  // namespace
}  // namespace cli_test
