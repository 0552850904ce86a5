/*
 * Pins how failed POSIX calls become DOS-style codes and which of them reach the critical-error
 * hook. mapErrno knows just the errno and the direction; PosixErrorReporter also looks at the
 * path, to tell a missing file from a missing directory and to give the hook a mount point. The
 * parsers for the mount table and memory figures take their text as a string, so they are fed
 * made-up lines, with a check of the running system beside them. The reporter tests share a
 * temporary directory and a record of hook calls.
 */
#include "platform/system/posix_errors.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/posix_memory.h"
#include "platform/system/posix_mounts.h"

namespace sys {
namespace {

TEST(ErrnoMap, DosCodesAndWhichOnesAreDeviceErrors) {
    struct Case {
        int error;
        // Needed because one errno can give several codes: EIO is 160 on a write, 161 on a read
        // and 162 otherwise.
        IoDirection direction;
        IoResult result;
        // Cannot be told from the code: EIO with direction Other and ENOMEM both give 162, but of
        // these two only EIO is critical.
        bool critical;
    };
    const Case cases[] = {
        {0, IoDirection::Other, 0, false},         {ENOENT, IoDirection::Read, 2, false},
        {ENOTDIR, IoDirection::Read, 3, false},    {ENAMETOOLONG, IoDirection::Read, 3, false},
        {EMFILE, IoDirection::Read, 4, false},     {ENFILE, IoDirection::Write, 4, false},
        {EACCES, IoDirection::Write, 5, false},    {EPERM, IoDirection::Write, 5, false},
        {EISDIR, IoDirection::Write, 5, false},    {EEXIST, IoDirection::Write, 5, false},
        {ENOTEMPTY, IoDirection::Write, 5, false}, {EBADF, IoDirection::Read, 6, false},
        {EINVAL, IoDirection::Other, 12, false},   {EXDEV, IoDirection::Write, 17, false},
        {ENOSPC, IoDirection::Write, 101, false},  {EDQUOT, IoDirection::Write, 101, false},
        {EFBIG, IoDirection::Write, 101, false},   {EROFS, IoDirection::Write, 150, true},
        {ENXIO, IoDirection::Read, 152, true},     {ENODEV, IoDirection::Read, 152, true},
        {ENOMEDIUM, IoDirection::Read, 152, true}, {ETIMEDOUT, IoDirection::Read, 152, true},
        {EBADMSG, IoDirection::Read, 154, true},   {EMEDIUMTYPE, IoDirection::Read, 157, true},
        {EIO, IoDirection::Write, 160, true},      {EIO, IoDirection::Read, 161, true},
        {EIO, IoDirection::Other, 162, true},      {EREMOTEIO, IoDirection::Write, 160, true},
        {ESTALE, IoDirection::Read, 162, true},    {ENOMEM, IoDirection::Read, 162, false},
        {EPROTO, IoDirection::Write, 162, false},
    };
    for (const Case& c : cases) {
        const ErrnoMapping m = mapErrno(c.error, c.direction);
        EXPECT_EQ(m.result, c.result) << "errno " << c.error;
        EXPECT_EQ(m.critical, c.critical) << "errno " << c.error;
    }
}

class ErrorReporter : public ::testing::Test {
protected:
    void SetUp() override {
        // An array, since mkdtemp writes the final name over the Xs in place.
        char pattern[] = "/tmp/qb-errors-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        reporter.setHook([this](int code, const std::string& drive) { calls.push_back({code, drive}); });
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    struct Call {
        int code;
        std::string drive;
    };
    std::string dir;
    PosixErrorReporter reporter;
    std::vector<Call> calls;
};

TEST_F(ErrorReporter, MissingFileIsTwoAndMissingDirectoryOnTheWayIsThree) {
    EXPECT_EQ(reporter.report(ENOENT, IoDirection::Read, dir + "/none.dat"), 2);
    // Same errno, but here the directory holding the name is missing too, which turns 2 into 3.
    EXPECT_EQ(reporter.report(ENOENT, IoDirection::Read, dir + "/nodir/none.dat"), 3);
    // A missing directory itself is "path not found".
    EXPECT_EQ(reporter.report(ENOENT, IoDirection::Other, dir + "/nodir", true), 3);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ErrorReporter, DeviceErrorsCallTheHookWithCodeAndMountPoint) {
    EXPECT_EQ(reporter.report(EROFS, IoDirection::Write, dir + "/x"), 150);
    EXPECT_EQ(reporter.report(EIO, IoDirection::Read, dir + "/x"), 161);
    EXPECT_EQ(reporter.report(EACCES, IoDirection::Write, dir + "/x"), 5);
    // Three reports, two calls: EACCES became 5 without the hook.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].code, ceWriteProtected);
    EXPECT_EQ(calls[1].code, ceReadFault);
    EXPECT_EQ(calls[0].drive, mountPointOf(dir));
}

TEST_F(ErrorReporter, ARaisedResultCallsTheHookOnlyForDeviceErrors) {
    // raise() starts from a result already known rather than an errno; of these three only
    // ioReadFault is a device error.
    reporter.raise(ioReadFault, dir + "/x");
    reporter.raise(ioAccessDenied, dir + "/x");
    reporter.raise(ioOk, dir + "/x");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].code, ceReadFault);
    EXPECT_EQ(calls[0].drive, mountPointOf(dir));
}

TEST_F(ErrorReporter, WorksWithoutAHook) {
    PosixErrorReporter bare;
    EXPECT_EQ(bare.report(ENOMEDIUM, IoDirection::Read, dir), 152);
}

TEST(MountTable, LongestMountPointThatHoldsThePath) {
    // The fifth field is the mount point, with a blank written as \040 that must be decoded. The
    // last line has too few fields and has to be passed over.
    const std::string mountinfo =
        "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
        "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "40 28 8:17 / /mnt/data rw - ext4 /dev/sdb1 rw\n"
        "41 40 8:33 / /mnt/data/usb\\040stick rw - vfat /dev/sdc1 rw\n"
        "42 28 8:49 / /mnt/data2 rw - ext4 /dev/sdd1 rw\n"
        "garbage\n";
    struct Case {
        const char* path;
        const char* mount;
    };
    // A mount point matches on whole path parts: /mnt/data2/x.dat and /mnt/datax both begin with
    // /mnt/data but do not lie in it, and /mnt/data/usb falls back to /mnt/data.
    const Case cases[] = {
        {"/home/u/x.dat", "/"},
        {"/mnt/data", "/mnt/data"},
        {"/mnt/data/forms/x.dat", "/mnt/data"},
        {"/mnt/data2/x.dat", "/mnt/data2"},
        {"/mnt/datax", "/"},
        {"/mnt/data/usb stick/KUNDEN.DAT", "/mnt/data/usb stick"},
        {"/mnt/data/usb", "/mnt/data"},
        {"/proc/self", "/proc"},
    };
    for (const Case& c : cases) EXPECT_EQ(longestMountPoint(mountinfo, c.path), c.mount) << c.path;
    EXPECT_EQ(longestMountPoint("", "/a/b"), "/");
}

TEST(MountTable, StorageMountPointsLeaveOutKernelInterfaces) {
    const std::string mountinfo =
        "22 28 0:21 / /proc rw,relatime - proc proc rw\n"
        "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "24 28 0:6 / /dev rw - devtmpfs devtmpfs rw\n"
        "26 24 0:24 / /dev/shm rw - tmpfs tmpfs rw\n"
        "33 32 0:30 / /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu\n"
        "34 28 0:31 / /run/user/1000 rw - tmpfs tmpfs rw\n"
        "35 28 0:32 / /media/usb\\040stick rw shared:5 - vfat /dev/sdc1 rw\n"
        "36 28 0:33 / /home rw master:1 - ext4 /dev/sda2 rw\n"
        "37 28 0:34 / /tmp rw - tmpfs tmpfs rw\n"
        "38 28 0:35 / /proc/sys/fs/binfmt_misc rw - autofs systemd-1 rw\n"
        "39 36 0:36 / /home rw - ext4 /dev/sda3 rw\n";
    // The file system type alone does not decide: tmpfs at /tmp stays while tmpfs at /dev/shm
    // goes. /home is mounted twice but listed once, and the order is by name, not by table.
    const std::vector<std::string> expected = {"/", "/home", "/media/usb stick", "/tmp"};
    EXPECT_EQ(storageMountPoints(mountinfo), expected);
    EXPECT_EQ(storageMountPoints(""), std::vector<std::string>{"/"});
}

TEST(MountTable, ThisSystemHasARootMount) {
    EXPECT_EQ(mountPointOf("/"), "/");
    const std::string tmp = mountPointOf("/tmp/does/not/exist");
    // rfind with start 0 tests for a prefix, which holds whether /tmp is a mount of its own or
    // part of /.
    EXPECT_EQ(std::string("/tmp/does/not/exist").rfind(tmp, 0), 0u) << tmp;
}

TEST(MemoryInfo, ReadsValuesInBytes) {
    const std::string meminfo =
        "MemTotal:       32000000 kB\n"
        "MemFree:         1000 kB\n"
        "MemAvailable:    204800 kB\n"
        "VmSize:\t  12 kB\n"
        "Plain: 77\n"
        "Broken:  kB\n";
    EXPECT_EQ(procValueBytes(meminfo, "MemAvailable"), 204800ull * 1024);
    EXPECT_EQ(procValueBytes(meminfo, "MemFree"), 1000ull * 1024);
    EXPECT_EQ(procValueBytes(meminfo, "VmSize"), 12ull * 1024);
    // Without kB the number is taken as it stands, not multiplied by 1024.
    EXPECT_EQ(procValueBytes(meminfo, "Plain"), 77u);
    // No digits gives no value rather than 0, which would read as no memory at all.
    EXPECT_EQ(procValueBytes(meminfo, "Broken"), std::nullopt);
    EXPECT_EQ(procValueBytes(meminfo, "Mem"), std::nullopt);  // no prefix matches
    EXPECT_EQ(procValueBytes(meminfo, "SwapFree"), std::nullopt);
}

TEST(MemoryInfo, LimitsCapWhatIsLeftUnderThem) {
    EXPECT_EQ(capByLimit(1000, std::nullopt, 900), 1000u);
    // The arguments are what is available, the limit and what is used of it: 5000 - 4500 leaves
    // 500, less than the 1000 available.
    EXPECT_EQ(capByLimit(1000, 5000, 4500), 500u);
    EXPECT_EQ(capByLimit(1000, 5000, 100), 1000u);
    // More used than the limit allows: 5000 - 6000 must end at 0 and not wrap round to a huge
    // unsigned number.
    EXPECT_EQ(capByLimit(1000, 5000, 6000), 0u);
    EXPECT_GT(systemAvailableMemory(), 0u);
}

}  // namespace
}  // namespace sys
