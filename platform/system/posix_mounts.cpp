/*
 * Finds which filesystem holds a path and which mounted filesystems store files, both from the
 * text of /proc/self/mountinfo. forEachMount splits that text and hands mount point and type to a
 * callback; longestMountPoint and storageMountPoints each filter what it delivers. mountPointOf
 * feeds longestMountPoint the live text, after resolving links in the path, because the matching
 * compares names only.
 */
#include "platform/system/posix_mounts.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/system/path.h"

namespace sys {

namespace {

// "\040" and friends back to their bytes.
std::string unescapeOctal(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Escapes take four characters; a backslash without three octal digits after it is copied
        // as it stands. A first digit of at most 3 keeps the value within one byte: \040 gives 0 *
        // 64 + 4 * 8 + 0 = 32, a blank.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            if (digits[0] >= '0' && digits[0] <= '3' && digits[1] >= '0' && digits[1] <= '7' && digits[2] >= '0' &&
                digits[2] <= '7') {
                out += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

// The n-th (0-based) blank-separated field of a line, or empty.
std::string_view field(std::string_view line, int n) {
    std::size_t pos = 0;
    for (int i = 0;; ++i) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        if (pos >= line.size()) return {};
        std::size_t end = line.find(' ', pos);
        if (end == std::string_view::npos) end = line.size();
        if (i == n) return line.substr(pos, end - pos);
        pos = end;
    }
}

bool containsPath(std::string_view mount, std::string_view path) {
    if (mount == "/") return true;
    if (path.substr(0, mount.size()) != mount) return false;
    // The match must end at a component boundary: /home holds /home/a but not /homework.
    return path.size() == mount.size() || path[mount.size()] == '/';
}

// The real path of the longest existing prefix of path, with the missing rest appended.
std::string resolveExisting(const std::string& path) {
    std::string existing = path;
    std::string rest;
    while (true) {
        char buffer[PATH_MAX];
        if (::realpath(existing.c_str(), buffer) != nullptr) return normalizePath(rest, buffer);
        if (existing == "/") return path;
        const std::string name = fileNameOf(existing);
        // With only /data existing, /data/new/a.txt gives rest "a.txt", then "new/a.txt", before
        // realpath succeeds on /data.
        rest = rest.empty() ? name : name + "/" + rest;
        existing = directoryOf(existing);
    }
}

// Each mountinfo line through f(mount point, filesystem type).
template <typename F>
void forEachMount(std::string_view mountinfo, F f) {
    std::size_t pos = 0;
    while (pos < mountinfo.size()) {
        std::size_t end = mountinfo.find('\n', pos);
        if (end == std::string_view::npos) end = mountinfo.size();
        const std::string_view line = mountinfo.substr(pos, end - pos);
        pos = end + 1;
        const std::string mount = unescapeOctal(field(line, 4));
        if (mount.empty() || mount.front() != '/') continue;
        // The optional fields end with a lone "-"; the type follows it.
        const std::size_t separator = line.find(" - ");
        // Without a separator the type is empty, which matches no kernel type, so only the mount
        // point decides.
        const std::string_view type = separator == std::string_view::npos ? "" : field(line.substr(separator + 3), 0);
        f(mount, type);
    }
}

bool isKernelInterface(std::string_view type, const std::string& mount) {
    static constexpr std::string_view kernelTypes[] = {
        "proc",      "sysfs",   "devtmpfs",    "devpts",   "cgroup",     "cgroup2",  "mqueue",
        "debugfs",   "tracefs", "securityfs",  "pstore",   "bpf",        "configfs", "fusectl",
        "hugetlbfs", "autofs",  "binfmt_misc", "efivarfs", "rpc_pipefs", "nsfs",     "selinuxfs",
    };
    if (std::find(std::begin(kernelTypes), std::end(kernelTypes), type) != std::end(kernelTypes)) return true;
    // The type list can't catch an ordinary tmpfs, as on /dev/shm, so the place counts too.
    for (std::string_view top : {"/proc", "/sys", "/dev", "/run"})
        if (containsPath(top, mount)) return true;
    return false;
}

}  // namespace

std::vector<std::string> storageMountPoints(std::string_view mountinfo) {
    std::vector<std::string> points = {"/"};
    forEachMount(mountinfo, [&](const std::string& mount, std::string_view type) {
        if (!isKernelInterface(type, mount)) points.push_back(mount);
    });
    std::sort(points.begin(), points.end());
    // unique drops only neighbours, so the sort must come first; the same point occurs twice when
    // one filesystem is mounted over another, and "/" is normally listed besides the seeded one.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

std::string longestMountPoint(std::string_view mountinfo, std::string_view absolutePath) {
    std::string best = "/";
    forEachMount(mountinfo, [&](const std::string& mount, std::string_view) {
        // For /mnt/usb/a, /mnt/usb replaces /mnt whichever order the lines come in, since only a
        // longer match wins.
        if (mount.size() > best.size() && containsPath(mount, absolutePath)) best = mount;
    });
    return best;
}

std::string readMountinfo() {
    std::ifstream in("/proc/self/mountinfo");
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return text.str();
}

std::string mountPointOf(const std::string& absolutePath) {
    return longestMountPoint(readMountinfo(), resolveExisting(absolutePath));
}

}  // namespace sys
