/*
 * Turns file and record headers into their stored bytes and back. Encoding starts from a
 * zero-filled string, so text shorter than its room is padded without further work, and writes the
 * checksum last because it covers the bytes before it. Decoding tests length, magic and checksum
 * before it reads a field, then whether the fields fit together. EntryRecordOf and
 * CompletionRecordOf prepare headers for the encoder; their running counts stay 0 until the caller
 * sets them.
 */
#include "quillbox/history/historyformat.h"

#include <cstring>

#include "quillbox/history/checksum.h"

namespace hist {

namespace {

constexpr char kFileMagic[8] = {'Q', 'B', 'H', 'I', 'S', 'T', '\r', '\x1A'};
constexpr char kRecordMagic[4] = {'Q', 'B', 'V', 'R'};
// The name has 63 bytes of room in a field of 64, as the first one holds its length.
constexpr std::size_t kMachineAt = 64, kUserAt = 96, kNameAt = 128, kTextRoom = 32, kNameRoom = 63;
constexpr std::size_t kPayloadCrcAt = 192, kHeaderCrcAt = 196;

// Shifting makes the low byte come first whatever the machine's own order: 0x0110 in two bytes is
// stored as 10 01. `out` must already reach to `at + bytes`; nothing here makes it longer.
void put(std::string& out, std::size_t at, std::uint64_t value, std::size_t bytes) {
    for (std::size_t i = 0; i < bytes; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Each byte passes through uint8_t, or one of 0x80 and above could be sign-extended over the
// higher bytes. Callers check the length of `in` beforehand.
std::uint64_t get(std::string_view in, std::size_t at, std::size_t bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i) value |= std::uint64_t{static_cast<std::uint8_t>(in[at + i])} << (8 * i);
    return value;
}

void putText(std::string& out, std::size_t at, std::string_view text, std::size_t room) {
    std::memcpy(out.data() + at, text.data(), std::min(text.size(), room));
}

// The system's names are UTF-8: one cut to its room ends before the
// character the room ends in, so a reader never meets half of one.
void putSystemName(std::string& out, std::size_t at, std::string_view name, std::size_t room) {
    std::size_t length = std::min(name.size(), room);
    // name[length] is the first byte left out; if it continues a character, the cut moves back to
    // that character's start. With a room of 32 and a two-byte character at 31 and 32, length goes
    // from 32 to 31.
    if (length < name.size())
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80) --length;
    putText(out, at, name.substr(0, length), room);
}

// Text that fills its room has no zero after it; find then gives npos and substr takes the whole
// field.
std::string getText(std::string_view in, std::size_t at, std::size_t room) {
    const std::string_view field = in.substr(at, room);
    return std::string(field.substr(0, field.find('\0')));
}

}  // namespace

std::string EncodeFileHeader() {
    std::string out(kFileHeaderSize, '\0');
    std::memcpy(out.data(), kFileMagic, sizeof kFileMagic);
    put(out, 8, kFormatVersion, 2);
    put(out, 10, kFileHeaderSize, 2);
    put(out, 12, Crc32(out.data(), 12), 4);
    return out;
}

bool FileHeaderValid(std::string_view bytes) {
    return bytes.size() >= kFileHeaderSize && std::memcmp(bytes.data(), kFileMagic, sizeof kFileMagic) == 0 &&
           get(bytes, 8, 2) == kFormatVersion && get(bytes, 10, 2) == kFileHeaderSize &&
           get(bytes, 12, 4) == Crc32(bytes.data(), 12);
}

std::string EncodeRecordHeader(const RecordHeader& h) {
    std::string out(kRecordHeaderSize, '\0');
    std::memcpy(out.data(), kRecordMagic, sizeof kRecordMagic);
    out[4] = h.type;
    out[5] = static_cast<char>(h.kindOrOutcome);
    out[6] = static_cast<char>(h.shape);
    out[7] = static_cast<char>(h.forms);
    put(out, 8, h.id, 4);
    // A negative number keeps its bit pattern: -1 is stored as FF FF FF FF, and decoding casts it
    // back the same way.
    put(out, 12, static_cast<std::uint32_t>(h.number), 4);
    put(out, 16, static_cast<std::uint64_t>(h.formFileSize), 8);
    put(out, 24, static_cast<std::uint64_t>(h.utcSeconds), 8);
    put(out, 32, static_cast<std::uint64_t>(h.localSeconds), 8);
    put(out, 40, h.noteSize, 4);
    put(out, 44, h.payloadSize, 4);
    put(out, 48, h.entryCount, 4);
    put(out, 52, h.lastId, 4);
    put(out, 56, static_cast<std::uint64_t>(h.firstUtc), 8);
    putSystemName(out, kMachineAt, h.machine, kTextRoom);
    putSystemName(out, kUserAt, h.user, kTextRoom);
    // Cut by bytes, unlike the system names. The stored length ends the name, so a zero byte
    // inside it survives.
    const std::size_t nameLength = std::min(h.name.size(), kNameRoom);
    out[kNameAt] = static_cast<char>(nameLength);
    putText(out, kNameAt + 1, h.name, kNameRoom);
    put(out, kPayloadCrcAt, h.payloadCrc, 4);
    // Must stay the last write: it covers bytes 0 to 195, the payload's checksum among them.
    put(out, kHeaderCrcAt, Crc32(out.data(), kHeaderCrcAt), 4);
    return out;
}

// `h` is filled before the final checks, so after false it may hold values of a refused record.
bool DecodeRecordHeader(std::string_view in, RecordHeader& h) {
    if (in.size() < kRecordHeaderSize || std::memcmp(in.data(), kRecordMagic, sizeof kRecordMagic) != 0) return false;
    if (get(in, kHeaderCrcAt, 4) != Crc32(in.data(), kHeaderCrcAt)) return false;
    h.type = in[4];
    h.kindOrOutcome = static_cast<std::uint8_t>(in[5]);
    h.shape = static_cast<std::uint8_t>(in[6]);
    h.forms = static_cast<std::uint8_t>(in[7]);
    h.id = static_cast<std::uint32_t>(get(in, 8, 4));
    h.number = static_cast<std::int32_t>(static_cast<std::uint32_t>(get(in, 12, 4)));
    h.formFileSize = static_cast<std::int64_t>(get(in, 16, 8));
    h.utcSeconds = static_cast<std::int64_t>(get(in, 24, 8));
    h.localSeconds = static_cast<std::int64_t>(get(in, 32, 8));
    h.noteSize = static_cast<std::uint32_t>(get(in, 40, 4));
    h.payloadSize = static_cast<std::uint32_t>(get(in, 44, 4));
    h.entryCount = static_cast<std::uint32_t>(get(in, 48, 4));
    h.lastId = static_cast<std::uint32_t>(get(in, 52, 4));
    h.firstUtc = static_cast<std::int64_t>(get(in, 56, 8));
    h.machine = getText(in, kMachineAt, kTextRoom);
    h.user = getText(in, kUserAt, kTextRoom);
    // The length byte could say up to 255; the limit keeps the read inside the name field.
    const std::size_t nameLength = std::min<std::size_t>(static_cast<std::uint8_t>(in[kNameAt]), kNameRoom);
    h.name = std::string(in.substr(kNameAt + 1, nameLength));
    h.payloadCrc = static_cast<std::uint32_t>(get(in, kPayloadCrcAt, 4));
    if (h.type == 'C') return h.payloadSize == 0 && (h.kindOrOutcome == 1 || h.kindOrOutcome == 2);
    if (h.type != 'E' || !KindKnown(h.kindOrOutcome) || h.shape < 1 || h.shape > 3 || h.forms > 2 ||
        h.noteSize > kMostNoteBytes)
        return false;
    // Two forms and a note of 10 bytes must give 2 * 2167 + 10 = 4344. As forms and note are
    // bounded above, this also bounds the buffer needed for the payload.
    return h.payloadSize == h.forms * kFormRecordSize + h.noteSize;
}

RecordHeader EntryRecordOf(const EntryInfo& entry) {
    RecordHeader h;
    h.type = 'E';
    h.kindOrOutcome = static_cast<std::uint8_t>(entry.kind);
    h.shape = static_cast<std::uint8_t>(entry.shape);
    h.forms = entry.forms;
    h.id = entry.id;
    h.number = entry.number;
    h.formFileSize = entry.formFileSize;
    h.utcSeconds = entry.utcSeconds;
    h.localSeconds = entry.localSeconds;
    h.noteSize = entry.noteSize;
    h.payloadSize = entry.payloadSize;
    h.machine = entry.machine;
    h.user = entry.user;
    h.name = entry.name;
    h.payloadCrc = entry.payloadCrc;
    return h;
}

// Only the id ties a completion to its entry. The payload size stays 0, as DecodeRecordHeader
// demands for type 'C'.
RecordHeader CompletionRecordOf(std::uint32_t id, bool done) {
    RecordHeader h;
    h.type = 'C';
    h.kindOrOutcome = done ? 1 : 2;
    h.id = id;
    return h;
}

}  // namespace hist
