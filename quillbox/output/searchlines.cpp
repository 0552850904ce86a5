#include "quillbox/output/searchlines.h"

#include <charconv>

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
    std::string digits = std::to_string(number);
    std::string line = std::string(digits.size() < 5 ? 5 - digits.size() : 0, ' ') + digits;
    line += ", ";
    line += form.CustomerPart.Name.view();
    line += ", ";
    line += form.CustomerPart.City.view();
    if (line.size() > kResultLineLength) line.resize(kResultLineLength);
    return line;
}

std::optional<std::int32_t> ResultLineNumber(std::string_view line) {
    // The number takes five characters; a file beyond the designed 32767
    // forms could give six, so the number runs up to the comma.
    const std::string digits = RemoveBlanks(line.substr(0, line.find(',')));
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return number;
}

std::string SearchInfoText(const FormRecord& form) {
    const CustomerPart& c = form.CustomerPart;
    std::string text = "Firma/Name: " + firstOf(c.Name, kInfoFieldLength) + "\r" +
                       "Stra\xE1" "e:     " + firstOf(c.Street, kInfoFieldLength) + "\r" +
                       "Ort:        " + firstOf(c.City, kInfoFieldLength) + "\r" +
                       "Tel: " + c.Phone.get() + "   Fax: " + c.Fax.get() + "\r" +
                       "Typ:     " + c.SystemType.get() + "\r" +
                       "Monitor: " + c.Monitor.get() + "\r" +
                       "Drucker: " + c.Printer.get();
    if (text.size() > kInfoTextLength) text.resize(kInfoTextLength);
    return text;
}
