// The file dialog's listing: which entries, in which order, how they are
// drawn and described, names that code page 437 cannot show.
#include <string>
#include <vector>

#include "platform/ui/data/fileentries.h"
#include "platform/ui/views/fileinfopane.h"
#include "platform/ui/views/fileinputline.h"
#include "tests/ui/filedialog_fixture.h"

namespace filedialog_test {
namespace {

using namespace term;
using Names = std::vector<std::string>;

// Opens the file dialog over the fixture's fake directory tree and checks which entries it lists,
// how they are sorted and how they appear on screen. The listing exists as soon as open() returns,
// so files, clock and failures have to be set up before it, and shown() can be asked right after.
// What depends on keys or drawing is queued as script steps, which are played in order only when
// run() executes the dialog.
TEST_F(FileDialogTest, ListsMatchingFilesIgnoringCaseThenParentAndDirectories) {
    open("*.dat");
    EXPECT_EQ(dialog->directory, "/daten");
    EXPECT_EQ(dialog->wildCard, "*.dat");
    // Hidden names and files of other extensions are left out; directories
    // are listed whatever their names.
    EXPECT_EQ(shown(), (Names{"alt.dat", "Kunden.DAT", "Zeta.Dat", "../", "Archiv/", "bilder/", "ordner.dat/"}));
}

TEST_F(FileDialogTest, RootHasNoParentAndTheWildcardsDirectorySetsTheStart) {
    system.putFile("/wurzel.dat", "w");
    // The part up to the last slash becomes the directory, "/", and the rest the pattern, "*.DAT",
    // which also matches the lower-case wurzel.dat.
    open("/*.DAT");
    EXPECT_EQ(dialog->directory, "/");
    EXPECT_EQ(dialog->wildCard, "*.DAT");
    EXPECT_EQ(shown(), (Names{"wurzel.dat", "andere/", "app/", "daten/"}));

    // open() overwrites the pointer and the fixture's destructor deletes only the last dialog, so
    // the first one has to go here.
    delete dialog;
    // A relative directory starts from the current one, /daten.
    open("Archiv/*.*");
    EXPECT_EQ(dialog->directory, "/daten/Archiv");
    EXPECT_EQ(shown(), (Names{"alt1995.dat", "liste.txt", "../", "Tief/"}));
}

TEST_F(FileDialogTest, DrawsTwoColumnsAndStartsWithTheWildcardInTheNameLine) {
    open();
    check([&] {
        const TFileList* list = dialog->fileList;
        // Each column is 15 cells of name and a dividing line. The seven entries fill rows 0 to 6
        // in listing order, which leaves row 7 blank.
        EXPECT_EQ(viewRow(list, 0).substr(0, 16), " alt.dat       \xB3");
        EXPECT_EQ(viewRow(list, 6).substr(0, 16), " ordner.dat/   \xB3");
        EXPECT_EQ(viewRow(list, 7).substr(0, 16), "               \xB3");
        EXPECT_EQ(viewRow(dialog->fileName, 0).substr(0, 7), " *.dat ");
        EXPECT_TRUE(screenShows(" Datei laden "));
        EXPECT_EQ(screenText(17, 5, 5), " Name");
        EXPECT_EQ(screenText(17, 8, 6), " Datei");
        EXPECT_TRUE(screenShows("Laden"));
        EXPECT_TRUE(screenShows("Abbruch"));
        // 49 x 19, centred on the 80 x 23 desktop.
        EXPECT_EQ(dialog->getBounds(), TRect(15, 2, 64, 21));
    });
    run(dialog);
}

TEST_F(FileDialogTest, InfoPaneDescribesTheFocusedEntryInGermanFormat) {
    // The clock is set first and the file then put again, so that it carries the date and time
    // expected below.
    system.setNow(2024, 5, 7, 9, 5);
    system.putFile("/daten/Kunden.DAT", std::string(4334, 'k'));
    open();
    // Tab goes from the name line to the list, where alt.dat is the first entry; one Down reaches
    // Kunden.DAT.
    key(kbTab);
    key(kbDown);  // Kunden.DAT
    check([&] {
        EXPECT_EQ(viewRow(dialog->infoPane, 0), " /daten/Kunden.DAT" + std::string(29, ' '));
        EXPECT_EQ(viewRow(dialog->infoPane, 1), " Kunden.DAT" + std::string(13, ' ') + "4334 07.05.2024  09:05 ");
    });
    key(kbDown);
    key(kbDown);  // ../
    check([&] {
        // For the parent entry the pane shows the directory it leads to, "/" above /daten, and not
        // "/daten/../".
        EXPECT_EQ(viewRow(dialog->infoPane, 0), " /" + std::string(45, ' '));
        EXPECT_EQ(viewRow(dialog->infoPane, 1).substr(0, 29), " ../" + std::string(13, ' ') + "Verzeichnis ");
    });
    run(dialog);
}

TEST_F(FileDialogTest, UnreadableStartDirectoryGivesAnEmptyListQuietly) {
    // Has to be in place before open(), which already reads the directory.
    system.addFailure({sys::Operation::ListDirectory, "/daten", sys::ioAccessDenied, -1});
    open();
    EXPECT_TRUE(dialog->fileList->entries().empty());
    check([&] {
        EXPECT_EQ(viewRow(dialog->fileList, 0).substr(0, 16), " <leer>        \xB3");
        EXPECT_EQ(viewRow(dialog->infoPane, 0).substr(0, 15), " /daten/*.dat  ");
        EXPECT_EQ(viewRow(dialog->fileName, 0).substr(0, 7), " *.dat ");
        EXPECT_FALSE(screenShows(TFileDialog::wrongDirectoryText));
    });
    run(dialog);
}

TEST(FileNamesShown, CharactersWithoutACp437CodeBecomeQuestionMarks) {
    // Some literals are split because a following 'e' or 'b' is a hex digit and would be taken
    // into the escape before it.
    const struct {
        const char* utf8;
        const char* shown;
    } cases[] = {
        {"plain.dat", "plain.dat"},
        {"Gr\xC3\xB6\xC3\x9F"
         "e.dat",
         "Gr\x94\xE1"
         "e.dat"},                                   // ö and ß exist in CP437
        {"\xE6\x97\xA5\xE6\x9C\xAC.dat", "??.dat"},  // two CJK characters
        {"a\xFF"
         "b.dat",
         "a?b.dat"},  // a byte that is not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(shownFileName(c.utf8), c.shown) << c.utf8;
}

TEST_F(FileDialogTest, NamesWithoutCp437FormStaySelectableByTheirRealName) {
    const std::string japanese = "\xE6\x97\xA5\xE6\x9C\xAC.dat";
    system.putFile("/daten/" + japanese, "j");
    open();
    // Index 3 comes after alt.dat, Kunden.DAT and Zeta.Dat.
    EXPECT_EQ(shown()[3], "??.dat");  // after the ASCII names
    key(kbTab);
    type("?");  // the list's search goes by the shown name
    check([&] { EXPECT_EQ(viewRow(dialog->fileName, 0).substr(0, 8), " ??.dat "); });
    key(kbEnter);
    EXPECT_EQ(run(dialog), cmFileOpen);
    EXPECT_EQ(chosen(), "/daten/" + japanese);
}

}  // namespace
}  // namespace filedialog_test
