// Reading forms of a form file that another instance may be saving into
// at the same moment. A save writes one record in place, and a read that
// meets the write half way would give a form that was never stored (half
// old, half new). Every piece is therefore read twice; a form whose two
// reads differ changed under the read and is read again until two reads
// in a row agree. No lock is taken: the saving instance never waits for
// an export. (A save that stood still at one byte through both reads of a
// piece would pass unseen; a save copies its 2167 bytes in one go, so the
// reads of one piece see it move on.)
#pragma once

#include <cstdint>
#include <vector>

#include "platform/system/system.h"
#include "quillbox/cli/formlist.h"
#include "quillbox/store/searchscan.h"

struct FormStore;

namespace cli {

class SteadyFormReader {
public:
    explicit SteadyFormReader(FormStore& state);

    // Shows forms range.first..range.last (from 1) of the open form file to
    // `visit` in order, each one whole. 0, or the code of the read that
    // failed (the forms before it were shown; 100 when the file ends
    // before range.last); `failedAt` is then the form that was not read.
    sys::IoResult read(FormRange range, const FormImageVisitor& visit, std::int32_t& failedAt);

    // How often a form had to be read again since this reader began.
    std::int64_t rereads() const { return rereads_; }

private:
    sys::IoResult readExactly(std::int64_t offset, unsigned char* into, std::size_t bytes);

    FormStore& state_;
    std::vector<unsigned char> first_, second_;
    std::int64_t rereads_ = 0;
};

}  // namespace cli
