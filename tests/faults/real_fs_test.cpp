// What the fake cannot show, on the real filesystem with real processes: a
// filesystem that fills up, two instances of the program on one file,
// two deletions in one directory at once, a program killed in the middle,
// and every write path keeping a file's link, mode and owner.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/path.h"
#include "platform/system/posix_system.h"
#include "platform/system/replace.h"
#include "platform/ui/data/stringcollectionstream.h"
#include "platform/ui/views/memostream.h"
#include "quillbox/editing/deleteform.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/store/formdelete.h"
#include "quillbox/store/formfile.h"
#include "tests/faults/write_paths.h"

namespace faults_test {
namespace {

constexpr uid_t kOtherUser = 4321;
constexpr gid_t kOtherGroup = 4322;

class RealFs : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qb-realfs-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override {
        if (mounted) ::umount2(root.c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // A tmpfs of `bytes` at the root; false where mounting is not allowed.
    bool mountSmallFilesystem(std::size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes);
        mounted = ::mount("tmpfs", root.c_str(), "tmpfs", 0, options.c_str()) == 0;
        return mounted;
    }

    // Fills the filesystem of the root until `left` bytes are free.
    void fillUntil(std::uint64_t left) {
        std::uint64_t freeBytes = 0, total = 0;
        ASSERT_EQ(system.freeSpace(root, freeBytes, total), sys::ioOk);
        if (freeBytes > left) WriteAll(system, root + "/filler", std::string(freeBytes - left, 'f'));
    }

    struct stat statOf(const std::string& path, bool follow = true) const {
        struct stat st {};
        if (follow)
            ::stat(path.c_str(), &st);
        else
            ::lstat(path.c_str(), &st);
        return st;
    }

    // A program's state with the form file open, as an instance has it.
    std::unique_ptr<FormState> openForms(const std::string& path) {
        auto state = std::make_unique<FormState>();
        state->ProgramDir = root + "/app";
        registerMemo(state->StreamRegistry);
        registerStringCollection(state->StreamRegistry);
        std::unique_ptr<sys::File> file;
        EXPECT_EQ(system.open(path, sys::OpenMode::ReadWrite, file), sys::ioOk) << path;
        if (file) AdoptFormFile(*state, path, std::move(file), &system);
        return state;
    }

    std::string root;
    bool mounted = false;
    sys::PosixSystem system;
};

// A child process running `work`; its exit code is 0 when `work` says true.
pid_t spawn(const std::function<bool()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(work() ? 0 : 1);
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// A one-byte message between two processes.
struct Pipe {
    int fds[2] = {-1, -1};
    Pipe() { EXPECT_EQ(::pipe(fds), 0); }
    ~Pipe() {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void signal() const { EXPECT_EQ(::write(fds[1], "x", 1), 1); }
    bool wait() const {
        char c;
        return ::read(fds[0], &c, 1) == 1;
    }
};

// Every write path on a filesystem that is full: each one that fails for
// room says so and leaves the old version; one that needs no room (a form
// written over its own record) stores the new one.
TEST_F(RealFs, AFullFilesystemLeavesEveryStoredFileOldOrNew) {
    if (!mountSmallFilesystem(4u << 20)) GTEST_SKIP() << "mounting a small tmpfs needs root (CI runs as root)";
    std::vector<std::string> refused;
    for (const WritePath& path : WritePaths()) {
        SCOPED_TRACE(path.name);
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(root)) std::filesystem::remove_all(entry, ignored);
        path.arrange(system, root);
        std::vector<std::string> before;
        for (const std::string& file : path.files) before.push_back(ReadAll(system, root + file));
        fillUntil(0);
        const bool succeeded = path.run(system, root).succeeded();
        for (std::size_t i = 0; i < path.files.size(); ++i)
            EXPECT_EQ(ReadAll(system, root + path.files[i]) == before[i], !succeeded) << path.files[i];
        if (!succeeded) refused.push_back(path.name);
    }
    // A save in place and a new empty file need no room.
    EXPECT_EQ(refused.size(), WritePaths().size() - 2) << ::testing::PrintToString(refused);
}

// Where no filesystem can be mounted, a file-size limit stops a real write
// part way just as well: the appended form is cut back.
TEST_F(RealFs, AWriteStoppedPartWayByTheSystemIsCutBack) {
    const std::string path = root + "/KUNDEN.DAT";
    WriteAll(system, path, FormBytes(3, "Kunde"));
    const pid_t child = spawn([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        const struct rlimit limit { 3 * 2167 + 1000, 3 * 2167 + 1000 };
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
        std::unique_ptr<FormState> state = openForms(path);
        FormRecord form{};
        form.CustomerPart.Name.set("Neu");
        std::int32_t number = 0;
        return AppendFormRecord(*state, form, number) == sys::ioDiskFull;
    });
    EXPECT_EQ(waitFor(child), 0) << "the append must fail with 101";
    EXPECT_EQ(ReadAll(system, path), FormBytes(3, "Kunde"));
}

// Two instances load form 1; one saves; the other's save is refused and
// the first one's form stays.
TEST_F(RealFs, TwoInstancesNeverOverwriteEachOthersSave) {
    const std::string path = root + "/KUNDEN.DAT";
    WriteAll(system, path, FormBytes(12, "Kunde"));
    std::unique_ptr<FormState> mine = openForms(path);
    ASSERT_EQ(ReadFormRecord(*mine, 1, mine->WorkingForm), sys::ioOk);
    Pipe loaded, saved;
    const pid_t other = spawn([&] {
        std::unique_ptr<FormState> theirs = openForms(path);
        if (ReadFormRecord(*theirs, 1, theirs->WorkingForm) != sys::ioOk) return false;
        loaded.signal();
        theirs->WorkingForm.CustomerPart.City.set("Ihre Stadt");
        const bool ok = WriteFormRecord(*theirs, 1, theirs->WorkingForm, &theirs->StoredForm) == sys::ioOk;
        saved.signal();
        return ok;
    });
    ASSERT_TRUE(loaded.wait());
    ASSERT_TRUE(saved.wait());
    EXPECT_EQ(waitFor(other), 0);
    mine->WorkingForm.CustomerPart.City.set("Meine Stadt");
    EXPECT_EQ(WriteFormRecord(*mine, 1, mine->WorkingForm, &mine->StoredForm), ioFormChangedElsewhere);
    FormRecord stored;
    ASSERT_EQ(ReadFormRecord(*mine, 1, stored), sys::ioOk);
    EXPECT_EQ(stored.CustomerPart.City.get(), "Ihre Stadt");
}

// One instance deletes form 2 while the other has form 5 loaded: the
// other's save is refused, as its form 5 is another form now.
// The deletion replaced the file: the form is found as it was loaded, one
// number down, and saved there; the new file is the form file from then on.
TEST_F(RealFs, ASaveAfterAnotherInstancesDeletionLandsInItsForm) {
    const std::string path = root + "/data/KUNDEN.DAT";
    std::filesystem::create_directories(root + "/data");
    std::filesystem::create_directories(root + "/app");
    WriteAll(system, path, FormBytes(12, "Kunde"));
    std::unique_ptr<FormState> mine = openForms(path);
    ASSERT_EQ(ReadFormRecord(*mine, 5, mine->WorkingForm), sys::ioOk);
    const pid_t other = spawn([&] {
        std::unique_ptr<FormState> theirs = openForms(path);
        FormRecord shown;
        return ReadFormRecord(*theirs, 2, shown) == sys::ioOk && DeleteFormAndNotes(system, *theirs, 2, &shown).done();
    });
    EXPECT_EQ(waitFor(other), 0);
    mine->WorkingForm.CustomerPart.City.set("Meine Stadt");
    // Without the bytes as loaded nothing shows which form it is.
    EXPECT_EQ(WriteFormRecord(*mine, 5, mine->WorkingForm), ioFormFileReplaced);
    std::int32_t number = 0;
    EXPECT_EQ(AppendFormRecord(*mine, mine->WorkingForm, number), ioFormFileReplaced);
    ASSERT_EQ(WriteFormRecord(*mine, 5, mine->WorkingForm, &mine->StoredForm), sys::ioOk);
    EXPECT_EQ(mine->FormPosition, 4);
    std::string expected = FormBytes(12, "Kunde");
    expected.erase(2167, 2167);
    expected.replace(3 * 2167, 2167, reinterpret_cast<const char*>(&mine->WorkingForm), 2167);
    EXPECT_EQ(ReadAll(system, path), expected);
    EXPECT_EQ(AppendFormRecord(*mine, mine->WorkingForm, number), sys::ioOk);
    EXPECT_EQ(number, 12);
}

// Two instances delete a form each, in two form files of one directory, at
// the same moment: each file ends as it should, nothing of one in the other.
TEST_F(RealFs, TwoDeletionsInOneDirectoryNeverMixTheirFiles) {
    std::filesystem::create_directories(root + "/app");
    const std::string a = root + "/A.DAT", b = root + "/B.DAT";
    WriteAll(system, a, FormBytes(3000, "A"));
    WriteAll(system, b, FormBytes(3000, "B"));
    Pipe go;
    auto deleteIn = [&](const std::string& path) {
        return spawn([&, path] {
            std::unique_ptr<FormState> state = openForms(path);
            if (!go.wait()) return false;
            return DeleteFormAndNotes(system, *state, 1000, nullptr).done();
        });
    };
    const pid_t first = deleteIn(a), second = deleteIn(b);
    go.signal();
    go.signal();
    EXPECT_EQ(waitFor(first), 0);
    EXPECT_EQ(waitFor(second), 0);
    for (const auto& [path, tag] : {std::pair{a, "A"}, std::pair{b, "B"}}) {
        std::string expected = FormBytes(3000, tag);
        expected.erase(999 * 2167, 2167);
        EXPECT_TRUE(ReadAll(system, path) == expected) << path;
    }
}

// A program killed in the middle of a deletion leaves the form file as it
// was and a temporary file, which the next deletion there removes, so its
// room counts as free again.
TEST_F(RealFs, AKilledDeletionChangesNothingAndItsLeftoverIsCleared) {
    std::filesystem::create_directories(root + "/app");
    const std::string path = root + "/KUNDEN.DAT";
    const std::string forms = FormBytes(20000, "Kunde");
    WriteAll(system, path, forms);
    Pipe started;
    const pid_t victim = spawn([&] {
        std::unique_ptr<FormState> state = openForms(path);
        const DeleteProgress stall = [&](std::int64_t, std::int64_t) {
            started.signal();
            ::pause();  // killed here
            return true;
        };
        return DeleteFormAndNotes(system, *state, 7, nullptr, stall).done();
    });
    ASSERT_TRUE(started.wait());
    ::kill(victim, SIGKILL);
    EXPECT_EQ(waitFor(victim), 100 + SIGKILL);
    EXPECT_TRUE(ReadAll(system, path) == forms) << "the form file is as it was";

    auto leftovers = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(root))
            count += sys::isTemporaryName(entry.path().filename().string()) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(leftovers(), 1);
    std::unique_ptr<FormState> next = openForms(path);
    const DeleteSpace space = CheckDeleteSpace(system, *next);
    EXPECT_EQ(leftovers(), 0);
    EXPECT_GT(space.freeBytes, 0);
}

// Every write path keeps a stored file's symbolic link (the file it leads
// to gets the new version), its mode and, as root (as in CI), its owner
// and group.
TEST_F(RealFs, EveryWritePathKeepsLinkModeAndOwner) {
    const bool root_ = ::geteuid() == 0;
    for (const WritePath& path : WritePaths()) {
        if (!path.replacesInPlace) continue;
        SCOPED_TRACE(path.name);
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(root)) std::filesystem::remove_all(entry, ignored);
        path.arrange(system, root);
        std::filesystem::create_directories(root + "/real");
        for (const std::string& file : path.files) {
            const std::string real = root + "/real/" + sys::fileNameOf(file);
            ASSERT_EQ(::rename((root + file).c_str(), real.c_str()), 0);
            ASSERT_EQ(::symlink(real.c_str(), (root + file).c_str()), 0);
            // A program stays a program; everything else is data.
            ASSERT_EQ(::chmod(real.c_str(), system.isExecutable(real) ? 0750 : 0640), 0);
            if (root_) {
                ASSERT_EQ(::chown(real.c_str(), kOtherUser, kOtherGroup), 0);
            }
        }
        ASSERT_TRUE(path.run(system, root).succeeded());
        for (const std::string& file : path.files) {
            EXPECT_TRUE(S_ISLNK(statOf(root + file, false).st_mode)) << file << " is no longer a link";
            const std::string real = root + "/real/" + sys::fileNameOf(file);
            const struct stat st = statOf(real);
            EXPECT_EQ(st.st_mode & 07777, system.isExecutable(real) ? 0750u : 0640u) << file;
            if (root_) {
                EXPECT_EQ(st.st_uid, kOtherUser) << file;
                EXPECT_EQ(st.st_gid, kOtherGroup) << file;
            }
        }
    }
}

}  // namespace
}  // namespace faults_test
