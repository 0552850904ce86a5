#include "quillbox/store/searchlines.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstring>

#include "platform/terminal/cp437_literal.h"
#include "quillbox/store/formfields.h"

namespace {

constexpr std::size_t kInfoFieldLength = 58;
constexpr std::size_t kInfoTextLength = 255;
// The two fields of a result line.
constexpr const FormField& kName = FieldNamed(FormPartId::Customer, "Name");
constexpr const FormField& kCity = FieldNamed(FormPartId::Customer, "City");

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
    std::string line;
    AppendSearchResultLine(line, number, image);
    return line;
}

void AppendSearchResultLine(std::string& to, std::int32_t number, const unsigned char* image) {
    // The two fields read in place: a search that finds every form makes
    // 32767 of these lines.
    const std::string_view name = FieldText(image, kName);
    const std::string_view city = FieldText(image, kCity);

    char line[kResultLineLength + 16];  // the number whole, then up to kResultLineLength in all
    char* end = std::to_chars(line + 5, line + 16, number).ptr;  // the digits; blanks go before them
    const auto digits = static_cast<std::size_t>(end - (line + 5));
    // Right-aligned in five characters: blanks before fewer digits.
    char* start = line + 5;
    if (digits < 5) {
        start -= 5 - digits;
        std::memset(start, ' ', 5 - digits);
    }
    const std::size_t room = std::max<std::size_t>(kResultLineLength, static_cast<std::size_t>(end - start));
    const auto put = [&](std::string_view text) {
        const std::size_t n = std::min(text.size(), room - static_cast<std::size_t>(end - start));
        std::memcpy(end, text.data(), n);
        end += n;
    };
    put(", ");
    put(name);
    put(", ");
    put(city);
    to.append(start, end);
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
    std::string text = "Firma/Name: " + firstOf(c.Name, kInfoFieldLength) + "\r" + "Straße:     "_cp437 +
                       firstOf(c.Street, kInfoFieldLength) + "\r" + "Ort:        " + firstOf(c.City, kInfoFieldLength) +
                       "\r" + "Tel: " + c.Phone.get() + "   Fax: " + c.Fax.get() + "\r" +
                       "Typ:     " + c.SystemType.get() + "\r" + "Monitor: " + c.Monitor.get() + "\r" +
                       "Drucker: " + c.Printer.get();
    if (text.size() > kInfoTextLength) text.resize(kInfoTextLength);
    return text;
}
