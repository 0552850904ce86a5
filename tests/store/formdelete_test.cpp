// Deleting a form from the form file on the fake system: the forms that
// stay, byte for byte and in order, and a form file that stays whole and
// open whatever step of the rewrite fails.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "quillbox/history/historyfile.h"
#include "quillbox/store/formdelete.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/restoreform.h"
#include "tests/store/form_files.h"

namespace form_test {
namespace {

constexpr const char* kDir = "/data/";
constexpr const char* kPath = "/data/KUNDEN.DAT";

std::vector<FormRecord> Numbered(int count) {
    std::vector<FormRecord> forms;
    for (int i = 1; i <= count; ++i) forms.push_back(FormNamed("Form " + std::to_string(i)));
    return forms;
}

class FormDeleteTest : public ::testing::Test {
protected:
    sys::FakeSystem system;
    FormStore state;

    void openForms(int count) {
        forms = Numbered(count);
        ASSERT_TRUE(system.putFile(kPath, FormFileBytes(forms)));
        std::unique_ptr<sys::File> file;
        ASSERT_EQ(system.open(kPath, sys::OpenMode::ReadWrite, file), sys::ioOk);
        AdoptFormFile(state, kPath, std::move(file));
        state.FormPosition = count;
    }
    // The form file is open and reads as `expected`.
    void expectOpenWith(const std::vector<FormRecord>& expected) {
        EXPECT_EQ(system.fileBytes(kPath), FormFileBytes(expected));
        ASSERT_TRUE(state.FormFileOpen);
        EXPECT_EQ(FormRecordCount(state), static_cast<std::int32_t>(expected.size()));
        FormRecord last;
        if (!expected.empty()) {
            ASSERT_EQ(ReadFormRecord(state, static_cast<std::int32_t>(expected.size()), last), sys::ioOk);
            EXPECT_EQ(NameOf(last), NameOf(expected.back()));
        }
        std::vector<sys::DirEntry> entries;
        ASSERT_EQ(system.listDirectory(kDir, entries), sys::ioOk);
        for (const sys::DirEntry& entry : entries)
            EXPECT_TRUE(entry.name == ".." || entry.name == "KUNDEN.DAT" || entry.name == "KUNDEN.DAT.hst")
                << "left behind: " << entry.name;
    }

    std::vector<FormRecord> forms;
    std::unique_ptr<sys::File> other;  // another instance's handle
};

TEST_F(FormDeleteTest, LeavesTheOtherFormsInOrderAtPositionZero) {
    struct Case {
        int count, deleted;
    } cases[] = {{3, 2}, {3, 1}, {3, 3}, {1, 1}, {300, 129}, {300, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.deleted) + " of " + std::to_string(c.count));
        CloseFormFile(state);
        openForms(c.count);
        ASSERT_EQ(DeleteFormFromFile(system, state, c.deleted), sys::ioOk);
        EXPECT_EQ(state.FormPosition, 0);
        std::vector<FormRecord> expected = forms;
        expected.erase(expected.begin() + (c.deleted - 1));
        expectOpenWith(expected);
        EXPECT_EQ(state.FormFileName, "KUNDEN.DAT");
        EXPECT_EQ(state.FormFileDir, kDir);
    }
}

TEST_F(FormDeleteTest, OnlyTheFormFileStaysOpen) {
    openForms(3);
    ASSERT_EQ(DeleteFormFromFile(system, state, 2), sys::ioOk);
    EXPECT_EQ(system.openFileCount(), 1);
}

TEST_F(FormDeleteTest, AFailedStepKeepsTheFormFileWholeAndOpen) {
    using sys::Operation;
    const auto fail = [this](Operation operation, const char* path, sys::IoResult code) {
        return [=, this] { system.addFailure({operation, path, code}); };
    };
    struct Case {
        const char* name;
        std::function<void()> arrange;
    } cases[] = {
        {"temporary file not created", fail(Operation::CreateTemporary, kDir, sys::ioAccessDenied)},
        {"first write fails", fail(Operation::Write, kDir, sys::ioWriteProtected)},
        // 150 records fit: the first chunks are written, then the disk is full.
        {"disk full half way", [this] { system.setFreeSpace(kDir, 150 * kFormRecordSize, 1u << 30); }},
        {"form file read error", fail(Operation::Read, kPath, sys::ioCrcError)},
        {"flush to the medium fails", fail(Operation::Flush, kDir, sys::ioWriteFault)},
        {"rename fails", fail(Operation::Rename, kDir, sys::ioAccessDenied)},
        {"another instance holds the file",
         [this] {
             ASSERT_EQ(system.open(kPath, sys::OpenMode::Read, other), sys::ioOk);
             ASSERT_EQ(other->lock(sys::LockKind::Shared), sys::ioOk);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseFormFile(state);
        openForms(200);
        system.setFreeSpace(kDir, 100u << 20, 1u << 30);
        c.arrange();
        EXPECT_NE(DeleteFormFromFile(system, state, 150), sys::ioOk);
        EXPECT_EQ(system.pendingFailures(), 0u) << "the failure never came";
        system.clearFailures();
        other.reset();
        expectOpenWith(forms);
    }
}

// A share may report a rename failed that it made all the same (the answer
// was lost). The form is gone then: its history entry must not call the
// deletion not done, or the form could never be restored.
TEST_F(FormDeleteTest, ARenameReportedFailedThatWasMadeLeavesTheFormRestorable) {
    openForms(3);
    system.interjectBefore(sys::Operation::Rename, kDir, [this] {
        std::vector<sys::DirEntry> entries;
        ASSERT_EQ(system.listDirectory(kDir, entries), sys::ioOk);
        for (const sys::DirEntry& entry : entries)
            if (entry.name != ".." && entry.name.rfind("KUNDEN.", 0) != 0) {
                ASSERT_EQ(system.rename(kDir + entry.name, kPath), sys::ioOk);
            }
    });
    EXPECT_EQ(DeleteFormFromFile(system, state, 2), sys::ioOk) << "the deletion stands";
    ASSERT_TRUE(system.fileBytes(kPath) == FormFileBytes({forms[0], forms[2]})) << "the share made the rename";

    hist::HistoryScan scan;
    ASSERT_EQ(hist::ReadHistory(system, kPath, state.FormFile.get(), scan), sys::ioOk);
    ASSERT_EQ(scan.entries.size(), 1u);
    EXPECT_EQ(scan.entries[0].state, hist::State::Done);
    state.FormFileSystem = &system;
    const RestoreOutcome restored = RestoreFromHistory(system, state, scan.entries[0].id);
    EXPECT_EQ(restored.result, RestoreResult::Done);
    EXPECT_TRUE(system.fileBytes(kPath) == FormFileBytes({forms[0], forms[2], forms[1]}));
}

TEST_F(FormDeleteTest, AProtectedFormFileIsRefusedBeforeAnythingIsWritten) {
    openForms(3);
    system.setReadOnly(kPath, true);
    EXPECT_EQ(DeleteFormFromFile(system, state, 1), sys::ioAccessDenied);
    expectOpenWith(forms);
}

TEST_F(FormDeleteTest, TheNewFileIsTheOpenFormFileAfterwards) {
    openForms(3);
    ASSERT_EQ(DeleteFormFromFile(system, state, 1), sys::ioOk);
    state.FormFileSystem = &system;
    EXPECT_EQ(CheckFormFileIdentity(state), sys::ioOk);
    // Another instance can lock it: nothing of the deletion is still held.
    ASSERT_EQ(system.open(kPath, sys::OpenMode::ReadWrite, other), sys::ioOk);
    EXPECT_EQ(other->lock(sys::LockKind::Exclusive, false), sys::ioOk);
}

TEST_F(FormDeleteTest, AFormChangedSinceItWasShownIsNotDeleted) {
    openForms(3);
    const FormRecord shown = FormNamed("Form 2");
    const FormRecord changed = FormNamed("Form 2, changed elsewhere");
    EXPECT_EQ(DeleteFormFromFile(system, state, 2, &changed), ioFormChangedElsewhere);
    expectOpenWith(forms);
    EXPECT_EQ(DeleteFormFromFile(system, state, 4, &shown), ioFormGone);
    expectOpenWith(forms);
    ASSERT_EQ(DeleteFormFromFile(system, state, 2, &shown), sys::ioOk);
    expectOpenWith({forms[0], forms[2]});
}

TEST_F(FormDeleteTest, ACancelledDeletionChangesNothing) {
    openForms(20000);  // 43 MB: three pieces of the copy
    std::vector<std::int64_t> told;
    const DeleteProgress stopAtSecond = [&](std::int64_t done, std::int64_t total) {
        told.push_back(done);
        EXPECT_EQ(total, 19999 * 2167);
        return told.size() < 2;
    };
    EXPECT_EQ(DeleteFormFromFile(system, state, 5, nullptr, stopAtSecond), ioDeleteCancelled);
    EXPECT_EQ(told.size(), 2u);
    expectOpenWith(forms);
}

TEST_F(FormDeleteTest, NumbersOutsideTheFileAreRefused) {
    openForms(2);
    for (std::int32_t number : {0, 3, -1}) EXPECT_NE(DeleteFormFromFile(system, state, number), sys::ioOk) << number;
    expectOpenWith(forms);
}

// No number below 1 or beyond the last form names a form, for every way
// the store reaches one: a read finds no record there (100), a save of a
// form as loaded or a deletion of one finds it gone, and the file stays.
TEST_F(FormDeleteTest, ANumberOutsideTheFileNamesNoFormAnywhere) {
    openForms(3);
    const std::string before = system.fileBytes(kPath).value_or("");
    const FormRecord loaded = FormNamed("nicht in der Datei");
    for (const std::int32_t number : {-1, 0, 4}) {
        SCOPED_TRACE(number);
        FormRecord form = FormNamed("kept");
        EXPECT_EQ(ReadFormRecord(state, number, form), sys::ioDiskReadError);
        EXPECT_EQ(NameOf(form), "kept");
        EXPECT_EQ(WriteFormRecord(state, number, FormNamed("neu")), ioFormGone);
        EXPECT_EQ(WriteFormRecord(state, number, FormNamed("neu"), &loaded), ioFormGone);
        EXPECT_EQ(DeleteFormFromFile(system, state, number, &loaded), ioFormGone);
        EXPECT_EQ(DeleteFormFromFile(system, state, number), sys::ioDiskReadError);
        EXPECT_EQ(system.fileBytes(kPath), before);
    }
}

TEST_F(FormDeleteTest, SpaceMustExceedTheFileSize) {
    openForms(3);
    const std::uint64_t need = 3 * kFormRecordSize;
    system.setFreeSpace(kDir, need, 1u << 30);
    DeleteSpace space = CheckDeleteSpace(system, state);
    EXPECT_EQ(space.needBytes, 6501);
    EXPECT_EQ(space.freeBytes, 6501);
    EXPECT_FALSE(space.enough());
    EXPECT_EQ(space.drive, "/");
    EXPECT_EQ(DeleteSpaceWarningText(space),
              "Der Speicherplatz zum anlegen einer Tempor\x84rdatei auf Laufwerk / reicht nicht aus. "
              "Der verf\x81gbare Platz mu\xE1 mindestens so gro\xE1 wie die zu bearbeitende Datei sein."
              "\r\rLW: 6501 Byte; Datei: 6501 Byte");

    system.setFreeSpace(kDir, need + 1, 1u << 30);
    EXPECT_TRUE(CheckDeleteSpace(system, state).enough());

    system.failNext(sys::Operation::FreeSpace, sys::ioDriveNotReady);
    space = CheckDeleteSpace(system, state);
    EXPECT_EQ(space.freeBytes, -1);
    EXPECT_FALSE(space.enough());
}

TEST_F(FormDeleteTest, LeftoversAreRemovedAndDoNotCountAsUsedSpace) {
    openForms(3);
    // A deletion of an earlier version that was killed, and one of ours.
    system.putFile("/data/$DUMMY$.$$$", std::string(10000, 'x'));
    system.putFile("/data/qbzzzzzz.$$$", std::string(10000, 'x'));
    system.setFreeSpace(kDir, 3 * kFormRecordSize, 1u << 30);
    EXPECT_TRUE(CheckDeleteSpace(system, state).enough());
    EXPECT_FALSE(system.exists("/data/$DUMMY$.$$$"));
    EXPECT_FALSE(system.exists("/data/qbzzzzzz.$$$"));

    // A directory that takes no new files stops the deletion before it starts.
    system.setReadOnly(kDir, true);
    EXPECT_EQ(TestDeleteTemporaryFile(system, state), sys::ioAccessDenied);
    EXPECT_NE(DeleteFormFromFile(system, state, 1), sys::ioOk);
    expectOpenWith(forms);
}

}  // namespace
}  // namespace form_test
