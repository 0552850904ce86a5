// Whole form records written to a new file in batches, for the command-line
// runs that make a form file (the import, the repaired copy): 128 records,
// 277 KB, a write. After a failed write nothing more is written and the
// failure is kept for the end.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/system/system.h"

namespace cli {

class RecordBatchWriter {
public:
    static constexpr std::size_t kRecordsPerWrite = 128;

    explicit RecordBatchWriter(sys::File& file);

    // Adds one stored record (kFormRecordSize bytes).
    void add(const unsigned char* record);
    // Writes what is pending; 0 or the code of the first failure.
    sys::IoResult finish();

private:
    void writePending();

    sys::File& file_;
    std::vector<unsigned char> pending_;
    sys::IoResult result_ = sys::ioOk;
};

}  // namespace cli
