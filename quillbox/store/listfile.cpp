/*
 * Converts string lists to and from their stored bytes and replaces a list file under a lock.
 * ListFileBytes and ReadListBytes are counterparts: the writer raises the limit to the count
 * because the reader rejects a smaller one. SaveListFile builds the new bytes before it takes the
 * lock, then compares the file with what ReadStoredList returned earlier, and uses ReadListBytes
 * to decide whether the old content needs a backup.
 */
#include "quillbox/store/listfile.h"

#include <algorithm>
#include <memory>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "quillbox/store/sidefile.h"

namespace {

constexpr int kMaxCount = 32767;

// Values outside the 16-bit range are clamped, not wrapped. The low byte goes first: 300 (0x012C)
// is stored as 2C 01.
void append16(std::string& out, int value) {
    const auto word = static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(value, -32768, 32767)));
    out += static_cast<char>(word & 0xFF);
    out += static_cast<char>(word >> 8);
}

// The bytes pass through unsigned char so that one of 0x80 or more does not spread its sign into
// the other; FF FF gives -1. The caller makes sure that at + 1 lies within the bytes.
int int16At(std::string_view bytes, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                                                (static_cast<unsigned char>(bytes[at + 1]) << 8)));
}

}  // namespace

std::string ListFileName(std::uint16_t fileNumber) { return std::to_string(fileNumber) + ".vgb"; }

std::string ListFilePath(sys::System& system, const std::string& programDir, std::uint16_t fileNumber) {
    const std::string name = ListFileName(fileNumber);
    return sys::joinPath(programDir, sys::findFileAnyCase(system, programDir, name).value_or(name));
}

std::optional<std::string> ListFileBytes(const ListEntries& list) {
    // Capped one above the maximum, so a huge size cannot overflow the int and is still refused
    // below.
    const int count = static_cast<int>(std::min<std::size_t>(list.entries.size(), kMaxCount + 1));
    if (count > kMaxCount) return std::nullopt;
    std::string bytes;
    append16(bytes, kListObjectType);
    append16(bytes, count);
    // With 12 entries and a limit of 10, 12 is written.
    append16(bytes, std::clamp(list.limit, count, kMaxCount));
    append16(bytes, list.delta);
    for (const std::string& entry : list.entries) {
        if (entry.size() > 255) return std::nullopt;
        bytes += static_cast<char>(entry.size());
        bytes += entry;
    }
    bytes += static_cast<char>(list.duplicates ? 1 : 0);
    return bytes;
}

std::optional<ListEntries> ReadListBytes(std::string_view bytes) {
    if (bytes.size() < 8 || int16At(bytes, 0) != kListObjectType) return std::nullopt;
    ListEntries list;
    const int count = int16At(bytes, 2);
    list.limit = int16At(bytes, 4);
    list.delta = int16At(bytes, 6);
    // Every entry takes at least its length byte, and the duplicates byte follows.
    std::size_t at = 8;
    // Checked before the reserve, so a damaged count cannot ask for more room than the file
    // justifies: 3 entries need at least 4 bytes after the header.
    if (count < 0 || list.limit < count || static_cast<std::size_t>(count) + 1 > bytes.size() - at) return std::nullopt;
    list.entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (at >= bytes.size()) return std::nullopt;
        const std::size_t length = static_cast<unsigned char>(bytes[at]);
        // at is below the size here, so the subtraction cannot wrap around.
        if (length > bytes.size() - at - 1) return std::nullopt;
        list.entries.emplace_back(bytes.substr(at + 1, length));
        at += 1 + length;
    }
    if (at >= bytes.size()) return std::nullopt;
    list.duplicates = bytes[at] != 0;
    return list;
}

StoredList ReadStoredList(sys::System& system, const std::string& path) {
    StoredList stored;
    std::unique_ptr<sys::File> file;
    // A failed open or read leaves exists false, so a later save with this result goes through
    // only if the file is empty by then.
    if (system.open(path, sys::OpenMode::Read, file) == sys::ioOk && ReadWholeSideFile(*file, stored.bytes))
        stored.exists = !stored.bytes.empty();
    return stored;
}

sys::IoResult SaveListFile(sys::System& system, const std::string& path, const ListEntries& list,
                           const StoredList* loaded, std::string* backup) {
    // On POSIX systems a rename over a file does not ask for write permission on that file, so it
    // is checked here.
    if (system.exists(path) && !system.isWritable(path)) return sys::ioAccessDenied;
    // Only a list the format cannot hold fails here; the dialog never builds one.
    const std::optional<std::string> bytes = ListFileBytes(list);
    if (!bytes) return sys::ioInvalidAccess;

    sys::ReplaceLock lock(system);
    if (const sys::IoResult io = lock.acquire(path); io != sys::ioOk) return io;
    // Read under the lock, so no other lock taker can save between the comparison and the
    // replacement.
    std::string current;
    if (!ReadWholeSideFile(lock.file(), current)) return sys::ioDiskReadError;
    // An empty file counts as no file on both sides; without loaded nothing is compared.
    if (loaded != nullptr && (loaded->exists ? current != loaded->bytes : !current.empty()))
        return ioListChangedElsewhere;
    // A file that holds no list is not dropped: it is kept beside.
    if (!current.empty() && !ReadListBytes(current)) {
        const std::string name = FreeBackupName(system, path, 'v');
        if (name.empty()) return sys::ioAccessDenied;
        // The copy must be complete before the list is replaced; if it fails, the old file is
        // still in place.
        if (const sys::IoResult io =
                sys::ReplaceFileContents(system, sys::joinPath(sys::directoryOf(path), name), current);
            io != sys::ioOk)
            return io;
        if (backup != nullptr) *backup = name;
    }
    return sys::ReplaceFileContents(system, path, *bytes);
}
