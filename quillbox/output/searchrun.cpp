#include "quillbox/output/searchrun.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/data/stringcollection.h"
#include "quillbox/output/searchlines.h"
#include "quillbox/output/searchmatch.h"

SearchOutcome SearchFormFile(FormState& state, const SearchMatcher& matcher, TStringCollection& lines,
                             FormRecord& lastForm, const SearchInterrupt& interrupt, std::size_t recordsPerStep) {
    SearchOutcome outcome;
    if (matcher.empty()) return outcome;
    // The forms are tested on the threads that read them; only those that
    // hold the key come back here, in order, for their line.
    FormScan scan(
        state, [&matcher](const unsigned char* image) { return matcher.matches(image); }, recordsPerStep);
    // Room for a line of every form at once: the pages behind it are only
    // touched when lines arrive, and a search that finds many copies none.
    lines.setLimit(std::max(lines.limit, scan.total()));
    const FormImageVisitor visit = [&](std::int32_t number, const unsigned char* image) {
        lines.insert(SearchResultLine(number, image));
    };
    for (bool more = true; more;) {
        more = scan.step(visit);
        // The step's bytes are lent until the next one: the last form is
        // kept as the scan record.
        if (scan.lastImage()) std::memcpy(&lastForm, scan.lastImage(), sizeof lastForm);
        if (more && interrupt && interrupt(scan.scanned(), scan.total())) {
            outcome.interrupted = true;
            break;
        }
    }
    outcome.result = scan.result();
    return outcome;
}
