// The history file's bytes. Little-endian throughout, no padding.
//
//   file header (16 bytes): "QBHIST\r\x1A", version (u16, 1), header size
//   (u16, 16), CRC-32 of the 12 bytes before it.
//   then records, each a 200-byte record header and its payload:
//
//   offset  size  field
//        0     4  "QBVR"
//        4     1  type: 'E' an entry, 'C' the completion of one
//        5     1  kind (Kind) of an entry; outcome of a completion (1 done, 2 not done)
//        6     1  shape (Shape)
//        7     1  forms in the payload (0..2)
//        8     4  id: of the entry (a completion: of the entry it completes)
//       12     4  form number
//       16     8  size of the form file before the change
//       24     8  time, seconds since 1970 (UTC)
//       32     8  time as the machine's clock showed it (local, for showing)
//       40     4  bytes of the note in the payload
//       44     4  payload size: 2167 for each form, then the note
//       48     4  entries in the file up to this record
//       52     4  the highest entry id in the file up to this record
//       56     8  UTC time of the file's first entry (0: none)
//       64    32  machine (cut, zero-padded)
//       96    32  user (cut, zero-padded)
//      128    64  the form's name field: a length byte and 63 characters
//      192     4  CRC-32 of the payload
//      196     4  CRC-32 of bytes 0..195
//
// Every record is only ever appended. An entry comes first and is pushed
// to the medium before the change it describes; its completion follows
// once the change is done or given up. The counts in each record let a
// writer go on from the last record alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "quillbox/history/historytypes.h"

namespace hist {

inline constexpr std::size_t kFileHeaderSize = 16;
inline constexpr std::size_t kRecordHeaderSize = 200;
inline constexpr std::uint16_t kFormatVersion = 1;
// A note holds at most a few KB; anything beyond this is no entry of ours.
inline constexpr std::uint32_t kMostNoteBytes = 1 << 20;

// One record header, decoded.
struct RecordHeader {
    char type = 'E';
    std::uint8_t kindOrOutcome = 0;
    std::uint8_t shape = 0;
    std::uint8_t forms = 0;
    std::uint32_t id = 0;
    std::int32_t number = 0;
    std::int64_t formFileSize = 0;
    std::int64_t utcSeconds = 0;
    std::int64_t localSeconds = 0;
    std::uint32_t noteSize = 0;
    std::uint32_t payloadSize = 0;
    std::uint32_t entryCount = 0;
    std::uint32_t lastId = 0;
    std::int64_t firstUtc = 0;
    std::string machine;  // at most 32 bytes
    std::string user;     // at most 32 bytes
    std::string name;     // at most 63 bytes
    std::uint32_t payloadCrc = 0;
};

std::string EncodeFileHeader();
bool FileHeaderValid(std::string_view bytes);  // the first kFileHeaderSize bytes

// kRecordHeaderSize bytes with both checksums (payloadCrc as given).
std::string EncodeRecordHeader(const RecordHeader& header);
// False for bytes that are no whole, intact record header, or whose sizes
// do not fit together (a payload that is not its forms and note).
bool DecodeRecordHeader(std::string_view bytes, RecordHeader& header);

// The record header of `entry` as it is stored (its running counts left 0).
RecordHeader EntryRecordOf(const EntryInfo& entry);
// The record header of the completion of entry `id`.
RecordHeader CompletionRecordOf(std::uint32_t id, bool done);

}  // namespace hist
