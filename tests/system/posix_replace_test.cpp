// What only the real system shows about replacing a file: its mode, owner
// and group are kept, a symbolic link stays a link, and links planted by
// others are never written through.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/system/posix_system.h"
#include "platform/system/replace.h"

namespace sys {
namespace {

constexpr uid_t kOtherUser = 4321;
constexpr gid_t kOtherGroup = 4322;

class PosixReplace : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qb-replace-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    std::string at(const std::string& name) const { return dir + "/" + name; }
    static void put(const std::string& path, const std::string& bytes) { std::ofstream(path) << bytes; }
    static std::string bytes(const std::string& path) {
        std::ostringstream out;
        out << std::ifstream(path).rdbuf();
        return out.str();
    }
    static struct stat lstatOf(const std::string& path) {
        struct stat st {};
        ::lstat(path.c_str(), &st);
        return st;
    }

    std::string dir;
    PosixSystem system;
};

TEST_F(PosixReplace, TheReplacedFileKeepsItsMode) {
    put(at("KUNDEN.DAT"), "old");
    ASSERT_EQ(::chmod(at("KUNDEN.DAT").c_str(), 0640), 0);
    ASSERT_EQ(ReplaceFileContents(system, at("KUNDEN.DAT"), "new"), ioOk);
    EXPECT_EQ(bytes(at("KUNDEN.DAT")), "new");
    EXPECT_EQ(lstatOf(at("KUNDEN.DAT")).st_mode & 07777, 0640u);

    // A new file gets the mode every new file gets.
    const mode_t mask = ::umask(022);
    ASSERT_EQ(ReplaceFileContents(system, at("NEU.DAT"), ""), ioOk);
    ::umask(mask);
    EXPECT_EQ(lstatOf(at("NEU.DAT")).st_mode & 07777, 0644u);
}

TEST_F(PosixReplace, TheReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) GTEST_SKIP() << "a file can only be given to another user as root";
    put(at("KUNDEN.DAT"), "old");
    ASSERT_EQ(::chmod(at("KUNDEN.DAT").c_str(), 0640), 0);
    ASSERT_EQ(::chown(at("KUNDEN.DAT").c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(ReplaceFileContents(system, at("KUNDEN.DAT"), "new"), ioOk);
    const struct stat st = lstatOf(at("KUNDEN.DAT"));
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(st.st_gid, kOtherGroup);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(PosixReplace, ASymbolicLinkStaysALinkAndItsTargetIsReplaced) {
    ASSERT_EQ(::mkdir(at("data").c_str(), 0755), 0);
    put(at("data/KUNDEN.DAT"), "old");
    ASSERT_EQ(::chmod(at("data/KUNDEN.DAT").c_str(), 0640), 0);
    ASSERT_EQ(::symlink("data/KUNDEN.DAT", at("LINK.DAT").c_str()), 0);
    ASSERT_EQ(::symlink("LINK.DAT", at("CHAIN.DAT").c_str()), 0);

    ASSERT_EQ(ReplaceFileContents(system, at("CHAIN.DAT"), "new"), ioOk);
    EXPECT_TRUE(S_ISLNK(lstatOf(at("CHAIN.DAT")).st_mode));
    EXPECT_TRUE(S_ISLNK(lstatOf(at("LINK.DAT")).st_mode));
    EXPECT_EQ(bytes(at("data/KUNDEN.DAT")), "new");
    EXPECT_EQ(lstatOf(at("data/KUNDEN.DAT")).st_mode & 07777, 0640u);

    // A link that leads nowhere is replaced itself: nothing new appears elsewhere.
    ASSERT_EQ(::symlink("data/missing", at("DANGLING.DAT").c_str()), 0);
    ASSERT_EQ(ReplaceFileContents(system, at("DANGLING.DAT"), "x"), ioOk);
    EXPECT_TRUE(S_ISREG(lstatOf(at("DANGLING.DAT")).st_mode));
    EXPECT_FALSE(std::filesystem::exists(at("data/missing")));
}

TEST_F(PosixReplace, PlantedLinksAreNeverWrittenThrough) {
    put(at("victim"), "precious");
    put(at("KUNDEN.DAT"), "forms");
    // Links under the fixed names of earlier versions and under one of the
    // new names: leftovers are only ever plain files.
    for (const char* name : {"$dummy$.$$$", "qbtst.$$$", "qbaaaaaa.$$$"})
        ASSERT_EQ(::symlink(at("victim").c_str(), at(name).c_str()), 0);
    RemoveLeftovers(system, dir);
    ASSERT_EQ(TryCreateBeside(system, at("KUNDEN.DAT")), ioOk);
    ASSERT_EQ(ReplaceFileContents(system, at("KUNDEN.DAT"), "new forms"), ioOk);
    EXPECT_EQ(bytes(at("victim")), "precious");
    EXPECT_TRUE(S_ISLNK(lstatOf(at("qbaaaaaa.$$$")).st_mode));
}

TEST_F(PosixReplace, AnotherUsersLinkIsFollowedOnlyToTheirOwnFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user can only be made as root";
    put(at("victim"), "precious");
    // Another user's link to a file that is not theirs is refused.
    ASSERT_EQ(::symlink(at("victim").c_str(), at("NOTIZ.not").c_str()), 0);
    ASSERT_EQ(::lchown(at("NOTIZ.not").c_str(), kOtherUser, kOtherGroup), 0);
    EXPECT_EQ(ReplaceFileContents(system, at("NOTIZ.not"), "notes"), ioAccessDenied);
    EXPECT_EQ(bytes(at("victim")), "precious");
    // Theirs to their own file is followed.
    ASSERT_EQ(::chown(at("victim").c_str(), kOtherUser, kOtherGroup), 0);
    EXPECT_EQ(ReplaceFileContents(system, at("NOTIZ.not"), "notes"), ioOk);
    EXPECT_EQ(bytes(at("victim")), "notes");
}

}  // namespace
}  // namespace sys
