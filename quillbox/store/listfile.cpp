#include "quillbox/store/listfile.h"

#include <algorithm>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "platform/ui/data/bufstream.h"
#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/stringcollection.h"
#include "quillbox/editing/listcontexts.h"
#include "quillbox/store/sidefile.h"

namespace {

constexpr std::size_t kBufferSize = 1024;
// A list the program starts: room for 10 entries, growing by 2.
constexpr int kNewListLimit = 10, kNewListDelta = 2;

// The stored form of the list, with its type number.
std::string listBytes(const TStreamRegistry& registry, const TStringCollection& entries, sys::IoResult& result) {
    TMemoryStream stream({}, &registry);
    stream.put(&entries);
    // Only a list the format cannot hold (over 32767 entries, an entry over
    // 255 characters) fails here; the dialog never builds one.
    result = stream.status() == stOk ? sys::ioOk : sys::ioInvalidAccess;
    return stream.bytes();
}

}  // namespace

std::string ListFilePath(sys::System& system, const std::string& programDir, std::uint16_t fileNumber) {
    const std::string name = ListFileName(fileNumber);
    return sys::joinPath(programDir, sys::findFileAnyCase(system, programDir, name).value_or(name));
}

std::unique_ptr<TStringCollection> LoadDefaultList(sys::System& system, const TStreamRegistry& registry,
                                                   const std::string& path, StoredList* stored) {
    if (stored != nullptr) {
        *stored = {};
        std::unique_ptr<sys::File> file;
        if (system.open(path, sys::OpenMode::Read, file) == sys::ioOk && ReadWholeSideFile(*file, stored->bytes))
            stored->exists = !stored->bytes.empty();
    }
    TBufStream stream(system, path, stOpenRead, kBufferSize, &registry);
    if (stream.status() == stOk) {
        if (std::unique_ptr<TStringCollection> entries = stream.get<TStringCollection>()) return entries;
    }
    return std::make_unique<TStringCollection>(kNewListLimit, kNewListDelta);
}

sys::IoResult SaveDefaultList(sys::System& system, const TStreamRegistry& registry, const std::string& path,
                              const TStringCollection& entries, const StoredList* loaded, std::string* backup) {
    if (system.exists(path) && !system.isWritable(path)) return sys::ioAccessDenied;
    sys::IoResult result = sys::ioOk;
    const std::string bytes = listBytes(registry, entries, result);
    if (result != sys::ioOk) return result;

    sys::ReplaceLock lock(system);
    if (result = lock.acquire(path); result != sys::ioOk) return result;
    std::string current;
    if (!ReadWholeSideFile(lock.file(), current)) return sys::ioDiskReadError;
    if (loaded != nullptr && (loaded->exists ? current != loaded->bytes : !current.empty()))
        return ioListChangedElsewhere;
    // A file that holds no list is not dropped: it is kept beside.
    if (!current.empty() && TMemoryStream(current, &registry).get<TStringCollection>() == nullptr) {
        const std::string name = FreeBackupName(system, path, 'v');
        if (name.empty()) return sys::ioAccessDenied;
        if (result = sys::ReplaceFileContents(system, sys::joinPath(sys::directoryOf(path), name), current);
            result != sys::ioOk)
            return result;
        if (backup != nullptr) *backup = name;
    }
    return sys::ReplaceFileContents(system, path, bytes);
}
