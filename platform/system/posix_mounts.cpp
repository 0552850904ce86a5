#include "platform/system/posix_mounts.h"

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
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            if (digits[0] >= '0' && digits[0] <= '3' && digits[1] >= '0' && digits[1] <= '7' &&
                digits[2] >= '0' && digits[2] <= '7') {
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
        rest = rest.empty() ? name : name + "/" + rest;
        existing = directoryOf(existing);
    }
}

}  // namespace

std::string longestMountPoint(std::string_view mountinfo, std::string_view absolutePath) {
    std::string best = "/";
    std::size_t pos = 0;
    while (pos < mountinfo.size()) {
        std::size_t end = mountinfo.find('\n', pos);
        if (end == std::string_view::npos) end = mountinfo.size();
        const std::string mount = unescapeOctal(field(mountinfo.substr(pos, end - pos), 4));
        if (!mount.empty() && mount.front() == '/' && mount.size() > best.size() && containsPath(mount, absolutePath))
            best = mount;
        pos = end + 1;
    }
    return best;
}

std::string mountPointOf(const std::string& absolutePath) {
    std::ifstream in("/proc/self/mountinfo");
    if (!in) return "/";
    std::ostringstream text;
    text << in.rdbuf();
    return longestMountPoint(text.str(), resolveExisting(absolutePath));
}

}  // namespace sys
