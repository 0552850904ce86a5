// --import=csv --append on the fake system: the rows become forms after the
// last one of an existing file and their notes notes of those forms; the
// forms before stay byte for byte; a CSV fault appends nothing; a write
// that fails keeps what was appended before it and says so; a note is
// never saved over one the new form's number already has.
#include <gtest/gtest.h>

#include "platform/text/cp437.h"
#include "quillbox/cli/commandline.h"
#include "tests/cli/cli_fixture.h"
#include "tests/store/notes_files.h"

namespace cli_test {
namespace {

class Append : public ::testing::Test {
protected:
    Append() {
        system_.putFile("/d/K.DAT", FileOf(2));
        system_.putFile("/d/K.not", notes_test::NotesFileBytes({{"FORM_1", "alt"}}));
    }
    Outcome append(const std::string& csv) {
        system_.putFile("/d/neu.csv", csv);
        return RunWords(system_, {"--import=csv", "/d/neu.csv", "/d/K.DAT", "--append"});
    }
    notes_test::Notes notes() { return notes_test::NotesIn(system_.fileBytes("/d/K.not").value_or("")); }

    sys::FakeSystem system_;
};

// Notes that DOS kept beside the program are moved beside the form file
// first, as the program moves them when it opens the file; the new notes
// join them there.
TEST_F(Append, DosNotesBesideTheProgramAreMovedBesideTheFormFileFirst) {
    const std::string dosNotes = notes_test::NotesFileBytes({{"FORM_1", "alt"}});
    EXPECT_EQ(system_.erase("/d/K.not"), sys::ioOk);
    system_.putFile("/app/K.NOT", dosNotes);
    const Outcome run = append("Firma;Notiz\nDrei;dritte\n");
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    EXPECT_NE(run.err.find("Die Notizdatei /app/K.NOT lag beim Programm; sie liegt jetzt neben der Formulardatei: "
                           "/d/K.not."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(notes(), (notes_test::Notes{{"FORM_1", "alt"}, {"FORM_3", "dritte"}}));
    EXPECT_FALSE(system_.exists("/app/K.NOT"));

    // One that cannot be moved stops the append before anything is appended.
    system_.putFile("/d/K.DAT", FileOf(2));
    EXPECT_EQ(system_.erase("/d/K.not"), sys::ioOk);
    system_.putFile("/app/K.NOT", dosNotes);
    system_.addFailure({sys::Operation::CreateTemporary, "/d", sys::ioTooManyOpenFiles, 1});
    const Outcome refused = append("Firma;Notiz\nDrei;dritte\n");
    EXPECT_EQ(refused.status, cli::kExitUsage);
    EXPECT_NE(refused.err.find("Die Notizdatei /app/K.NOT beim Programm kann nicht neben die Formulardatei gelegt "
                               "werden"),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(system_.fileBytes("/d/K.DAT"), FileOf(2));
    EXPECT_EQ(system_.fileBytes("/app/K.NOT"), dosNotes);
}

TEST_F(Append, TheRowsBecomeFormsAfterTheLastOneWithTheirNotes) {
    const Outcome run = append("Firma;Notiz\nDrei;\nVier;vierte Notiz\nFünf;fünfte\n");
    ASSERT_EQ(run.status, cli::kExitOk) << run.err;
    EXPECT_EQ(run.err, "quillbox: 3 Formulare an /d/K.DAT angehängt (Nummern 3 bis 5), 2 Notizen in /d/K.not.\n");
    const std::string bytes = system_.fileBytes("/d/K.DAT").value_or("");
    ASSERT_EQ(bytes.size(), 5 * kFormRecordSize);
    EXPECT_EQ(bytes.substr(0, 2 * kFormRecordSize), FileOf(2)) << "the forms before stay as they were";
    FormRecord fifth{};
    std::memcpy(&fifth, bytes.data() + 4 * kFormRecordSize, sizeof fifth);
    EXPECT_EQ(fifth.CustomerPart.Name.view(), term::utf8ToCp437("Fünf"));
    EXPECT_EQ(notes(), (notes_test::Notes{
                           {"FORM_1", "alt"}, {"FORM_4", "vierte Notiz"}, {"FORM_5", term::utf8ToCp437("fünfte")}}));
}

TEST_F(Append, NothingIsAppendedWhenTheCsvOrTheFileDoesNotFit) {
    struct Case {
        const char* what;
        std::string csv;
        std::string formFile;
        const char* message;
    };
    const Case cases[] = {
        {"a fault in the last row", "Firma\nA\nB\n\"offen\n", FileOf(2),
         "wird nie geschlossen. Es wurde nichts angehängt."},
        {"a header naming nothing", "Company\nA\n", FileOf(2), "Die Kopfzeile nennt keine Spalte eines Formulars."},
        {"a piece of a form at the end", "Firma\nA\n", FileOf(2) + "xyz",
         "endet mit einem unvollständigen Formular (3 Byte); daran wird nichts angehängt."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        system_.putFile("/d/K.DAT", c.formFile);
        const Outcome run = append(c.csv);
        EXPECT_EQ(run.status, cli::kExitUsage);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(system_.fileBytes("/d/K.DAT"), c.formFile);
        EXPECT_EQ(notes(), (notes_test::Notes{{"FORM_1", "alt"}}));
    }
    EXPECT_EQ(system_.erase("/d/K.DAT"), sys::ioOk);
    const Outcome run = append("Firma\nA\n");
    EXPECT_EQ(run.status, cli::kExitUsage);
    EXPECT_NE(run.err.find("Die Formulardatei /d/K.DAT gibt es nicht."), std::string::npos) << run.err;
    EXPECT_FALSE(system_.exists("/d/K.DAT"));
}

TEST_F(Append, AFailedWriteKeepsTheFormsBeforeItAndSaysSo) {
    // The second form's write fails: it leaves nothing, the first stays.
    system_.addFailure({sys::Operation::Write, "/d/K.DAT", sys::ioDiskFull, 1, 1});
    const Outcome run = append("Firma;Notiz\nDrei;dritte\nVier;\nFünf;\n");
    EXPECT_EQ(run.status, cli::kExitUsage);
    EXPECT_NE(run.err.find("Das nächste Formular kann nicht angehängt werden"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("1 Formular an /d/K.DAT angehängt (Nummer 3); die Notizen wurden nicht gespeichert."),
              std::string::npos)
        << run.err;
    EXPECT_EQ(system_.fileBytes("/d/K.DAT")->size(), 3 * kFormRecordSize);
    EXPECT_EQ(notes(), (notes_test::Notes{{"FORM_1", "alt"}}));
}

TEST_F(Append, ANoteIsNotSavedOverOneTheNewNumberAlreadyHas) {
    system_.putFile("/d/K.not", notes_test::NotesFileBytes({{"FORM_1", "alt"}, {"FORM_3", "verwaist"}}));
    const Outcome run = append("Firma;Notiz\nDrei;neu\nVier;auch neu\n");
    EXPECT_EQ(run.status, cli::kExitUsage);
    EXPECT_NE(run.err.find("2 Formulare an /d/K.DAT angehängt (Nummern 3 bis 4), 1 Notiz in /d/K.not."),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("Die Notizen der Formulare 3 wurden nicht gespeichert"), std::string::npos) << run.err;
    EXPECT_EQ(notes(), (notes_test::Notes{{"FORM_1", "alt"}, {"FORM_3", "verwaist"}, {"FORM_4", "auch neu"}}));
}

}  // namespace
}  // namespace cli_test
