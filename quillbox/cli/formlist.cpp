/*
 * Turns the text of a form list into ranges in two stages. Parsing checks the syntax and the fixed
 * upper limit without knowing a file; resolving then checks the ranges against the number of forms
 * a file really has. Both return nothing and fill `error` on the first fault, so no partly
 * accepted list gets through.
 */
#include "quillbox/cli/formlist.h"

#include <charconv>

#include "quillbox/store/formlimits.h"

namespace cli {
namespace {

// Strips blanks only, not tabs; the result points into the caller's text.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A form number 1..kMostFormsInFile, nothing for anything else.
std::optional<std::int32_t> FormNumber(std::string_view text) {
    text = Trimmed(text);
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // from_chars stops at the first character that is no digit, so "5x" is caught by ptr != end,
    // and a number too large for 32 bits by ec.
    if (text.empty() || ec != std::errc() || ptr != end || number < 1 || number > kMostFormsInFile) return std::nullopt;
    return number;
}

}  // namespace

std::optional<FormList> ParseFormList(std::string_view text, std::string& error) {
    if (Trimmed(text) == "alle") return FormList{};
    FormList list{false, {}};
    // With <= an empty text or a trailing comma still gives one empty part, which is refused: for
    // "1," the second pass starts at 2, the size.
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view part = text.substr(start, comma - start);
        const std::size_t dash = part.find('-');
        const std::optional<std::int32_t> first = FormNumber(part.substr(0, dash));
        // "5-9" splits into 5 and 9, and a single number is a range of itself. "1-2-3" fails
        // because "2-3" is no number.
        const std::optional<std::int32_t> last =
            dash == std::string_view::npos ? first : FormNumber(part.substr(dash + 1));
        if (!first || !last) {
            error = "\"" + std::string(Trimmed(part)) + "\" ist keine Formularnummer und kein Bereich (1 bis " +
                    std::to_string(kMostFormsInFile) + ", etwa 1,3,5-9 oder alle).";
            return std::nullopt;
        }
        if (*last < *first) {
            error = "Der Bereich " + std::string(Trimmed(part)) + " läuft rückwärts.";
            return std::nullopt;
        }
        // Duplicates and overlaps stay, so "3,3" selects form 3 twice.
        list.ranges.push_back({*first, *last});
        start = comma + 1;
    }
    return list;
}

std::optional<std::vector<FormRange>> ResolveFormList(const FormList& list, std::int32_t count,
                                                      const std::string& fileName, std::string& error) {
    if (list.all) return count == 0 ? std::vector<FormRange>{} : std::vector<FormRange>{{1, count}};
    for (const FormRange& range : list.ranges) {
        if (range.last <= count) continue;
        // Names the first number that does not exist: with 7 forms, 5-9 gives 8 and 9-12 gives 9.
        const std::int32_t missing = range.first > count ? range.first : count + 1;
        error = count == 0 ? "Die Formulardatei " + fileName + " enthält kein Formular."
                           : "Ein Formular " + std::to_string(missing) + " gibt es nicht: " + fileName +
                                 " enthält die Formulare 1 bis " + std::to_string(count) + ".";
        return std::nullopt;
    }
    return list.ranges;
}

}  // namespace cli
