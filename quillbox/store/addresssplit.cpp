#include "quillbox/store/addresssplit.h"

#include <algorithm>

namespace {

// The text before the first comma of `rest`, cut to `maxLength`; it and its
// comma are removed from `rest`. Without a comma: empty, `rest` unchanged.
std::string takeField(std::string_view& rest, std::size_t maxLength) {
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return {};
    std::string field(rest.substr(0, std::min(comma, maxLength)));
    rest.remove_prefix(comma + 1);
    return field;
}

}  // namespace

AddressFields SplitAddress(std::string_view entry) {
    AddressFields a;
    a.Name = takeField(entry, decltype(CustomerPart::Name)::kMaxLength);
    a.City = takeField(entry, decltype(CustomerPart::City)::kMaxLength);
    a.Street = takeField(entry, decltype(CustomerPart::Street)::kMaxLength);
    a.Phone = takeField(entry, decltype(CustomerPart::Phone)::kMaxLength);
    a.Fax = std::string(entry.substr(0, decltype(CustomerPart::Fax)::kMaxLength));
    return a;
}

void SetAddress(CustomerPart& part, const AddressFields& address) {
    part.Name.set(address.Name);
    part.City.set(address.City);
    part.Street.set(address.Street);
    part.Phone.set(address.Phone);
    part.Fax.set(address.Fax);
}
