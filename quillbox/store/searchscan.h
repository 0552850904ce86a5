// Reading every form of the open form file in order for the search, one
// step of many records at a time, so the caller can show how far it is and
// look at the keyboard between two steps. The file is read in pieces that
// stay in the processor's cache (ScanPieces), on up to three threads when
// the processors are there; the caller sees each form's 2167-byte image in
// place, on its own thread and in order, never in the working form. A scan
// with a test sees only the forms that pass it, tested on the reading
// threads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/system.h"
#include "quillbox/store/formrecord.h"
#include "quillbox/store/scanpieces.h"

struct FormStore;

// Records read per step: 2.2 MB, well under a millisecond on a file in
// memory and well under a second on a slow share.
inline constexpr std::size_t kScanRecordsPerStep = 1024;

// Called with each form's number (from 1) and its image (kFormRecordSize
// bytes). The image is lent for the call only: its buffer may be read into
// again as soon as the scan goes on to the next piece, within the same step.
using FormImageVisitor = std::function<void(std::int32_t number, const unsigned char* image)>;
// The forms of a piece of the file that passed the scan's test: their
// numbers in ascending order and the texts the test made of them, one after
// another, text k from `begin` or ends[k - 1] to ends[k] in `texts`. They
// lie in a block the reading thread filled, which `kept` holds, so a
// visitor that keeps them (copies this) spends nothing on this thread for
// each form.
struct PassedForms {
    std::span<const std::int32_t> numbers;
    std::span<const std::uint32_t> ends;
    std::string_view texts;
    std::uint32_t begin = 0;
    std::shared_ptr<const char[]> kept;
};
using PassedFormsVisitor = std::function<void(PassedForms& forms)>;

class FormScan {
public:
    // Forms 1 to FormRecordCount as the file is now, every one shown.
    explicit FormScan(FormStore& state, std::size_t recordsPerStep = kScanRecordsPerStep);
    // The same, showing only the forms that pass `test`.
    FormScan(FormStore& state, FormImageTest test, std::size_t recordsPerStep = kScanRecordsPerStep);
    ~FormScan();
    FormScan(const FormScan&) = delete;
    FormScan& operator=(const FormScan&) = delete;

    // Reads the next records and shows each (or each that passes the test)
    // to `visit`, on the calling thread. True while forms are left to read;
    // false after the last one or a failure (result()). The position
    // (FormPosition) is that of the last form read, as if each had been read
    // alone. The reading threads go on a few pieces ahead between two steps,
    // so nothing else may use the file while the scan lives.
    bool step(const FormImageVisitor& visit);
    // The same, a piece's passed forms at a time (none for a piece where
    // none passed). A scan goes on by the kind of step it began with: one
    // begun with this one reads without keeping the images for this thread.
    bool step(const PassedFormsVisitor& visit);

    std::int32_t scanned() const { return scanned_; }
    std::int32_t total() const { return total_; }
    // 0, or the code of the failed read (the forms before it were visited;
    // a device error has been through the critical-error hook); 100 for a
    // file that ends before its last whole form; 103 without an open file.
    sys::IoResult result() const { return result_; }
    // The threads that read, this one included (1 before the first step).
    int threads() const;
    // Reads on the calling thread alone; before the first step. For a
    // caller whose own work on each form takes many times its read (an
    // export): helpers would only wait for it, and the allocator, shared
    // between threads once there are any, serves that work more slowly.
    void readOnCallingThreadOnly() { callerOnly_ = true; }
    // Asks the test only about the forms `filter` lets through (see
    // FormImageFilter); before the first step, on a scan with a test.
    void filterBy(FormImageFilter filter) { filter_ = std::move(filter); }

private:
    // Shows the forms from..to (indexes in the piece) of a piece that are
    // in this step, and of those the passed ones passedFrom..passedTo.
    using PieceShow = std::function<void(ScanPieces::Piece& piece, std::size_t from, std::size_t to,
                                         std::size_t passedFrom, std::size_t passedTo)>;
    bool advance(bool images, const PieceShow& show);
    void fail(sys::IoResult result);

    FormStore& state_;
    std::size_t recordsPerStep_;
    FormImageTest test_;
    FormImageFilter filter_;
    std::int32_t total_ = 0;
    std::int32_t scanned_ = 0;
    sys::IoResult result_ = sys::ioOk;
    bool done_ = false;
    bool callerOnly_ = false;
    bool lendsImages_ = true;  // whether the readers keep each piece's images for this thread

    std::unique_ptr<ScanPieces> pieces_;
    ScanPieces::Piece* piece_ = nullptr;  // the one being shown
    std::size_t shown_ = 0;               // its forms read past
    std::size_t passedShown_ = 0;         // its passed forms shown
};
