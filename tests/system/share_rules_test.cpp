// Replacing files on a Windows share, on the fake: a file open anywhere is
// neither removed nor renamed over (32), a refusal is tried again for a
// moment, and a rename that removes the old file first never costs the new
// version.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/system/fake/fake_system.h"
#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "platform/system/retrying.h"

namespace sys {
namespace {

class ShareRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake.putDirectory("/share");
        fake.setShared("/share", true);
        fake.setRefusesRemovingOpenFiles(true);
        other = fake.otherMachine("PC2");
        fake.putFile(kPath, "old");
    }
    std::unique_ptr<File> openElsewhere(const std::string& path) {
        std::unique_ptr<File> file;
        EXPECT_EQ(other->open(path, OpenMode::Read, file), ioOk);
        return file;
    }
    int temporaries() {
        std::vector<DirEntry> entries;
        EXPECT_EQ(fake.listDirectory("/share", entries), sys::ioOk);
        int count = 0;
        for (const DirEntry& e : entries) count += isTemporaryName(e.name) ? 1 : 0;
        return count;
    }

    FakeSystem fake;
    std::unique_ptr<FakeSystem> other;
    const std::string kPath = "/share/2011.VGB";
};

TEST_F(ShareRulesTest, ARefusalIsTriedAgainForAMomentThenReported) {
    std::unique_ptr<File> held = openElsewhere(kPath);
    EXPECT_EQ(EraseRetrying(fake, kPath), ioSharingViolation);
    EXPECT_GE(fake.millisecondsSlept(), kShareRetryMs);
    EXPECT_EQ(ReplaceFileContents(fake, kPath, "new"), ioSharingViolation);
    EXPECT_EQ(fake.fileBytes(kPath), "old");
    EXPECT_EQ(temporaries(), 0) << "the new version goes again";

    // The other machine closes the file while the refusal is tried again.
    fake.interjectBefore(Operation::Rename, "/share",
                         [&] { fake.interjectBefore(Operation::Rename, "/share", [&] { held.reset(); }); });
    EXPECT_EQ(ReplaceFileContents(fake, kPath, "new"), ioOk);
    EXPECT_EQ(fake.fileBytes(kPath), "new");
}

TEST_F(ShareRulesTest, ARenameThatRemovesTheOldFileFirstNeverLosesTheNewOne) {
    fake.setRenameRemovesTargetFirst(true);
    // The new version's own handle is closed before the rename.
    ASSERT_EQ(ReplaceFileContents(fake, kPath, "new"), ioOk);
    EXPECT_EQ(fake.fileBytes(kPath), "new");

    // Another machine holds the new version open (as a sweeper would):
    // the old file is gone, the rename refused; the new one is kept.
    FileReplacement replacement(fake);
    ASSERT_EQ(replacement.begin(kPath), ioOk);
    ASSERT_EQ(replacement.file().write("newer", 5), ioOk);
    std::unique_ptr<File> held = openElsewhere(replacement.temporary());
    const std::string temporary = replacement.temporary();
    EXPECT_EQ(replacement.commit(), ioSharingViolation);
    held.reset();
    EXPECT_FALSE(fake.exists(kPath));
    EXPECT_EQ(fake.fileBytes(temporary), "newer") << "kept under its temporary name";
}

}  // namespace
}  // namespace sys
