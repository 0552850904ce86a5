// The notes file after a form was deleted: every note moves with its form.
#include <gtest/gtest.h>

#include "platform/system/fake/fake_system.h"
#include "quillbox/store/notestore.h"
#include "tests/store/notes_files.h"

namespace notes_test {
namespace {

constexpr const char* kPath = "/app/KUNDEN.not";

class DeleteNotesTest : public ::testing::Test {
protected:
    bool renumber(std::int32_t deleted) {
        NotesReport report;
        return RenumberNotesAfterDeletion(system, kPath, deleted, report) == NotesResult::Done;
    }
    bool onlyTheNotesFile() {
        std::vector<sys::DirEntry> entries;
        EXPECT_EQ(system.listDirectory("/app", entries), sys::ioOk);
        for (const sys::DirEntry& e : entries)
            if (!e.isDirectory && e.name != "KUNDEN.not") return false;
        return true;
    }
    sys::FakeSystem system;
};

TEST_F(DeleteNotesTest, FormNumbersOfKeys) {
    const struct {
        const char* key;
        std::optional<std::int32_t> number;
    } cases[] = {
        {"FORM_1", 1},           {"FORM_32767", 32767},     {"FORM_0", std::nullopt}, {"FORM_07", std::nullopt},
        {"FORM_", std::nullopt}, {"FORM_1a", std::nullopt}, {"form_1", std::nullopt}, {"NOTIZ", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(NoteFormNumber(c.key), c.number) << c.key;
}

TEST_F(DeleteNotesTest, NotesFollowTheirForms) {
    system.putFile(kPath, NotesFileBytes({{"FORM_1", "a"},
                                          {"FORM_2", "b"},
                                          {"FORM_3", "c"},
                                          {"FORM_10", "j"},
                                          {"FORM_02", "fremd"},
                                          {"ANDERS", "x"}}));
    ASSERT_TRUE(renumber(2));
    EXPECT_EQ(NotesIn(*system.fileBytes(kPath)),
              (Notes{{"FORM_1", "a"}, {"FORM_2", "c"}, {"FORM_9", "j"}, {"FORM_02", "fremd"}, {"ANDERS", "x"}}));
    EXPECT_TRUE(onlyTheNotesFile());
}

TEST_F(DeleteNotesTest, NothingToMoveOrNothingToWrite) {
    EXPECT_TRUE(renumber(1)) << "no notes file";
    EXPECT_FALSE(system.exists(kPath));

    const std::string bytes = NotesFileBytes({{"FORM_1", "a"}});
    system.putFile(kPath, bytes);
    system.addFailure({sys::Operation::CreateTemporary, "/app", sys::ioAccessDenied});  // would fail a rewrite
    EXPECT_TRUE(renumber(2)) << "only notes before the deleted form";
    EXPECT_EQ(system.fileBytes(kPath), bytes);
}

TEST_F(DeleteNotesTest, AFileThatCannotBeRewrittenStaysAsItWas) {
    const std::string bytes = NotesFileBytes({{"FORM_1", "a"}, {"FORM_2", "b"}});
    system.putFile(kPath, bytes, true);
    EXPECT_FALSE(renumber(1));
    EXPECT_EQ(system.fileBytes(kPath), bytes);

    system.setReadOnly(kPath, false);
    system.addFailure({sys::Operation::Rename, "/app", sys::ioGeneralFailure});
    EXPECT_FALSE(renumber(1));
    EXPECT_EQ(system.fileBytes(kPath), bytes);
    EXPECT_TRUE(onlyTheNotesFile());
}

}  // namespace
}  // namespace notes_test
