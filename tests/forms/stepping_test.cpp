// New forms, the previous and next form, and saving: the position rule
// (the form file's position is the working form's number; a new form
// stands one past the last), appending and overwriting in place.
#include "tests/forms/form_fixture.h"

#include "quillbox/common/commands.h"

namespace form_test {
namespace {

using namespace term;

// The tests compare the file's bytes with the screen and the state. A form takes 2167 bytes, so
// form n starts at (n - 1) * 2167 and the file size tells whether a save appended or overwrote.
class SteppingTest : public FormTest {
protected:
    // Opens KUNDEN.DAT with `forms` numbered forms and leaves the load/print
    // dialog without loading.
    void openForms(int forms) {
        putNumberedForms(kPath, forms);
        // Taken before the program opens the file, so a later comparison shows which forms a save
        // left alone.
        original = fileBytes(kPath);
        openFile(kPath);
        step([] {}, {kbEsc});
    }
    std::string numberDisplay() const { return row(kBottomFrameRow).substr(0, 60); }

    static constexpr const char* kPath = "/app/KUNDEN.DAT";
    std::string original;
};

TEST_F(SteppingTest, ANewFormStandsOnePastTheLastAndStepsBackToIt) {
    openForms(5);
    step([] {}, {kbF5});
    step(
        [&] {
            EXPECT_TRUE(shows("Datei [KUNDEN.DAT] mit 6 Formularen"));
            EXPECT_TRUE(shows("aktuelle Formularnummer: 6"));
            EXPECT_EQ(state().FormPosition, 6);
            EXPECT_FALSE(state().FormStored);
            // One typed character is enough to mark the new form as changed, which brings up the
            // question when stepping away.
            terminal.pushText("x");
        },
        {kbCtrlPgDn});
    // "Nein" drops form 6, which was never written, so the step back finds five forms in the file
    // and shows the last of them.
    step([&] { EXPECT_TRUE(shows("Formular 6 wurde geändert!")); }, {kbAltN});
    step(
        [&] {
            EXPECT_TRUE(shows("Form 5"));
            EXPECT_TRUE(shows("aktuelle Formularnummer: 5"));
            EXPECT_EQ(state().FormPosition, 5);
            EXPECT_TRUE(state().FormStored);
            EXPECT_FALSE(state().FormChanged);
            // The name line has the focus with its text selected: typing replaces it.
            terminal.pushText("Fuenf");
        },
        {kbF2});
    step(
        [&] {
            // Saved over form 5, not appended.
            const std::string bytes = fileBytes(kPath);
            // An append would have made six records, 13002 bytes instead of 10835.
            ASSERT_EQ(bytes.size(), 5u * 2167);
            EXPECT_EQ(bytes.substr(0, 4 * 2167), original.substr(0, 4 * 2167));
            EXPECT_EQ(NameOf(FormAt(bytes, 5)), "Fuenf");
            EXPECT_FALSE(state().FormChanged);
        },
        {kbAltX});
    run();
}

// Another instance saved the form meanwhile: the save is refused with what
// happened, and "Ja" loads the file again, showing the other one's form.
TEST_F(SteppingTest, ASaveOverAnotherInstancesSaveIsRefusedAndTheFormCanBeReloaded) {
    openForms(3);
    step([&] { showForm(kPath, 2); });
    step(
        [&] {
            // The other instance writes form 2 in place.
            std::string bytes = fileBytes(kPath);
            const FormRecord theirs = FormNamed("Anders");
            // Form 2 starts at (2 - 1) * 2167, so the first 2167 is the position and the second
            // the length. Forms 1 and 3 stay as they were.
            bytes.replace(2167, 2167, reinterpret_cast<const char*>(&theirs), 2167);
            // The change is made while form 2 is already loaded and before F2. Made earlier, the
            // program would have loaded "Anders" itself and there would be no conflict.
            system.putFile(kPath, bytes);
            terminal.pushText("Meins");
        },
        {kbF2});
    step(
        [&] {
            EXPECT_TRUE(shows("Formular 2 wurde inzwischen von einem"));
            EXPECT_TRUE(shows("Soll die Datei neu geladen werden?"));
            EXPECT_EQ(NameOf(FormAt(fileBytes(kPath), 2)), "Anders") << "nothing overwritten";
        },
        {kbAltJ});
    step(
        [&] {
            // Reloading gives up the typed "Meins": the window shows the stored form, unchanged,
            // at the same position.
            EXPECT_TRUE(shows("Anders"));
            EXPECT_FALSE(state().FormChanged);
            EXPECT_EQ(state().FormPosition, 2);
        },
        {kbAltX});
    run();
}

// The file was replaced by another (a deletion there): the changed form
// stays in the window as a new form at the end of the file reloaded.
TEST_F(SteppingTest, AFormOfAReplacedFileIsKeptAsANewFormAfterReloading) {
    openForms(3);
    step([&] { showForm(kPath, 3); });
    step(
        [&] {
            system.putFile("/app/NEU.DAT", FormFileBytes({FormNamed("Form 1"), FormNamed("Form 2")}));
            ASSERT_EQ(system.rename("/app/NEU.DAT", kPath), sys::ioOk);
            terminal.pushText("Meins");
        },
        {kbF2});
    // The new file holds no record as form 3 was loaded.
    step([&] { EXPECT_TRUE(shows("Formular 3 nicht mehr")); }, {kbAltJ});
    step(
        [&] {
            EXPECT_FALSE(state().FormStored);
            EXPECT_EQ(state().FormPosition, 3);
            EXPECT_TRUE(state().FormChanged);
        },
        {kbF2});
    step(
        [&] {
            const std::string bytes = fileBytes(kPath);
            ASSERT_EQ(bytes.size(), 3u * 2167);
            EXPECT_EQ(NameOf(FormAt(bytes, 3)), "Meins");
        },
        {kbAltX});
    run();
}

TEST_F(SteppingTest, AWriteThatFailsOnceStoresTheNewFormOnceAtTheEnd) {
    openForms(5);
    step([] {}, {kbF5});
    step(
        [&] {
            terminal.pushText("Neu");
            system.addFailure({sys::Operation::Write, kPath, sys::ioDiskFull});
        },
        {kbF2});
    step(
        [&] {
            EXPECT_TRUE(shows("Fehler beim Speichern aufgetreten!"));
            EXPECT_TRUE(shows("Fehler: [101]"));
            EXPECT_EQ(fileBytes(kPath), original);
        },
        {kbEnter});  // "Ja": try again
    step(
        [&] {
            const std::string bytes = fileBytes(kPath);
            ASSERT_EQ(bytes.size(), 6u * 2167);
            EXPECT_EQ(bytes.substr(0, 5 * 2167), original);
            EXPECT_EQ(NameOf(FormAt(bytes, 6)), "Neu");
            EXPECT_EQ(state().FormPosition, 6);
            EXPECT_TRUE(state().FormStored);
            EXPECT_FALSE(state().FormChanged);
        },
        {kbAltX});
    run();
}

// A save over a form that fails part way, and whose undoing fails too,
// says the form may be damaged; the next open of the file offers to put the
// form back as it was.
TEST_F(SteppingTest, ASaveThatCannotBeUndoneIsReportedAndRepairedAtTheNextOpen) {
    openForms(3);
    step([&] { showForm(kPath, 2); }, {});
    step(
        [&] {
            terminal.pushText("Zwei");
            sys::FailureRule rule{sys::Operation::Write, kPath, sys::ioDiskFull, -1};
            rule.afterBytes = 3;
            system.addFailure(rule);
        },
        {kbF2});
    step(
        [&] {
            EXPECT_TRUE(shows("Das Formular 2 in KUNDEN.DAT"));
            EXPECT_TRUE(shows("ist möglicherweise beschädigt:"));
            EXPECT_TRUE(fileBytes(kPath) != original) << "the form is torn";
            EXPECT_TRUE(state().FormChanged);
            system.clearFailures();
        },
        {kbEnter});
    step([] {}, {kbF3});
    step([&] { EXPECT_TRUE(shows("Formular 2 wurde geändert!")); }, {kbAltN});  // not saved
    step([&] {
        ASSERT_TRUE(showsOnDesktop("Datei laden")) << "no file dialog";
        terminal.pushText(std::string(kPath) + "\r");
    });
    step(
        [&] {
            EXPECT_TRUE(shows("Das Formular 2 in KUNDEN.DAT"));
            EXPECT_TRUE(shows("wiederhergestellt werden?"));
        },
        {kbAltJ});
    step(
        [&] {
            EXPECT_TRUE(state().FormFileOpen);
            EXPECT_EQ(fileBytes(kPath), original);
            EXPECT_FALSE(system.exists("/app/KUNDEN.DAT.jrn"));
        },
        {kbEsc, kbAltX});
    run();
}

// Ctrl+PgDn steps back and Ctrl+PgUp steps forward. Beeps are counted over the whole test: one at
// the start of the file, none for the step from 1 to 2, a second at the end.
TEST_F(SteppingTest, TheEndsOfTheFileBeepAndSaySo) {
    putNumberedForms(kPath, 2);
    step([&] { showForm(kPath, 1); }, {kbCtrlPgDn});
    step(
        [&] {
            EXPECT_EQ(system.beeps().size(), 1u);
            EXPECT_TRUE(shows("Anfang der Datei erreicht!"));
        },
        {kbEnter});
    step([&] { EXPECT_FALSE(shows("Anfang der Datei erreicht!")); }, {kbCtrlPgUp});
    step(
        [&] {
            EXPECT_TRUE(shows("Form 2"));
            EXPECT_EQ(state().FormPosition, 2);
            EXPECT_EQ(system.beeps().size(), 1u);
        },
        {kbCtrlPgUp});
    step(
        [&] {
            EXPECT_EQ(system.beeps().size(), 2u);
            EXPECT_TRUE(shows("Ende der Datei erreicht!"));
            EXPECT_TRUE(shows("neues Formular anhängen?"));
        },
        {kbAltN});
    // After "Nein" the form stays at 2. The same key asks again, and this time "Ja" in the same
    // step appends.
    step([&] { EXPECT_EQ(state().FormPosition, 2); }, {kbCtrlPgUp, kbAltJ});
    step(
        [&] {
            EXPECT_TRUE(shows("aktuelle Formularnummer: 3"));
            // The window counts the new form as the third although the file still holds two.
            EXPECT_TRUE(shows("Datei [KUNDEN.DAT] mit 3 Formularen"));
            EXPECT_FALSE(state().FormStored);
        },
        {kbAltX});
    run();
}

// In an empty file the untouched new form is already the one past the last, so stepping forward is
// refused. Once text is typed, the usual question about appending comes instead.
TEST_F(SteppingTest, AnEmptyFileOffersNoSecondNewFormUntilTheFirstIsEdited) {
    ASSERT_TRUE(system.putFile(kPath, ""));
    openFile(kPath);
    step([&] { EXPECT_EQ(state().FormPosition, 1); }, {kbCtrlPgUp});
    step(
        [&] {
            EXPECT_EQ(system.beeps().size(), 1u);
            EXPECT_TRUE(shows("Sie bearbeiten eine leere Datei"));
        },
        {kbEnter});
    step([&] { terminal.pushText("Erstes"); }, {kbCtrlPgUp});
    step([&] { EXPECT_TRUE(shows("Ende der Datei erreicht!")); }, {kbAltJ});
    // Two questions follow each other: first whether to append a form, then whether to save the
    // changed one. Both get "Ja", so form 1 is stored before form 2 begins.
    step([&] { EXPECT_TRUE(shows("Formular 1 wurde geändert!")); }, {kbAltJ});
    step(
        [&] {
            const std::string bytes = fileBytes(kPath);
            // One record only: form 2 is on the screen but not in the file.
            ASSERT_EQ(bytes.size(), 2167u);
            EXPECT_EQ(NameOf(FormAt(bytes, 1)), "Erstes");
            EXPECT_EQ(state().FormPosition, 2);
            EXPECT_TRUE(shows("Datei [KUNDEN.DAT] mit 2 Formularen"));
        },
        {kbAltX});
    run();
}

}  // namespace
}  // namespace form_test
