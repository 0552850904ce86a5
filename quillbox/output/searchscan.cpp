#include "quillbox/output/searchscan.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formfile.h"

namespace {

// Fills `size` bytes unless the file ends first; `got` says how many came.
sys::IoResult readFully(sys::File& file, unsigned char* buffer, std::size_t size, std::size_t& got) {
    got = 0;
    while (got < size) {
        std::size_t part = 0;
        const sys::IoResult io = file.read(buffer + got, size - got, part);
        if (io != sys::ioOk) return io;
        if (part == 0) break;
        got += part;
    }
    return sys::ioOk;
}

}  // namespace

sys::IoResult ScanFormFile(FormState& state, FormRecord& scan, const FormVisitor& visit,
                           std::size_t recordsPerRead) {
    if (!state.FormFileOpen || !state.FormFile) return sys::ioFileNotOpen;
    const std::int32_t count = FormRecordCount(state);
    if (count < 1) return sys::ioOk;
    recordsPerRead = std::max<std::size_t>(recordsPerRead, 1);

    sys::File& file = *state.FormFile;
    if (const sys::IoResult io = file.seek(0); io != sys::ioOk) return io;
    std::vector<unsigned char> block(recordsPerRead * kFormRecordSize);
    std::int32_t number = 0;
    while (number < count) {
        const std::size_t wanted = std::min<std::size_t>(recordsPerRead, static_cast<std::size_t>(count - number));
        std::size_t got = 0;
        if (const sys::IoResult io = readFully(file, block.data(), wanted * kFormRecordSize, got); io != sys::ioOk)
            return io;
        const std::size_t records = got / kFormRecordSize;
        for (std::size_t i = 0; i < records; ++i) {
            std::memcpy(&scan, block.data() + i * kFormRecordSize, kFormRecordSize);
            state.FormPosition = ++number;
            visit(number, scan);
        }
        // The file became shorter than its size said: what is left is no
        // whole record.
        if (records < wanted) return sys::ioDiskReadError;
    }
    return sys::ioOk;
}
