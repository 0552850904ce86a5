#include "quillbox/history/historyprune.h"

#include <algorithm>
#include <optional>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "quillbox/history/checksum.h"
#include "quillbox/history/historyformat.h"

namespace hist {

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;

}  // namespace

std::size_t KeptWhateverTheirAge(const Limits& limits) { return std::max<std::size_t>(1, limits.maxEntries / 10); }

bool PruneDue(std::uint32_t entries, std::int64_t firstUtc, const Limits& limits, std::int64_t nowUtc) {
    if (entries > limits.maxEntries) return true;
    return limits.maxDays > 0 && entries > KeptWhateverTheirAge(limits) &&
           firstUtc < nowUtc - (limits.maxDays + 1) * kSecondsPerDay;
}

std::size_t FirstKept(const HistoryScan& scan, const Limits& limits, std::int64_t nowUtc) {
    std::size_t first = 0;
    const std::size_t count = scan.entries.size();
    if (limits.maxDays > 0 && count > KeptWhateverTheirAge(limits)) {
        // Age is judged by the clock of this machine, but no later than the
        // entry before the one just written: a machine whose clock runs
        // ahead takes the other entries for old only from its second change.
        std::int64_t reference = nowUtc;
        if (count >= 2) reference = std::min(reference, scan.entries[count - 2].utcSeconds);
        const std::int64_t oldest = reference - limits.maxDays * kSecondsPerDay;
        const std::size_t last = count - KeptWhateverTheirAge(limits);
        while (first < last && scan.entries[first].utcSeconds < oldest) ++first;
    }
    const std::size_t left = scan.entries.size() - first;
    if (left > limits.maxEntries) {
        const std::size_t keep = std::max<std::size_t>(1, limits.maxEntries - limits.maxEntries / 10);
        first = scan.entries.size() - keep;
    }
    return first;
}

namespace {

// The kept records of `scan`, read from `file`, into the new version.
sys::IoResult writeKept(sys::FileReplacement& replacement, const std::string& path, sys::File& file,
                        const HistoryScan& scan, std::size_t first) {
    if (const sys::IoResult io = replacement.begin(path); io != sys::ioOk) return io;
    sys::File& out = replacement.file();
    const std::string fileHeader = EncodeFileHeader();
    if (const sys::IoResult io = out.write(fileHeader.data(), fileHeader.size()); io != sys::ioOk) return io;
    std::uint32_t count = 0, lastId = 0;
    const std::int64_t firstUtc = first < scan.entries.size() ? scan.entries[first].utcSeconds : 0;
    std::string payload;
    for (std::size_t i = first; i < scan.entries.size(); ++i) {
        const EntryInfo& entry = scan.entries[i];
        // An entry whose forms no longer match their checksum is left out:
        // it could show or restore nothing.
        payload.assign(entry.payloadSize, '\0');
        std::size_t got = 0;
        if (const sys::IoResult io = file.readAt(entry.offset + static_cast<std::int64_t>(kRecordHeaderSize),
                                                 payload.data(), payload.size(), got);
            io != sys::ioOk)
            return io;
        if (got != payload.size() || Crc32(payload.data(), payload.size()) != entry.payloadCrc) continue;
        RecordHeader header = EntryRecordOf(entry);
        header.entryCount = ++count;
        header.lastId = lastId = std::max(lastId, entry.id);
        header.firstUtc = firstUtc;
        const std::string bytes = EncodeRecordHeader(header) + payload;
        if (const sys::IoResult io = out.write(bytes.data(), bytes.size()); io != sys::ioOk) return io;
        if (entry.state == State::Open) continue;
        RecordHeader done = CompletionRecordOf(entry.id, entry.state == State::Done);
        done.entryCount = count;
        done.lastId = lastId;
        done.firstUtc = firstUtc;
        const std::string completion = EncodeRecordHeader(done);
        if (const sys::IoResult io = out.write(completion.data(), completion.size()); io != sys::ioOk) return io;
    }
    return sys::ioOk;
}

}  // namespace

sys::IoResult RewriteHistory(sys::System& system, const std::string& path, std::unique_ptr<sys::File>& file,
                             const HistoryScan& scan, std::size_t first) {
    sys::FileReplacement replacement(system);
    const sys::IoResult io = writeKept(replacement, path, *file, scan, first);
    // Everything it holds was read (its own appends included) and the old
    // version goes: nothing to lose on closing.
    (void)file->close();
    file.reset();
    return io == sys::ioOk ? replacement.commit() : io;
}

sys::IoResult KeepAside(sys::System& system, const std::string& path, sys::File& file, std::string& backup) {
    backup = HistoryBackupPath(system, path);
    // With every number taken the last backup gives way: otherwise the
    // damaged history could never be started anew, and every deletion,
    // which needs its entry, would be refused from then on.
    const std::optional<std::string> taken = sys::findPathAnyCase(system, backup);
    if (taken) backup = *taken;
    std::int64_t size = 0;
    if (const sys::IoResult io = CurrentSize(file, size); io != sys::ioOk) return io;
    sys::FileReplacement copy(system);
    if (const sys::IoResult io = copy.begin(backup); io != sys::ioOk) return io;
    if (const sys::IoResult io = copy.file().copyFrom(file, 0, size); io != sys::ioOk) return io;
    return copy.commit(taken ? sys::FileReplacement::Commit::Replace : sys::FileReplacement::Commit::NewFileOnly);
}

}  // namespace hist
