// What every File can do with the other operations.
#include <algorithm>
#include <vector>

#include "platform/system/system.h"

namespace sys {

// Fields that identity and size do not fill, such as modifiedNs, keep their reset defaults.
IoResult File::status(FileStatus& status) {
    status = {};
    if (const IoResult io = identity(status.identity); io != ioOk) return io;
    return size(status.size);
}

// Writes at this file's current position and moves the source's; after an error, pieces already
// written stay.
IoResult File::copyFrom(File& source, std::int64_t offset, std::int64_t length) {
    constexpr std::int64_t kPiece = 1 << 20;
    if (length <= 0) return ioOk;
    if (const IoResult io = source.seek(offset); io != ioOk) return io;
    // One buffer serves all rounds: 2.5 MiB goes as 1, 1 and 0.5 MiB.
    std::vector<char> buffer(static_cast<std::size_t>(std::min(length, kPiece)));
    while (length > 0) {
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(length, kPiece));
        std::size_t got = 0;
        if (const IoResult io = source.read(buffer.data(), wanted, got); io != ioOk) return io;
        // The short piece is dropped unwritten.
        if (got != wanted) return ioDiskReadError;  // the source ended early
        if (const IoResult io = write(buffer.data(), got); io != ioOk) return io;
        length -= static_cast<std::int64_t>(got);
    }
    return ioOk;
}

}  // namespace sys
