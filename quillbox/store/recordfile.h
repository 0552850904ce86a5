// One record of a form file, read where it stands: the one way every part
// of the store reads a single form. Form n (counted from 1) is the 2167
// bytes at offset (n - 1) * 2167; a file holds form n when it has all of
// them, and no number below 1 names a form.
#pragma once

#include <cstdint>

#include "platform/system/system.h"
#include "quillbox/store/formrecord.h"

// The offset of form `number`'s record.
constexpr std::int64_t FormRecordOffset(std::int32_t number) {
    return static_cast<std::int64_t>(number - 1) * static_cast<std::int64_t>(kFormRecordSize);
}

// The forms in a file of `bytes` bytes: its whole records.
constexpr std::int64_t FormsInBytes(std::int64_t bytes) { return bytes / static_cast<std::int64_t>(kFormRecordSize); }

// How a read leaves the file's position: after the record, or where it was
// (File::readAt, for a file other threads or callers read at the same time).
enum class RecordRead { Moving, InPlace };

// Reads form `number` of `file` into `record`. 100 (ioDiskReadError) when
// the file holds no complete record of that number, also for a number
// below 1, or the code of the seek or read; `record` is then unchanged.
sys::IoResult ReadRecordOf(sys::File& file, std::int32_t number, FormRecord& record,
                           RecordRead how = RecordRead::Moving);

// Whether form `number` of `file` holds `record`'s bytes, read in place.
bool RecordHolds(sys::File& file, std::int32_t number, const FormRecord& record);
