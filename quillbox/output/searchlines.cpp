/*
 * Turns form records into the search's display texts and gets the form number back out of a result
 * line. The number is the only link from a listed line to its record, so the builder and the
 * parser must agree on the comma that ends it.
 */
#include "quillbox/output/searchlines.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>

#include "platform/terminal/cp437_literal.h"

namespace {

constexpr std::size_t kInfoFieldLength = 58;
constexpr std::size_t kInfoTextLength = 255;

template <std::size_t N>
std::string firstOf(const PString<N>& field, std::size_t count) {
    return std::string(field.view().substr(0, count));
}

}  // namespace

std::string RemoveBlanks(std::string_view s) {
    std::string result;
    for (char c : s)
        if (c != ' ') result += c;
    return result;
}

std::string SearchResultLine(std::int32_t number, const FormRecord& form) {
    return SearchResultLine(number, reinterpret_cast<const unsigned char*>(&form));
}

std::string SearchResultLine(std::int32_t number, const unsigned char* image) {
    // The two fields that open every record.
    struct NameAndCity {
        PString<63> Name;
        PString<66> City;
    } head;
    // The copy below is right only while both fields keep these offsets.
    static_assert(offsetof(CustomerPart, Name) == offsetof(NameAndCity, Name) &&
                  offsetof(CustomerPart, City) == offsetof(NameAndCity, City));
    std::memcpy(&head, image, sizeof head);

    // Twelve bytes hold the longest value, "-2147483648", so the conversion cannot fail.
    char digits[12];
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const auto length = static_cast<std::size_t>(end - digits);
    const std::size_t width = std::max<std::size_t>(length, 5);
    std::string line;
    line.reserve(std::min(width + 2 + head.Name.size() + 2 + head.City.size(), kResultLineLength));
    // Number 42 gets three blanks; 100000 gets none and makes the column six wide. Blanks sort
    // before digits, which keeps string order numeric up to 99999.
    line.append(width - length, ' ');
    line.append(digits, length);
    line += ", ";
    line += head.Name.view();
    line += ", ";
    line += head.City.view();
    // The cut takes the end of the town first, then the name.
    if (line.size() > kResultLineLength) line.resize(kResultLineLength);
    return line;
}

std::optional<std::int32_t> ResultLineNumber(std::string_view line) {
    // The number takes five characters; a file beyond the designed 32767
    // forms could give six, so the number runs up to the comma.
    const std::string digits = RemoveBlanks(line.substr(0, line.find(',')));
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text must be a number: "   42" gives 42, while "12x", a blank start or a value
    // beyond 32 bits gives nothing.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

std::string SearchInfoText(const FormRecord& form) {
    const CustomerPart& c = form.CustomerPart;
    std::string text = "Firma/Name: " + firstOf(c.Name, kInfoFieldLength) + "\r" + "Straße:     "_cp437 +
                       firstOf(c.Street, kInfoFieldLength) + "\r" + "Ort:        " + firstOf(c.City, kInfoFieldLength) +
                       "\r" + "Tel: " + c.Phone.get() + "   Fax: " + c.Fax.get() + "\r" +
                       "Typ:     " + c.SystemType.get() + "\r" + "Monitor: " + c.Monitor.get() + "\r" +
                       "Drucker: " + c.Printer.get();
    // Three full 58-character fields with labels and line ends take 213 characters, leaving 42 for
    // the rest, so the printer line is lost first.
    if (text.size() > kInfoTextLength) text.resize(kInfoTextLength);
    return text;
}
