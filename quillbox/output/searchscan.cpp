#include "quillbox/output/searchscan.h"

#include <algorithm>

#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formfile.h"
#include "quillbox/forms/formrecord.h"

namespace {

constexpr std::size_t kPrefetchAhead = 4;  // records

}  // namespace

FormScan::FormScan(FormState& state, std::size_t recordsPerStep)
    : state_(state), recordsPerStep_(std::max<std::size_t>(recordsPerStep, 1)) {
    if (!state.FormFileOpen || !state.FormFile) {
        result_ = sys::ioFileNotOpen;
        done_ = true;
        return;
    }
    total_ = FormRecordCount(state);
    done_ = total_ < 1;
}

bool FormScan::step(const FormImageVisitor& visit) {
    if (done_) return false;
    sys::File& file = *state_.FormFile;
    if (!started_) {
        started_ = true;
        if (const sys::IoResult io = file.seek(0); io != sys::ioOk) {
            result_ = io;
            done_ = true;
            return false;
        }
    }
    const std::size_t wanted = std::min<std::size_t>(recordsPerStep_, static_cast<std::size_t>(total_ - scanned_));
    const unsigned char* bytes = nullptr;
    std::size_t got = 0;
    if (const sys::IoResult io = file.readView(wanted * kFormRecordSize, bytes, got); io != sys::ioOk) {
        result_ = io;
        done_ = true;
        return false;
    }
    const std::size_t records = got / kFormRecordSize;
    for (std::size_t i = 0; i < records; ++i) {
        // A form found at its start leaves the rest unread, so nothing
        // streams the next one in: ask for it early.
        if (i + kPrefetchAhead < records) __builtin_prefetch(bytes + (i + kPrefetchAhead) * kFormRecordSize);
        visit(++scanned_, bytes + i * kFormRecordSize);
    }
    if (records > 0) state_.FormPosition = scanned_;
    // The file became shorter than its size said: what is left is no whole
    // record.
    if (records < wanted) result_ = sys::ioDiskReadError;
    done_ = result_ != sys::ioOk || scanned_ >= total_;
    return !done_;
}
