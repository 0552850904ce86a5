/*
 * Turns memos into the bytes of a notes file and back, refusing input that breaks the layout's
 * bounds. On the way in, the file is read until it looks settled, ReadNotesIndex checks the whole
 * index, and ReadMemoObject decodes one object on demand within its entry's limits. On the way
 * out, NotesFileWriter takes put() calls, gathers bytes in pending_ and keeps the first failure in
 * result_; the file is complete only once finish() has succeeded.
 */
#include "quillbox/store/notesformat.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

constexpr char kSignature[4] = {'F', 'B', 'P', 'R'};
constexpr std::uint32_t kHeaderSize = 8;
constexpr std::size_t kMinEntrySize = 4 + 4 + 1;  // offset, size, an empty key
constexpr std::size_t kMemoFieldsSize = 7 * 2;    // bounds, options, buffer size, length
constexpr int kMaxCoordinate = 255;               // stored coordinates beyond this make no memo of a text screen
constexpr std::size_t kWritePiece = 64 * 1024;    // bytes handed to the file at once

// No notes file is larger: 32767 notes of 512 characters with their keys
// and the garbage that replaced notes leave in a file DOS wrote.
constexpr std::int64_t kMaxNotesFileBytes = std::int64_t{64} << 20;

// How often a notes file that does not read whole is read again before it
// counts as damaged.
constexpr int kNotesRereads = 3;

// Callers check the bounds first. The unsigned char casts keep bytes from 0x80 up from being
// sign-extended into the high byte; 47 00 (hex) gives 0x0047, which is 71.
std::uint16_t word16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::uint32_t word32(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

void append16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void append32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool inRange(int value) { return value >= 0 && value <= kMaxCoordinate; }

// The whole file at `path`, through an open of its own, read to its end.
sys::IoResult readOnce(sys::System& system, const std::string& path, std::string& bytes) {
    bytes.clear();
    std::unique_ptr<sys::File> file;
    if (const sys::IoResult io = system.open(path, sys::OpenMode::Read, file); io != sys::ioOk) return io;
    std::string piece(64 * 1024, '\0');
    for (;;) {
        std::size_t got = 0;
        if (const sys::IoResult io = file->read(piece.data(), piece.size(), got); io != sys::ioOk) return io;
        if (got == 0) return sys::ioOk;
        // Checked before the append, so `bytes` never grows past the limit. On this failure it
        // still holds what was read so far.
        if (static_cast<std::int64_t>(bytes.size() + got) > kMaxNotesFileBytes) return sys::ioDiskReadError;
        bytes.append(piece, 0, got);
    }
}

}  // namespace

StoredMemo NewNoteImage(std::string_view text) {
    StoredMemo memo;
    memo.ax = 2;
    memo.ay = 2;
    memo.bx = 47;
    memo.by = 9;
    memo.options = 0x0001 | 0x0004;  // selectable, and a first click is taken
    memo.bufSize = kNoteBufferSize;
    memo.text = std::string(text.substr(0, kNoteBufferSize));
    return memo;
}

std::string MemoObjectBytes(const StoredMemo& memo) {
    // A text no longer than bufSize also fits the 16-bit length field written below. The empty
    // result is a clear refusal, since a valid object has at least 16 bytes.
    if (!inRange(memo.ax) || !inRange(memo.ay) || !inRange(memo.bx) || !inRange(memo.by) || memo.bufSize == 0 ||
        memo.text.size() > memo.bufSize)
        return {};
    std::string bytes;
    bytes.reserve(2 + kMemoFieldsSize + memo.text.size());
    append16(bytes, kMemoObjectType);
    for (const std::int16_t coordinate : {memo.ax, memo.ay, memo.bx, memo.by})
        append16(bytes, static_cast<std::uint16_t>(coordinate));
    append16(bytes, memo.options);
    append16(bytes, memo.bufSize);
    append16(bytes, static_cast<std::uint16_t>(memo.text.size()));
    bytes += memo.text;
    return bytes;
}

StoredObject ReadMemoObject(std::string_view bytes, std::size_t at, std::size_t limit, StoredMemo& memo,
                            std::size_t& end) {
    // A fault leaves `end` at the start of the object, and `memo` is assigned only when a whole
    // memo was read.
    end = at;
    // The empty object is its type number alone, wherever it ends: it
    // stands for no note, not for a damaged one.
    if (at > bytes.size() || bytes.size() - at < 2) return StoredObject::Fault;
    const std::uint16_t type = word16(bytes, at);
    if (type == 0) {
        end = at + 2;
        return StoredObject::Empty;
    }
    // Clamped only after the empty object was dealt with, as that one may cross its limit. From
    // here on `limit` also bounds the bytes themselves.
    limit = std::min(limit, bytes.size());
    // The test of `at` against `limit` comes before the subtraction, which is unsigned and would
    // wrap to a huge size.
    if (type != kMemoObjectType || at > limit || limit - at < 2 + kMemoFieldsSize) return StoredObject::Fault;
    std::size_t field = at + 2;
    // Each call moves on by one field, so the seven calls below must stay in file order.
    const auto next = [&] {
        const std::uint16_t value = word16(bytes, field);
        field += 2;
        return value;
    };
    StoredMemo read;
    read.ax = static_cast<std::int16_t>(next());
    read.ay = static_cast<std::int16_t>(next());
    read.bx = static_cast<std::int16_t>(next());
    read.by = static_cast<std::int16_t>(next());
    read.options = next();
    read.bufSize = next();
    const std::uint16_t length = next();
    const bool boundsOk = inRange(read.ax) && inRange(read.ay) && inRange(read.bx) && inRange(read.by) &&
                          read.ax <= read.bx && read.ay <= read.by;
    // `field` now stands at + 16, which the size check above put at or before `limit`, so the
    // subtraction cannot wrap. For an object at 8 with 5 characters, `field` is 24 and `end`
    // becomes 29.
    if (!boundsOk || read.bufSize == 0 || length > read.bufSize || length > limit - field) return StoredObject::Fault;
    read.text.assign(bytes.substr(field, length));
    end = field + length;
    memo = std::move(read);
    return StoredObject::Memo;
}

bool ReadNotesIndex(std::string_view bytes, std::vector<NotesIndexEntry>& index) {
    index.clear();
    if (bytes.empty()) return true;
    const std::size_t size = bytes.size();
    if (size < kHeaderSize || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) return false;
    const std::uint32_t indexOffset = word32(bytes, 4);
    if (indexOffset < kHeaderSize || std::size_t{indexOffset} + 4 > size) return false;
    const std::uint32_t count = word32(bytes, indexOffset);
    // Bounds the count before memory is reserved for it, and divides so that no product can
    // overflow. With 20 bytes behind the count, 20 / 9 allows 2 keys, and a count of 3 is refused.
    if (count > (size - indexOffset - 4) / kMinEntrySize) return false;
    std::vector<NotesIndexEntry> read;
    read.reserve(count);
    std::size_t at = std::size_t{indexOffset} + 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 9 > size) return false;
        NotesIndexEntry entry;
        entry.offset = word32(bytes, at);
        entry.size = word32(bytes, at + 4);
        const std::size_t keyLength = static_cast<unsigned char>(bytes[at + 8]);
        if (at + 9 + keyLength > size) return false;
        entry.key.assign(bytes.substr(at + 9, keyLength));
        at += 9 + keyLength;
        // The sum is taken in 64 bits: 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and pass.
        // Keys must rise strictly, so a duplicate key is refused as well.
        if (entry.offset < kHeaderSize || std::uint64_t{entry.offset} + entry.size > indexOffset ||
            (!read.empty() && read.back().key >= entry.key))
            return false;
        read.push_back(std::move(entry));
    }
    // Handed over only after every entry has passed; the earlier returns leave `index` empty.
    index = std::move(read);
    return true;
}

// Walks the entries by their lengths alone. Offsets and key order are not looked at, so bytes that
// pass here can still be refused by ReadNotesIndex.
bool NotesIndexWhole(std::string_view bytes) {
    if (bytes.empty()) return true;
    if (bytes.size() < 12 || bytes.compare(0, 4, "FBPR") != 0) return false;
    const std::size_t index = word32(bytes, 4);
    if (index < 8 || index + 4 > bytes.size()) return false;
    const std::uint32_t count = word32(bytes, index);
    std::size_t at = index + 4;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at + 9 > bytes.size()) return false;
        // A last key that is cut short carries `at` past the end of the bytes; the check at the
        // top of the loop or the final comparison catches it.
        at += 9 + static_cast<unsigned char>(bytes[at + 8]);
    }
    return at == bytes.size();
}

// Makes at most four reads, the first and three more. If they neither agree nor turn whole, the
// last one is returned with ioOk, and judging its damage is left to the index reader.
sys::IoResult ReadSettledNotesBytes(const std::function<sys::IoResult(std::string&)>& readOnce, std::string& bytes) {
    if (const sys::IoResult io = readOnce(bytes); io != sys::ioOk || NotesIndexWhole(bytes)) return io;
    for (int i = 0; i < kNotesRereads; ++i) {
        std::string again;
        if (const sys::IoResult io = readOnce(again); io != sys::ioOk) return io;
        // Compared before the move, which leaves `again` without a dependable value.
        const bool same = again == bytes;
        bytes = std::move(again);
        if (same || NotesIndexWhole(bytes)) return sys::ioOk;
    }
    return sys::ioOk;
}

sys::IoResult ReadNotesFileBytes(sys::System& system, const std::string& path, std::string& bytes) {
    return ReadSettledNotesBytes([&](std::string& read) { return readOnce(system, path, read); }, bytes);
}

void NotesFileWriter::put(std::string_view key, const StoredMemo& memo) {
    // After a failure later notes are ignored, so a caller may put them all and check only
    // finish().
    if (result_ != sys::ioOk) return;
    const std::string object = MemoObjectBytes(memo);
    // Offsets are stored in 32 bits and the key's length in one byte. An oversized note is refused
    // before anything of it is written.
    if (object.empty() || key.size() > 255 || std::uint64_t{end_} + object.size() > 0xFFFFFFFFu - 4) {
        result_ = sys::ioDiskReadError;
        return;
    }
    if (index_.empty() && pending_.empty()) {
        // A new file: the header first, so the data never starts behind a gap.
        pending_.append(kSignature, sizeof kSignature);
        // The index offset is not known yet; kHeaderSize fills its place until finish() writes the
        // real one.
        append32(pending_, kHeaderSize);
    }
    write(object);
    // The entry takes end_ before it moves on: a first object of 21 bytes gets offset 8, and the
    // next one starts at 29. end_ counts pending bytes too, so it does not depend on when they are
    // drained.
    NotesIndexEntry entry{std::string(key), end_, static_cast<std::uint32_t>(object.size())};
    end_ += entry.size;
    // The search relies on index_ being sorted, and inserting at the place found keeps it so,
    // giving the ascending keys ReadNotesIndex demands.
    const auto it = std::lower_bound(index_.begin(), index_.end(), entry.key,
                                     [](const NotesIndexEntry& e, const std::string& k) { return e.key < k; });
    if (it != index_.end() && it->key == entry.key)
        *it = std::move(entry);
    else
        index_.insert(it, std::move(entry));
}

void NotesFileWriter::write(std::string_view bytes) {
    pending_ += bytes;
    if (pending_.size() >= kWritePiece) drain();
}

// The bytes are dropped even after a failure, so pending_ does not go on growing.
void NotesFileWriter::drain() {
    if (result_ == sys::ioOk && !pending_.empty()) result_ = file_.write(pending_.data(), pending_.size());
    pending_.clear();
}

sys::IoResult NotesFileWriter::finish() {
    // With no note stored, not even a header is written.
    if (index_.empty() || result_ != sys::ioOk) return result_;
    std::string index;
    append32(index, static_cast<std::uint32_t>(index_.size()));
    for (const NotesIndexEntry& entry : index_) {
        append32(index, entry.offset);
        append32(index, entry.size);
        index += static_cast<char>(entry.key.size());
        index += entry.key;
    }
    write(index);
    drain();
    // Must come while the file still stands right behind the index, before the seek back to the
    // header.
    if (result_ == sys::ioOk) result_ = file_.truncate();
    std::string header(kSignature, sizeof kSignature);
    // end_ counts only objects, as write() does not move it, so it is exactly where the index
    // begins.
    append32(header, end_);
    if (result_ == sys::ioOk) result_ = file_.seek(0);
    if (result_ == sys::ioOk) result_ = file_.write(header.data(), header.size());
    return result_;
}

NotesFileReader::NotesFileReader(sys::System& system, const std::string& path) {
    result_ = ReadNotesFileBytes(system, path, bytes_);
    if (result_ != sys::ioOk) {
        // Drops a partial read, so a failed reader has neither bytes nor index.
        bytes_.clear();
        return;
    }
    readIndex();
}

NotesFileReader::NotesFileReader(std::string bytes) : bytes_(std::move(bytes)) { readIndex(); }

void NotesFileReader::readIndex() { damaged_ = !ReadNotesIndex(bytes_, index_); }

// A damaged or unread file has an empty index, so every `i` answers Fault.
StoredObject NotesFileReader::note(std::size_t i, StoredMemo& memo) const {
    if (i >= index_.size()) return StoredObject::Fault;
    const NotesIndexEntry& entry = index_[i];
    std::size_t end = 0;
    return ReadMemoObject(bytes_, entry.offset, std::size_t{entry.offset} + entry.size, memo, end);
}
