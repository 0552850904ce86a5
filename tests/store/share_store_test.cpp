// Two machines on one share, each with its own instance of the form store:
// on the fake's share the locks of open files reach no other machine (as
// with FUSE clients), and with Windows share rules a file that is open
// anywhere can be neither removed nor renamed over. Every case runs on
// both kinds of share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/system/lockfile.h"
#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "quillbox/store/formchange.h"
#include "quillbox/store/formdelete.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/restoreform.h"
#include "tests/store/form_files.h"

namespace form_test {
namespace {

constexpr const char* kPath = "/share/QUILB.DAT";

struct ShareKind {
    const char* name;
    bool windowsRules;
};

class ShareStoreTest : public ::testing::TestWithParam<ShareKind> {
protected:
    void SetUp() override {
        a.putDirectory("/share");
        a.setShared("/share", true);
        a.setRefusesRemovingOpenFiles(GetParam().windowsRules);
        b = a.otherMachine("PC2");
        std::vector<FormRecord> forms;
        for (int n = 1; n <= 10; ++n) forms.push_back(FormNamed("Form " + std::to_string(n)));
        a.putFile(kPath, FormFileBytes(forms));
        open(stateA, a);
        open(stateB, *b);
    }

    static void open(FormStore& state, sys::FakeSystem& system) {
        std::unique_ptr<sys::File> file;
        ASSERT_EQ(system.open(kPath, sys::OpenMode::ReadWrite, file), sys::ioOk);
        AdoptFormFile(state, kPath, std::move(file), &system);
    }
    // The form as the user loads it into the window.
    static void load(FormStore& state, std::int32_t number) {
        ASSERT_EQ(ReadFormRecord(state, number, state.WorkingForm), sys::ioOk);
        state.FormStored = true;
    }
    // What the program does while its user thinks: no handle stays open.
    void think() {
        ParkFormFile(stateA);
        ParkFormFile(stateB);
    }
    std::string bytes() const { return a.fileBytes(kPath).value_or(""); }
    std::int32_t forms() const { return static_cast<std::int32_t>(bytes().size() / kFormRecordSize); }

    sys::FakeSystem a;
    std::unique_ptr<sys::FakeSystem> b;
    FormStore stateA, stateB;
};

TEST_P(ShareStoreTest, TheSecondSaveOfOneFormIsRefused) {
    load(stateA, 1);
    load(stateB, 1);
    think();
    ASSERT_EQ(WriteFormRecord(stateA, 1, FormNamed("von A"), &stateA.StoredForm), sys::ioOk);
    think();
    EXPECT_EQ(WriteFormRecord(stateB, 1, FormNamed("von B"), &stateB.StoredForm), ioFormChangedElsewhere);
    EXPECT_EQ(NameOf(FormAt(bytes(), 1)), "von A");
}

TEST_P(ShareStoreTest, ASaveAfterAnotherMachinesDeletionLandsInItsForm) {
    load(stateB, 5);
    think();
    ASSERT_EQ(DeleteFormFromFile(a, stateA, 2), sys::ioOk);
    think();
    ASSERT_EQ(forms(), 9);
    ASSERT_EQ(WriteFormRecord(stateB, 5, FormNamed("Fünf neu"), &stateB.StoredForm), sys::ioOk);
    EXPECT_EQ(stateB.FormPosition, 4);
    EXPECT_EQ(NameOf(FormAt(bytes(), 4)), "Fünf neu");
    EXPECT_EQ(NameOf(FormAt(bytes(), 5)), "Form 6");
    EXPECT_EQ(forms(), 9);
}

TEST_P(ShareStoreTest, ASaveOfAFormAnotherMachineDeletedIsRefused) {
    load(stateB, 2);
    think();
    ASSERT_EQ(DeleteFormFromFile(a, stateA, 2), sys::ioOk);
    think();
    EXPECT_EQ(WriteFormRecord(stateB, 2, FormNamed("Zwei neu"), &stateB.StoredForm), ioFormChangedElsewhere);
    EXPECT_EQ(NameOf(FormAt(bytes(), 2)), "Form 3");
}

TEST_P(ShareStoreTest, TwoNewFormsBothLandAtTheEnd) {
    std::int32_t numberA = 0, numberB = 0;
    ASSERT_EQ(AppendFormRecord(stateA, FormNamed("Neu A"), numberA), sys::ioOk);
    think();
    ASSERT_EQ(AppendFormRecord(stateB, FormNamed("Neu B"), numberB), sys::ioOk);
    EXPECT_EQ(numberA, 11);
    EXPECT_EQ(numberB, 12);
    EXPECT_EQ(NameOf(FormAt(bytes(), 11)), "Neu A");
    EXPECT_EQ(NameOf(FormAt(bytes(), 12)), "Neu B");
}

// Both machines restore the same deleted form at once: B's restore ends
// while A, past its first look at the history, waits for the lock. The
// form comes back once.
TEST_P(ShareStoreTest, ADeletedFormRestoredOnTwoMachinesAtOnceComesBackOnce) {
    think();
    ASSERT_EQ(DeleteFormFromFile(a, stateA, 2), sys::ioOk);
    // B takes up the file as the deletion left it, as its program does.
    CloseFormFile(stateB);
    open(stateB, *b);
    think();
    RestoreOutcome onB;
    a.interjectBefore(sys::Operation::Open, std::string(kPath) + ".lck", [&] {
        onB = RestoreFromHistory(*b, stateB, 1);
        think();
    });
    const RestoreOutcome onA = RestoreFromHistory(a, stateA, 1);
    EXPECT_EQ(onB.result, RestoreResult::Done);
    EXPECT_EQ(onA.result, RestoreResult::AlreadyRestored);
    EXPECT_EQ(forms(), 10);
    EXPECT_EQ(NameOf(FormAt(bytes(), 10)), "Form 2");
}

TEST_P(ShareStoreTest, ALockHeldOnAnotherMachineHoldsTheSaveBack) {
    load(stateA, 3);
    sys::LockFile held(*b);
    ASSERT_EQ(held.acquire(kPath), sys::ioOk);
    const std::string before = bytes();
    EXPECT_EQ(WriteFormRecord(stateA, 3, FormNamed("Drei"), &stateA.StoredForm), sys::ioLockViolation);
    EXPECT_EQ(stateA.LockInTheWay.machine, "PC2");
    EXPECT_EQ(bytes(), before);
    held.release();
    EXPECT_EQ(WriteFormRecord(stateA, 3, FormNamed("Drei"), &stateA.StoredForm), sys::ioOk);
    EXPECT_FALSE(a.exists(sys::LockFileName(kPath))) << "the lock is only held while writing";
}

TEST_P(ShareStoreTest, AnotherMachinesLiveTemporaryFileSurvivesTheSweep) {
    FormDeletion deletion(*b, stateB);
    ASSERT_EQ(deletion.prepare(2), sys::ioOk);  // B's new file is being written
    // A opens the file meanwhile and tests that new files can be made.
    FormStore third;
    open(third, a);
    ASSERT_EQ(TestDeleteTemporaryFile(a, third), sys::ioOk);
    CloseFormFile(third);
    think();
    ParkFormFile(stateB);
    ASSERT_EQ(deletion.commit(), sys::ioOk);
    EXPECT_EQ(forms(), 9);
    EXPECT_EQ(NameOf(FormAt(bytes(), 2)), "Form 3");
}

TEST_P(ShareStoreTest, AnOldTemporaryFileOfAnEndedProgramIsSwept) {
    a.putFile("/share/qbold123.$$$", "left");
    a.advanceClock(sys::kLeftoverOnShareSeconds + 1);
    a.putFile("/share/qbnew123.$$$", "written just now");
    sys::RemoveLeftovers(a, "/share");
    EXPECT_FALSE(a.exists("/share/qbold123.$$$"));
    EXPECT_TRUE(a.exists("/share/qbnew123.$$$"));
}

TEST_P(ShareStoreTest, AnotherMachineWithTheFileOpenIsSeenUntilItsEntryExpires) {
    EXPECT_TRUE(FormFileInUseElsewhere(stateA));
    EXPECT_TRUE(FormFileInUseElsewhere(stateB));
    CloseFormFile(stateB);
    EXPECT_FALSE(FormFileInUseElsewhere(stateA));

    // B again, ended there without closing: seen while its entry is fresh.
    open(stateB, *b);
    const std::unique_ptr<sys::Presence> left = std::move(stateB.FormFilePresence);
    std::unique_ptr<sys::File> kept = std::move(stateB.FormFile);
    stateB.FormFileOpen = false;
    a.advanceClock(sys::kPresenceExpirySeconds - 5);
    EXPECT_TRUE(FormFileInUseElsewhere(stateA));
    RenewFormFilePresence(stateA);  // A's own entry stays fresh
    a.advanceClock(10);
    EXPECT_FALSE(FormFileInUseElsewhere(stateA));
}

TEST_P(ShareStoreTest, NoHandleIsHeldWhileTheUserThinks) {
    load(stateA, 4);
    think();
    EXPECT_EQ(a.openFileCount(), 0);
    // And so another machine's deletion goes through on any share.
    ASSERT_EQ(DeleteFormFromFile(*b, stateB, 1), sys::ioOk);
    think();
    EXPECT_EQ(FindLoadedForm(stateA, 4, stateA.StoredForm), 3) << "form 4 moved down by one";
}

INSTANTIATE_TEST_SUITE_P(Shares, ShareStoreTest,
                         ::testing::Values(ShareKind{"SshfsLike", false}, ShareKind{"WindowsShare", true}),
                         [](const auto& kind) { return std::string(kind.param.name); });

// A Windows share refuses to rename over a file another machine has open:
// the deletion tries again for a moment, then says so, and nothing is lost.
TEST(WindowsShareTest, ADeletionWhileAnotherMachineHoldsTheFileOpenIsRefusedWhole) {
    sys::FakeSystem a;
    a.putDirectory("/share");
    a.setShared("/share", true);
    a.setRefusesRemovingOpenFiles(true);
    std::unique_ptr<sys::FakeSystem> b = a.otherMachine("PC2");
    a.putFile(kPath, FormFileBytes({FormNamed("Eins"), FormNamed("Zwei")}));
    FormStore state;
    std::unique_ptr<sys::File> file;
    ASSERT_EQ(a.open(kPath, sys::OpenMode::ReadWrite, file), sys::ioOk);
    AdoptFormFile(state, kPath, std::move(file), &a);
    std::unique_ptr<sys::File> held;  // another machine reads the file all the while
    ASSERT_EQ(b->open(kPath, sys::OpenMode::Read, held), sys::ioOk);
    const std::string before = a.fileBytes(kPath).value_or("");

    EXPECT_EQ(DeleteFormFromFile(a, state, 1), sys::ioSharingViolation);
    EXPECT_GE(a.millisecondsSlept(), 1000) << "tried again for a moment";
    EXPECT_EQ(a.fileBytes(kPath), before);
    EXPECT_TRUE(state.FormFileOpen);
    std::vector<sys::DirEntry> entries;
    EXPECT_EQ(a.listDirectory("/share", entries), sys::ioOk);
    for (const sys::DirEntry& entry : entries) EXPECT_FALSE(sys::isTemporaryName(entry.name)) << entry.name;

    // It lets go while the deletion tries again: the deletion goes through.
    a.interjectBefore(sys::Operation::Rename, "/share",
                      [&] { a.interjectBefore(sys::Operation::Rename, "/share", [&] { held.reset(); }); });
    ParkFormFile(state);
    EXPECT_EQ(DeleteFormFromFile(a, state, 1), sys::ioOk);
    EXPECT_EQ(NameOf(FormAt(a.fileBytes(kPath).value_or(""), 1)), "Zwei");
}

}  // namespace
}  // namespace form_test
