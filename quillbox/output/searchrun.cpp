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
    // The forms are tested, and the lines of those that hold the key made,
    // on the threads that read them; the lines come back here in order.
    FormScan scan(
        state,
        [&matcher](std::int32_t number, const unsigned char* image, std::string& line) {
            if (!matcher.matches(image)) return false;
            line = SearchResultLine(number, image);
            return true;
        },
        recordsPerStep);
    // Room for a line of every form at once: the pages behind it are only
    // touched when lines arrive, and a search that finds many copies none.
    lines.setLimit(std::max(lines.limit, scan.total()));
    // The lines come in ascending form number, and up to five digits (a
    // form file holds at most 32767 forms) that is their string order too:
    // into a list that was empty they are appended without a comparison,
    // which would read each line from the cache of the thread that made it.
    const bool appendInOrder = lines.count() == 0;
    const TestedFormVisitor visit = [&](std::int32_t number, const unsigned char*, std::string& line) {
        if (appendInOrder && number < 100000)
            lines.atInsert(lines.count(), std::move(line));
        else
            lines.insert(std::move(line));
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
