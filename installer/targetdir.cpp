#include "installer/targetdir.h"

#include <algorithm>

#include "platform/system/path.h"

std::string TrimDirectoryInput(std::string input) {
    while (!input.empty() && input.back() == ' ') input.pop_back();
    while (!input.empty() && input.front() == ' ') input.erase(0, 1);
    // A DOS path as users of the old program type it: a drive in front is
    // dropped (the drive is the list's), and backslashes separate.
    const bool drive = input.size() >= 2 && input[1] == ':' &&
                       ((input[0] >= 'A' && input[0] <= 'Z') || (input[0] >= 'a' && input[0] <= 'z'));
    if (drive) input.erase(0, 2);
    std::replace(input.begin(), input.end(), '\\', '/');
    if (!input.empty() && input.front() == '/') input.erase(0, 1);
    if (!input.empty() && input.back() == '/') input.pop_back();
    return input;
}

std::string TargetDirectory(const std::string& mountPoint, const std::string& trimmed) {
    if (trimmed.empty()) return mountPoint;
    return sys::normalizePath(sys::joinPath(mountPoint, trimmed), "/");
}

bool SameDirectory(const std::string& target, const std::string& source) {
    return sys::equalsIgnoreCase(sys::normalizePath(target, "/"), sys::normalizePath(source, "/"));
}
