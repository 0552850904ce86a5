// The search over the open form file, as "S~u~chen" runs it and the
// benchmarks time it: every form in order, the result line of each form
// that holds the key, and a look outside between two steps of the scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/system/system.h"
#include "quillbox/store/formrecord.h"
#include "quillbox/store/searchscan.h"

struct FormStore;
class SearchMatcher;
class SearchResults;

// Called between two steps with the forms read so far and the forms in
// all; true ends the search there.
using SearchInterrupt = std::function<bool(std::int32_t scanned, std::int32_t total)>;

struct SearchOutcome {
    sys::IoResult result = sys::ioOk;  // of the scan (the forms before a failure are listed)
    bool interrupted = false;
};

// Puts the number and the result line of every form that holds the key
// into `results`, in ascending order (what they held before is dropped; an
// empty key finds nothing and reads nothing). `interrupt` is asked between
// two steps of `recordsPerStep` forms.
SearchOutcome SearchFormFile(FormStore& state, const SearchMatcher& matcher, SearchResults& results,
                             const SearchInterrupt& interrupt, std::size_t recordsPerStep = kScanRecordsPerStep);
