/*
 * Turns a list source into a string collection and that collection into the bytes of a list file.
 * Each line is converted to CP437 first, then checked by the rules for its list, then compared
 * with the entries before it, and only then inserted; a failed step skips the later ones and ends
 * the parse with the line number. The file number matters only for choosing between the address
 * rules and the plain length limit.
 */
#include "tools/sampledata/list_source.h"

#include <iterator>
#include <map>
#include <vector>

#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/stringcollectionstream.h"
#include "tools/sampledata/cp437_text.h"
#include "tools/sampledata/source_lines.h"

namespace sampledata {

namespace {

constexpr int kAddressList = 2009;
constexpr std::size_t kMaxTextLength = 67;
// The address entry dialog's limits for name, town, street, phone and fax.
constexpr std::size_t kAddressPartLimits[] = {60, 63, 64, 28, 29};
constexpr const char* kAddressPartNames[] = {"name", "town", "street", "phone", "fax"};
// Limits and names are read with the same index, so a new part needs an entry in both arrays. Five
// parts at their limits plus four commas make 248 characters.
constexpr std::size_t kAddressParts = std::size(kAddressPartLimits);
// What the program creates for a list that has no file yet.
constexpr int kNewListLimit = 10;
constexpr int kNewListDelta = 2;

// Empty when the CP437 address entry is acceptable, else the reason.
std::string checkAddress(const std::string& entry) {
    std::vector<std::string_view> parts;
    std::string_view rest = entry;
    // Empty parts are kept: "A,,B" yields "A", "" and "B". Without a further comma the rest is the
    // last part, so even an empty entry yields one.
    for (;;) {
        const std::size_t comma = rest.find(',');
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parts.size() != kAddressParts)
        return "an address needs 5 parts separated by commas (name,town,street,phone,fax), found " +
               std::to_string(parts.size());
    // Five parts are certain here, hence four commas; a length of 4 means that every part is
    // empty.
    if (entry.size() <= kAddressParts - 1) return "an address of nothing but commas";
    for (std::size_t i = 0; i < kAddressParts; ++i) {
        const std::string_view part = parts[i];
        if (part.size() > kAddressPartLimits[i])
            return std::string("address ") + kAddressPartNames[i] + ": " + std::to_string(part.size()) +
                   " characters, at most " + std::to_string(kAddressPartLimits[i]) + " fit";
        if (!part.empty() && (part.front() == ' ' || part.back() == ' '))
            return std::string("address ") + kAddressPartNames[i] + " begins or ends with a blank";
    }
    return {};
}

}  // namespace

bool isListFileNumber(int fileNumber) {
    return (fileNumber >= 2009 && fileNumber <= 2015) || (fileNumber >= 2018 && fileNumber <= 2027) ||
           fileNumber == 2030;
}

// A source without entries is no error and gives an empty collection.
Parsed<TStringCollection> parseListSource(std::string_view text, int fileNumber) {
    Parsed<TStringCollection> result{TStringCollection(kNewListLimit, kNewListDelta), std::nullopt};
    std::map<std::string, int> lineOf;  // entry -> the line it was first given on
    for (const SourceLine& line : contentLines(text)) {
        Cp437Text entry = toCp437(line.text);
        std::string problem = entry.error;
        if (problem.empty()) {
            if (fileNumber == kAddressList)
                problem = checkAddress(entry.bytes);
            else if (entry.bytes.size() > kMaxTextLength)
                problem = std::to_string(entry.bytes.size()) + " characters, at most " +
                          std::to_string(kMaxTextLength) + " fit";
        }
        if (problem.empty()) {
            // emplace leaves an existing entry alone, so the message can name the line of the
            // first occurrence. Texts are compared exactly, and entries differing only in case
            // count as different.
            const auto [earlier, fresh] = lineOf.emplace(entry.bytes, line.number);
            if (!fresh) problem = "the same entry as on line " + std::to_string(earlier->second);
        }
        if (!problem.empty()) {
            result.error = SourceError{line.number, problem};
            return result;
        }
        // The map holds its own copy of the text, so it can be moved out here.
        result.value.insert(std::move(entry.bytes));
    }
    return result;
}

// The collection's type is registered before the stream writes it as an object. A stream that ends
// in any state but stOk yields an empty string, which callers can take as failure.
std::string listFileBytes(const TStringCollection& entries) {
    TStreamRegistry registry;
    registerStringCollection(registry);
    TMemoryStream stream({}, &registry);
    stream.put(&entries);
    return stream.status() == stOk ? stream.bytes() : std::string();
}

}  // namespace sampledata
