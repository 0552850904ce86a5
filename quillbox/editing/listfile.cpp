#include "quillbox/editing/listfile.h"

#include <algorithm>

#include "platform/system/path.h"
#include "platform/ui/bufstream.h"
#include "platform/ui/memorystream.h"
#include "platform/ui/stringcollection.h"
#include "quillbox/editing/listcontexts.h"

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

// Writes `bytes` as a new file at `path` in pieces of the buffer size,
// pushes them to the medium and closes the file; the first failure counts.
sys::IoResult writeNewFile(sys::System& system, const std::string& path, const std::string& bytes) {
    std::unique_ptr<sys::File> file;
    sys::IoResult result = system.open(path, sys::OpenMode::Create, file);
    if (result != sys::ioOk) return result;
    for (std::size_t at = 0; at < bytes.size() && result == sys::ioOk; at += kBufferSize)
        result = file->write(bytes.data() + at, std::min(kBufferSize, bytes.size() - at));
    if (result == sys::ioOk) result = file->flush();
    const sys::IoResult closed = file->close();
    return result != sys::ioOk ? result : closed;
}

}  // namespace

std::string ListFilePath(sys::System& system, const std::string& programDir, std::uint16_t fileNumber) {
    const std::string name = ListFileName(fileNumber);
    return sys::joinPath(programDir, sys::findFileAnyCase(system, programDir, name).value_or(name));
}

std::unique_ptr<TStringCollection> LoadDefaultList(sys::System& system, const TStreamRegistry& registry,
                                                   const std::string& path) {
    TBufStream stream(system, path, stOpenRead, kBufferSize, &registry);
    if (stream.status() == stOk) {
        if (std::unique_ptr<TStringCollection> entries = stream.get<TStringCollection>()) return entries;
    }
    return std::make_unique<TStringCollection>(kNewListLimit, kNewListDelta);
}

sys::IoResult SaveDefaultList(sys::System& system, const TStreamRegistry& registry, const std::string& path,
                              const TStringCollection& entries) {
    if (system.exists(path) && !system.isWritable(path)) return sys::ioAccessDenied;
    sys::IoResult result = sys::ioOk;
    const std::string bytes = listBytes(registry, entries, result);
    if (result != sys::ioOk) return result;

    const std::string temporary = sys::replaceExtension(path, ".$$$");
    result = writeNewFile(system, temporary, bytes);
    if (result == sys::ioOk) result = system.rename(temporary, path);
    if (result != sys::ioOk) system.erase(temporary);
    return result;
}
