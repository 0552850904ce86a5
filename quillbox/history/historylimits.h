// How much history a form file keeps: the entries of the last 90 days, at
// most 10,000 of them (about 5 KB each: a change keeps the form before and
// after it). QUILLBOX_HISTORY_DAYS and QUILLBOX_HISTORY_ENTRIES set them
// (a whole number; 0 days keeps entries of any age, 0 entries keeps no
// history at all: nothing is written, an existing history stays as it is).
#pragma once

#include <cstdint>

#include "platform/system/system.h"

namespace hist {

struct Limits {
    std::uint32_t maxEntries = 10000;  // 0: no history is written
    std::int64_t maxDays = 90;         // 0: no limit of age
};

// The limits from the environment; a variable that is no whole number in
// range keeps its default.
Limits LimitsFromEnvironment(sys::System& system);

}  // namespace hist
