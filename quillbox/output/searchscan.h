// Reading every form of the open form file in order for the search, one
// step of many records at a time, so the caller can show how far it is and
// look at the keyboard between two steps. The file lends the bytes of each
// piece of a step (sys::File::readView), read in pieces that stay in the
// processor's cache; the caller sees each form's 2167-byte image in place,
// never in the working form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/system/system.h"

struct FormState;

// Records read per step: 2.2 MB, a few milliseconds on a file in memory and
// well under a second on a slow share.
inline constexpr std::size_t kScanRecordsPerStep = 1024;

// Called with each form's number (from 1) and its image (kFormRecordSize
// bytes, valid until the next image is shown).
using FormImageVisitor = std::function<void(std::int32_t number, const unsigned char* image)>;

class FormScan {
public:
    // Forms 1 to FormRecordCount as the file is now.
    explicit FormScan(FormState& state, std::size_t recordsPerStep = kScanRecordsPerStep);

    // Reads the next records and shows each to `visit`. True while forms
    // are left to read; false after the last one or a failure (result()).
    // The position (FormPosition) is that of the last form read, as if each
    // had been read alone.
    bool step(const FormImageVisitor& visit);

    std::int32_t scanned() const { return scanned_; }
    std::int32_t total() const { return total_; }
    // 0, or the code of the failed seek or read (the forms before it were
    // visited); 103 without an open file.
    sys::IoResult result() const { return result_; }

private:
    FormState& state_;
    std::size_t recordsPerStep_;
    std::int32_t total_ = 0;
    std::int32_t scanned_ = 0;
    sys::IoResult result_ = sys::ioOk;
    bool started_ = false;
    bool done_ = false;
};
