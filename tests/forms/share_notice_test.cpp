// The running program on a share: a change another machine made is noticed
// before forms are shown, and a lock left long ago is asked about.
#include "platform/system/lockfile.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/memo.h"
#include "quillbox/common/commands.h"
#include "quillbox/editing/notewindow.h"
#include "tests/forms/form_fixture.h"
#include "tests/store/notes_files.h"

namespace form_test {
namespace {

using namespace term;

// Runs the whole program against a form file in a directory marked as shared and plays a second
// machine by altering that file between keystrokes. A test queues steps and then calls run(); in
// each step the function runs first and its keys go in afterwards, so a step's checks see what the
// keys of the step before brought about. The step functions capture locals by reference, so these
// must live until run() returns. Record n of the file starts at byte (n - 1) * 2167, which is why
// a deletion before the shown form changes that form's number.
class ShareNoticeTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        system.putDirectory("/share");
        system.setShared("/share", true);
        std::vector<FormRecord> forms;
        for (int n = 1; n <= 5; ++n) forms.push_back(FormNamed("Form " + std::to_string(n)));
        system.putFile(kPath, FormFileBytes(forms));
    }
    // Another machine deletes form 1: the file under the name is replaced.
    void deleteFirstFormElsewhere() {
        std::vector<FormRecord> forms;
        for (int n = 2; n <= 5; ++n) forms.push_back(FormNamed("Form " + std::to_string(n)));
        // The clock moves on first, so the replacement is not made in the same second as the file
        // the program has open.
        system.advanceClock(3);
        // The new content goes in under a temporary name and is then renamed over the old one, so
        // the name leads to a different file rather than to the same one rewritten.
        system.putFile("/share/qbelse01.$$$", FormFileBytes(forms));
        ASSERT_EQ(system.rename("/share/qbelse01.$$$", kPath), sys::ioOk);
    }

    static constexpr const char* kPath = "/share/KUNDEN.DAT";
};

TEST_F(ShareNoticeTest, AChangeElsewhereIsToldOnceAndTheShownFormKeepsItsForm) {
    step([&] { showForm(kPath, 4); });
    step([&] { deleteFirstFormElsewhere(); }, {kbF4});
    step([&] { EXPECT_TRUE(shows("inzwischen von einem anderen")); }, {kbEnter});
    step(
        [&] {
            // Five forms less one are four; the shown form moved from byte 3 * 2167 = 6501 to 2 *
            // 2167 = 4334, which makes it number 3.
            EXPECT_TRUE(shows("Anzahl Formulare: [4]"));
            EXPECT_EQ(state().FormPosition, 3) << "Form 4 is the third form now";
            EXPECT_TRUE(state().FormStored);
        },
        {kbEsc});
    step(
        [&] {
            EXPECT_TRUE(shows("aktuelle Formularnummer: 3"));
            EXPECT_TRUE(shows("Datei [KUNDEN.DAT] mit 4 Formularen"));
        },
        {kbF4});
    // The second F4 meets a file that has not changed since the notice, so the notice must not
    // come up again.
    step([&] { EXPECT_FALSE(shows("inzwischen von einem anderen")) << "said once"; }, {kbEsc, kbAltX});
    run();
}

TEST_F(ShareNoticeTest, AFormWithChangesOfItsOwnShowsTheNewCountAfterTheNotice) {
    // The typed x gives the form a change of its own, so F4 has to ask about saving once the
    // notice is dismissed.
    step([&] { showForm(kPath, 4); }, {'x'});
    step([&] { deleteFirstFormElsewhere(); }, {kbF4});
    step([&] { EXPECT_TRUE(shows("inzwischen von einem anderen")); }, {kbEnter});
    step([&] { EXPECT_TRUE(shows("Soll es gespeichert werden?")); }, {kbEsc});
    step(
        [&] {
            EXPECT_TRUE(state().FormChanged) << "the user's change is kept";
            EXPECT_TRUE(shows("Datei [KUNDEN.DAT] mit 4 Formularen"));
            EXPECT_TRUE(shows("aktuelle Formularnummer: 3"));
            // Clearing the flag leaves Alt-X no unsaved change to ask about, so the program can
            // end without a further step.
            state().FormChanged = false;
        },
        {kbAltX});
    run();
}

TEST_F(ShareNoticeTest, AShownFormChangedElsewhereIsShownAsStoredNow) {
    step([&] { showForm(kPath, 2); });
    step(
        [&] {
            std::string bytes = fileBytes(kPath);
            const FormRecord changed = FormNamed("Zwei von dort");
            // Only bytes 2167 to 4333, the second record, are exchanged. The file stays at 5 *
            // 2167 = 10835 bytes, so its size gives no hint of the change.
            bytes.replace(2167, 2167, reinterpret_cast<const char*>(&changed), 2167);
            system.advanceClock(3);
            system.putFile(kPath, bytes);
        },
        {kbCtrlPgDn});
    step([&] { EXPECT_TRUE(shows("inzwischen von einem anderen")); }, {kbEnter});
    step(
        [&] {
            // The step went on from what the file holds now.
            EXPECT_EQ(state().FormPosition, 1);
            EXPECT_TRUE(shows("Form 1"));
        },
        {kbCtrlPgUp});
    // Stepping forward again to form 2 must show the record from the file, not the one loaded
    // before the change.
    step([&] { EXPECT_TRUE(shows("Zwei von dort")); }, {kbAltX});
    run();
}

TEST_F(ShareNoticeTest, ASaveAfterADeletionElsewhereFindsItsFormAndNoDuplicateInIt) {
    std::vector<FormRecord> forms;
    for (int n = 1; n <= 5; ++n) {
        forms.push_back(FormNamed("Form " + std::to_string(n)));
        // Each form gets its own serial number, so a duplicate reported later can only come from
        // the program comparing a form with itself.
        forms.back().CustomerPart.MonitorNo.set("SN-" + std::to_string(n));
    }
    system.putFile(kPath, FormFileBytes(forms));
    step(
        [&] {
            showForm(kPath, 4);
            // Another machine deletes form 1; the file keeps its number, as
            // sshfs numbers files by their path.
            forms.erase(forms.begin());
            system.advanceClock(3);
            system.putFile(kPath, FormFileBytes(forms));
            terminal.pushText("Vier neu");
        },
        {kbF2});
    step(
        [&] {
            // The form was loaded as number 4 with SN-4, and SN-4 now stands in record 3. A check
            // that left out record 4 instead of record 3 would report the form as its own
            // duplicate.
            EXPECT_FALSE(shows("Achtung!")) << "its own serial number, under its new number, is no duplicate";
            const std::string bytes = fileBytes(kPath);
            // Four records mean that the save wrote over record 3; appending would have made five.
            ASSERT_EQ(bytes.size(), 4u * 2167);
            EXPECT_EQ(NameOf(FormAt(bytes, 3)), "Vier neu");
            EXPECT_EQ(state().FormPosition, 3);
            EXPECT_FALSE(state().FormChanged);
        },
        {kbAltX});
    run();
}

TEST_F(ShareNoticeTest, ALockLeftLongAgoIsTakenAwayOnlyWhenTheUserSaysSo) {
    const std::string lock = sys::LockFileName(kPath);
    step(
        [&] {
            showForm(kPath, 2);
            // The lock names another machine and is 3600 seconds old. It is put there only after
            // the form is shown, so it is the save that meets it.
            system.putFile(lock, "machine=PC2\r\nuser=anna\r\npid=12\r\ntime=" +
                                     std::to_string(system.secondsSince1970() - 3600) + "\r\n");
            terminal.pushText("Meins");
        },
        {kbF2});
    step([&] { EXPECT_TRUE(shows("anna auf dem Rechner PC2")); }, {kbAltN});
    step(
        [&] {
            // After "no" the lock, the stored form and the typed text must all be as they were, so
            // that F2 can try the save again.
            EXPECT_TRUE(system.exists(lock));
            EXPECT_EQ(NameOf(FormAt(fileBytes(kPath), 2)), "Form 2");
            EXPECT_TRUE(state().FormChanged);
        },
        {kbF2});
    step([&] { EXPECT_TRUE(shows("Soll die Sperre aufgehoben werden?")); }, {kbAltJ});
    step(
        [&] {
            EXPECT_FALSE(system.exists(lock));
            EXPECT_EQ(NameOf(FormAt(fileBytes(kPath), 2)), "Meins");
            EXPECT_FALSE(state().FormChanged);
        },
        {kbAltX});
    run();
}

}  // namespace
}  // namespace form_test

namespace form_test {
namespace {

using namespace term;

// A note typed while another machine deletes a form before its form: the
// deletion moved the notes along, and the note follows its form.
TEST_F(ShareNoticeTest, ANoteFollowsItsFormAfterADeletionElsewhere) {
    system.putFile("/share/KUNDEN.not", notes_test::NotesFileBytes({{"FORM_1", "eins"}, {"FORM_4", "vier"}}));
    step([&] { showForm(kPath, 4); }, {kbF9});
    step(
        [&] {
            deleteFirstFormElsewhere();
            // The other machine's deletion touches both files: the note of form 1 goes with its
            // form, and the note of form 4 is renumbered to FORM_3.
            system.putFile("/share/KUNDEN.not", notes_test::NotesFileBytes({{"FORM_3", "vier"}}));
        },
        {kbCtrlEnd, '!', kbAltS});
    step([&] { EXPECT_TRUE(shows("inzwischen von einem anderen")); }, {kbEnter});
    step(
        [&] {
            EXPECT_FALSE(shows("Notiz wurde nicht gespeichert."));
            EXPECT_EQ(state().FormPosition, 3);
            // The whole set is compared, so a note left behind under FORM_4 would fail the test as
            // well. Ctrl-End put the exclamation mark after the existing text.
            EXPECT_EQ(notes_test::NotesIn(fileBytes("/share/KUNDEN.not")), (notes_test::Notes{{"FORM_3", "vier!"}}));
        },
        {kbEsc});
    step([&] { state().FormChanged = false; }, {kbAltX});
    run();
}

// The note's own form deleted elsewhere: nothing is saved under a number
// that is another form's now, and the text stays in the window.
TEST_F(ShareNoticeTest, ANoteOfAFormDeletedElsewhereIsNotPutOnAnother) {
    system.putFile("/share/KUNDEN.not", notes_test::NotesFileBytes({{"FORM_1", "eins"}}));
    step([&] { showForm(kPath, 1); }, {kbF9});
    step(
        [&] {
            deleteFirstFormElsewhere();
            system.putFile("/share/KUNDEN.not", notes_test::NotesFileBytes({}));
        },
        {kbCtrlEnd, '!', kbAltS});
    step([&] { EXPECT_TRUE(shows("inzwischen von einem anderen")); }, {kbEnter});
    step(
        [&] {
            EXPECT_TRUE(shows("Notiz wurde nicht gespeichert."));
            // Number 1 now belongs to the former form 2, so storing "eins!" under FORM_1 would
            // attach it to the wrong form.
            EXPECT_EQ(notes_test::NotesIn(fileBytes("/share/KUNDEN.not")), notes_test::Notes{});
        },
        {kbEnter});
    step(
        [&] {
            auto* window = dynamic_cast<TNoteWindow*>(app().deskTop->current);
            // The cast gives null when the current window is not a note window, and the assertion
            // then leaves the step before Memo is read.
            ASSERT_NE(window, nullptr) << "the window stays with its text";
            EXPECT_EQ(std::string(window->Memo->text()), "eins!");
        },
        {kbEsc, kbAltN});
    step([&] { state().FormChanged = false; }, {kbAltX});
    run();
}

}  // namespace
}  // namespace form_test
