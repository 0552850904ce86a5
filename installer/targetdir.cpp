#include "installer/targetdir.h"

#include "platform/system/path.h"

std::string TrimDirectoryInput(std::string input) {
    while (!input.empty() && input.back() == ' ') input.pop_back();
    while (!input.empty() && input.front() == ' ') input.erase(0, 1);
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
