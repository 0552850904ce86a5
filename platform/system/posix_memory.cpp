/*
 * Estimates how many bytes this process can still get, by taking the kernel's figure for available
 * memory and lowering it to what the process's own limits leave. systemAvailableMemory reads the
 * two /proc texts, procValueBytes picks single numbers out of them, and capByLimit applies the
 * limits one after the other, so the tightest one decides. An unreadable text comes back empty and
 * its values simply count as missing.
 */
#include "platform/system/posix_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace sys {

namespace {

std::string readText(const char* path) {
    std::ifstream in(path);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return text.str();
}

std::optional<std::uint64_t> limitOf(int resource) {
    struct rlimit limit {};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

}  // namespace

std::optional<std::uint64_t> procValueBytes(std::string_view text, std::string_view key) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // The size test comes first so that line[key.size()] exists; the colon keeps a key from
        // matching a longer name that begins with it.
        if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ':') continue;

        std::size_t i = key.size() + 1;
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] < '0' || line[i] > '9') return std::nullopt;
        std::uint64_t value = 0;
        for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) value = value * 10 + (line[i] - '0');
        while (i < line.size() && line[i] == ' ') ++i;
        // "VmSize:  2048 kB" gives 2048 * 1024 = 2097152.
        return line.substr(i) == "kB" ? value * 1024 : value;
    }
    return std::nullopt;
}

std::uint64_t capByLimit(std::uint64_t available, std::optional<std::uint64_t> limit, std::uint64_t used) {
    if (!limit) return available;
    // Use at or above the limit leaves 0 instead of wrapping round: limit 300 and used 100 leave
    // 200.
    const std::uint64_t left = *limit > used ? *limit - used : 0;
    return available < left ? available : left;
}

std::uint64_t systemAvailableMemory() {
    std::optional<std::uint64_t> available = procValueBytes(readText("/proc/meminfo"), "MemAvailable");
    if (!available) {
        const long pages = ::sysconf(_SC_AVPHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        available = pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * pageSize : 0;
    }
    const std::string status = readText("/proc/self/status");
    std::uint64_t result = *available;
    result = capByLimit(result, limitOf(RLIMIT_AS), procValueBytes(status, "VmSize").value_or(0));
    result = capByLimit(result, limitOf(RLIMIT_DATA), procValueBytes(status, "VmData").value_or(0));
    return result;
}

}  // namespace sys
