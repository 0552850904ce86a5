#include "quillbox/store/searchrun.h"

#include <algorithm>

#include "quillbox/store/searchlines.h"
#include "quillbox/store/searchmatch.h"
#include "quillbox/store/searchresults.h"

SearchOutcome SearchFormFile(FormStore& state, const SearchMatcher& matcher, SearchResults& results,
                             const SearchInterrupt& interrupt, std::size_t recordsPerStep) {
    SearchOutcome outcome;
    results.clear();
    if (matcher.empty()) return outcome;
    // The forms are tested, a piece at a time, and the lines of those that
    // hold the key made, on the threads that read them; the lines come back
    // here in order.
    FormScan scan(
        state,
        [](std::int32_t number, const unsigned char* image, std::string& lines) {
            AppendSearchResultLine(lines, number, image);
            return true;
        },
        recordsPerStep);
    scan.filterBy(
        [&matcher](const unsigned char* images, std::size_t count) { return matcher.matchesAmong(images, count); });
    const PassedFormsVisitor visit = [&](PassedForms& forms) { results.append(std::move(forms)); };
    for (bool more = true; more;) {
        more = scan.step(visit);
        if (more && interrupt && interrupt(scan.scanned(), scan.total())) {
            outcome.interrupted = true;
            break;
        }
    }
    outcome.result = scan.result();
    return outcome;
}
