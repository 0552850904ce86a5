// Searches a form file once and prints how many forms hold the text: the
// search of "S~u~chen" (SearchFormFile: scan, match, result lines) as a
// whole command, for bench/compare.sh to time the same way as `cat` and
// `grep`. It links no benchmark library, so its start-up is that of a
// small program, as the start-up of cat is.
//
// Usage: search_once FILE TEXT
#include <cstdio>

#include "bench/benchfiles.h"
#include "platform/system/posix_system.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formfile.h"
#include "quillbox/output/searchmatch.h"
#include "quillbox/output/searchresults.h"
#include "quillbox/output/searchrun.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE TEXT\n", argv[0]);
        return 2;
    }
    sys::PosixSystem system;
    FormState state;
    if (!OpenFormFile(system, state, argv[1])) return 1;
    // The dialog keeps its results until it closes; the search ends when
    // they are listed. So they are left to the end of the process here.
    auto* results = new SearchResults;
    const SearchOutcome outcome = SearchFormFile(state, SearchMatcher(SearchKey(argv[2])), *results, {});
    if (outcome.result != sys::ioOk) {
        std::fprintf(stderr, "search failed: %d\n", outcome.result);
        return 1;
    }
    std::printf("%d\n", results->count());
    return 0;
}
