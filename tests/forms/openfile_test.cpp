// Opening a form file with F3: the write test, the extension and size
// checks, the refusal of a read-only file, and what stays open after a
// failure.
#include "tests/forms/form_fixture.h"

#include <ostream>

#include "quillbox/common/commands.h"
#include "quillbox/store/formlimits.h"

namespace form_test {
namespace {

using namespace term;

struct OpenCase {
    const char* name;
    void (*setUp)(sys::FakeSystem&);
    const char* path;                             // typed into the file dialog
    std::vector<std::vector<std::string>> boxes;  // the texts of each message shown, in order
    std::size_t beeps;
    bool opens;
};

const std::string kTwoForms(2 * 2167, '\0');

const OpenCase kOpenCases[] = {
    {"WrongExtension",
     [](sys::FakeSystem& s) { s.putFile("/data/KUNDEN.TXT", kTwoForms); },
     "/data/KUNDEN.TXT",
     {{"Achtung", "Keine Quillbox-Datei!", "Bitte versuchen Sie,", "eine andere Datei zu laden."}},
     0,
     false},
    // Not even one whole form: no form file at all.
    {"SizeNotAMultipleOfARecord",
     [](sys::FakeSystem& s) { s.putFile("/data/kunden.dat", std::string(100, '\0')); },
     "/data/kunden.dat",
     {{"Achtung", "Keine Quillbox-Datei!"}},
     1,
     false},
    {"ReadOnlyFormFile",
     [](sys::FakeSystem& s) { s.putFile("/data/KUNDEN.DAT", kTwoForms, true); },
     "/data/KUNDEN.DAT",
     {{"Dateizugriff verweigert!", "Datei schreibgeschützt?", "Fehler: 5"}},
     0,
     false},
    // The write test comes first: a directory that takes no new files is
    // refused before the extension is looked at.
    {"ReadOnlyDirectory",
     [](sys::FakeSystem& s) {
         s.putFile("/data/KUNDEN.TXT", kTwoForms);
         s.setReadOnly("/data", true);
     },
     "/data/KUNDEN.TXT",
     {{"Dateizugriff verweigert!", "Fehler: 5"}},
     0,
     false},
    {"WriteProtectedMedium",
     [](sys::FakeSystem& s) {
         s.addMount("/disk", 1 << 20, 1 << 20);
         s.putFile("/disk/KUNDEN.TXT", kTwoForms);
         s.setWriteProtected("/disk", true);
     },
     "/disk/KUNDEN.TXT",
     {{"Diskette in Laufwerk /disk ist", "schreibgeschützt"},
      {"Das Speichermedium ist schreibgeschützt!", "Fehler: 150"}},
     0,
     false},
    // An empty file is a form file; the load command that follows starts a
    // new form in it.
    {"EmptyFormFile", [](sys::FakeSystem& s) { s.putFile("/data/LEER.DAT", ""); }, "/data/LEER.DAT", {}, 0, true},
};

// gtest prints a parameter in failure messages and test listings; without
// this it would show the case's bytes, pointers included.
void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class OpenFileTest : public FormTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenFileTest, AcceptsOnlyFormFilesAndKeepsThePreviousOne) {
    const OpenCase& c = GetParam();
    putNumberedForms("/app/ALT.DAT", 1);
    c.setUp(system);

    openFile("/app/ALT.DAT");
    step([] {}, {kbEsc});  // leave the load/print dialog
    openFile(c.path, [&] {
        EXPECT_EQ(state().FormFileName, "ALT.DAT");
        system.clearBeeps();
    });
    for (const std::vector<std::string>& box : c.boxes) {
        step(
            [&] {
                for (const std::string& text : box) EXPECT_TRUE(shows(text)) << text;
                EXPECT_FALSE(state().FormWindowShown());
            },
            {kbEnter});
    }
    step(
        [&] {
            EXPECT_FALSE(shows("Keine Quillbox-Datei!"));
            EXPECT_FALSE(shows("Fehler:"));
            EXPECT_EQ(system.beeps().size(), c.beeps);
            const FormState& s = state();
            ASSERT_TRUE(s.FormFileOpen);
            EXPECT_EQ(s.FormFileDir + s.FormFileName, c.opens ? c.path : "/app/ALT.DAT");
            EXPECT_TRUE(app().commandEnabled(cmNewForm));
            // The write test leaves nothing behind.
            EXPECT_FALSE(system.exists("/data/qbtst.$$$") || system.exists("/app/qbtst.$$$"));
            if (c.opens) {
                EXPECT_EQ(s.FormPosition, 1);
                EXPECT_FALSE(s.FormStored);
                EXPECT_TRUE(shows("Datei [LEER.DAT] mit 1 Formularen"));
            }
        },
        {kbAltX});
    run();
}

INSTANTIATE_TEST_SUITE_P(FormFiles, OpenFileTest, ::testing::ValuesIn(kOpenCases),
                         [](const ::testing::TestParamInfo<OpenCase>& test) { return std::string(test.param.name); });

// Whole forms and a piece of one, as a program ended while appending a form
// leaves: the user may let the piece go and open the file, or leave it.
TEST_F(FormTest, AnIncompleteLastFormIsCutOffOnlyWhenTheUserSaysSo) {
    const std::string twoForms = std::string(2 * 2167, '\0');
    system.putFile("/data/kunden.dat", twoForms + "halb");
    openFile("/data/kunden.dat");
    step(
        [&] {
            EXPECT_TRUE(shows("unvollständigen Formular (4 Byte)"));
            EXPECT_TRUE(shows("zurückläßt."));
            EXPECT_EQ(system.beeps().size(), 1u);
        },
        {kbAltN});
    step([&] { EXPECT_TRUE(shows("Keine Quillbox-Datei!")); }, {kbEnter});
    step([&] {
        EXPECT_FALSE(state().FormFileOpen);
        EXPECT_EQ(system.fileBytes("/data/kunden.dat"), twoForms + "halb");
    });
    openFile("/data/kunden.dat");
    step([&] { EXPECT_TRUE(shows("Soll der Rest entfernt werden?")); }, {kbAltJ});
    step(
        [&] {
            EXPECT_TRUE(state().FormFileOpen);
            EXPECT_EQ(system.fileBytes("/data/kunden.dat"), twoForms);
        },
        {kbEsc, kbAltX});
    run();
}

TEST_F(FormTest, OpeningAFileAnotherInstanceHasOpenSaysSoOnce) {
    putNumberedForms("/app/KUNDEN.DAT", 2);
    std::unique_ptr<sys::File> other;  // the other instance's form file
    ASSERT_EQ(system.open("/app/KUNDEN.DAT", sys::OpenMode::ReadWrite, other), sys::ioOk);
    ASSERT_EQ(other->markInUse(), sys::ioOk);
    openFile("/app/KUNDEN.DAT");
    step(
        [&] {
            // Each line of the notice whole: none is wrapped inside the box.
            EXPECT_TRUE(shows("einem anderen Programm geöffnet."));
            EXPECT_TRUE(shows("überschreibt dieses Programm"));
        },
        {kbEnter});
    step(
        [&] {
            EXPECT_FALSE(shows("anderen Programm geöffnet"));
            EXPECT_TRUE(state().FormFileOpen);
            EXPECT_TRUE(shows("Formular laden/drucken")) << "and on as usual";
        },
        {kbEsc, kbAltX});
    run();
}

TEST_F(FormTest, AFileBeyondTheLastFormNumberIsOpenedWithAWarning) {
    system.putFile("/app/VOLL.DAT", std::string(static_cast<std::size_t>(kMostFormsInFile + 2) * 2167, '\0'));
    openFile("/app/VOLL.DAT");
    step(
        [&] {
            EXPECT_TRUE(shows("Die Datei enthält 32769"));
            EXPECT_TRUE(shows("quillbox --check"));
        },
        {kbEnter});
    step(
        [&] {
            EXPECT_TRUE(state().FormFileOpen) << "opened all the same";
            EXPECT_TRUE(shows("Formular laden/drucken"));
        },
        {kbEsc, kbAltX});
    run();
}

TEST_F(FormTest, ACancelledFileDialogChangesNothing) {
    step([] {}, {kbF3});
    step([&] { EXPECT_TRUE(showsOnDesktop("Datei laden")); }, {kbEsc});
    step(
        [&] {
            EXPECT_FALSE(showsOnDesktop("Datei laden"));
            EXPECT_FALSE(state().FormFileOpen);
            EXPECT_FALSE(app().commandEnabled(cmNewForm));
        },
        {kbAltX});
    run();
}

TEST_F(FormTest, OpeningAnotherFileClosesTheFormWindow) {
    putNumberedForms("/app/A.DAT", 2);
    putNumberedForms("/app/B.DAT", 3);
    step([&] { showForm("/app/A.DAT", 2); });
    openFile("/app/B.DAT", [&] { EXPECT_TRUE(state().FormWindowShown()); });
    // The load/print dialog follows at once, with no form window behind it.
    step(
        [&] {
            EXPECT_TRUE(shows("Formular laden/drucken"));
            EXPECT_FALSE(state().FormWindowShown());
            EXPECT_EQ(state().FormFileName, "B.DAT");
        },
        {kbEsc, kbAltX});
    run();
}

}  // namespace
}  // namespace form_test
