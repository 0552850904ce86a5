// Mount points: the "drive" of a path is the filesystem that holds it, named
// by its mount point.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sys {

// The longest mount point in a /proc/self/mountinfo text that is the
// absolute path itself or one of its directories; "/" when none is.
// Expects the kernel's format: the fifth blank-separated field of each line is
// the mount point, with blank, tab, newline and backslash written as \ooo.
std::string longestMountPoint(std::string_view mountinfo, std::string_view absolutePath);

// The mount points of a /proc/self/mountinfo text that hold files, sorted
// and without duplicates, "/" always among them: kernel interface
// filesystems (proc, sysfs, cgroup, devpts, ...) and whatever is mounted
// under /proc, /sys, /dev or /run are left out.
std::vector<std::string> storageMountPoints(std::string_view mountinfo);

// This system's /proc/self/mountinfo ("" where it cannot be read).
std::string readMountinfo();

// The mount point of an absolute path on this system. Symbolic links in the
// existing part of the path are resolved first, since they may lead to
// another filesystem.
std::string mountPointOf(const std::string& absolutePath);

}  // namespace sys
