/*
 * Collects fixed-size records in memory and writes them in batches, with finish() needed for the
 * last, partly filled one.
 */
#include "quillbox/cli/recordbatch.h"

#include "quillbox/store/formrecord.h"

namespace cli {

RecordBatchWriter::RecordBatchWriter(sys::File& file) : file_(file) {
    pending_.reserve(kRecordsPerWrite * kFormRecordSize);
}

void RecordBatchWriter::add(const unsigned char* record) {
    if (result_ != sys::ioOk) return;
    pending_.insert(pending_.end(), record, record + kFormRecordSize);
    if (pending_.size() >= kRecordsPerWrite * kFormRecordSize) writePending();
}

sys::IoResult RecordBatchWriter::finish() {
    writePending();
    return result_;
}

void RecordBatchWriter::writePending() {
    // Skipped after a failure, yet the batch is still cleared, so result_ keeps the first error
    // code.
    if (result_ == sys::ioOk && !pending_.empty()) result_ = file_.write(pending_.data(), pending_.size());
    pending_.clear();
}

}  // namespace cli
