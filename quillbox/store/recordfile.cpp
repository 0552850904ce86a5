/*
 * Fetches one fixed-size form record by number, and compares a stored record with one in memory
 * through that same read.
 */
#include "quillbox/store/recordfile.h"

#include <cstring>

sys::IoResult ReadRecordOf(sys::File& file, std::int32_t number, FormRecord& record, RecordRead how) {
    // Number 0 would give offset -2167.
    if (number < 1) return sys::ioDiskReadError;
    // Read into a copy, so a failed read leaves the caller's record whole.
    FormRecord read;
    std::size_t got = 0;
    sys::IoResult io = sys::ioOk;
    if (how == RecordRead::InPlace) {
        io = file.readAt(FormRecordOffset(number), &read, kFormRecordSize, got);
    } else {
        io = file.seek(FormRecordOffset(number));
        if (io == sys::ioOk) io = file.read(&read, kFormRecordSize, got);
    }
    // A short read can still report ioOk: in a file of 3000 bytes, form 2 gets only 833.
    if (io == sys::ioOk && got != kFormRecordSize) io = sys::ioDiskReadError;
    if (io != sys::ioOk) return io;
    record = read;
    return sys::ioOk;
}

bool RecordHolds(sys::File& file, std::int32_t number, const FormRecord& record) {
    FormRecord stored;
    // A failed read also gives false, so false alone does not prove the record changed.
    return ReadRecordOf(file, number, stored, RecordRead::InPlace) == sys::ioOk &&
           std::memcmp(&stored, &record, kFormRecordSize) == 0;
}
