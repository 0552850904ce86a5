/*
 * Reads a small file whole through its open handle, and picks a backup name that is not yet taken.
 */
#include "quillbox/store/sidefile.h"

#include <cstdint>

#include "platform/system/path.h"

namespace {

constexpr std::int64_t kMaxSideFileBytes = std::int64_t{16} << 20;

}  // namespace

bool ReadWholeSideFile(sys::File& file, std::string& bytes) {
    std::int64_t size = 0;
    if (file.size(size) != sys::ioOk || size > kMaxSideFileBytes) return false;
    bytes.assign(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    // Rewinds first, since the handle may stand anywhere; a short read counts as failure.
    return file.seek(0) == sys::ioOk && file.read(bytes.data(), bytes.size(), got) == sys::ioOk && got == bytes.size();
}

std::string FreeBackupName(sys::System& system, const std::string& path, char letter) {
    const sys::PathParts parts = sys::splitPath(path);
    for (int n = 1; n <= 99; ++n) {
        // With letter v, n = 7 ends in .v07; the name comes back without its directory.
        const std::string name = parts.name + "." + letter + (n < 10 ? "0" : "") + std::to_string(n);
        if (!sys::findFileAnyCase(system, sys::directoryOf(path), name)) return name;
    }
    return "";
}
