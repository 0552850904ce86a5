#include "quillbox/store/duplicateserials.h"

#include <algorithm>
#include <cstdint>

#include "quillbox/store/formstore.h"
#include "quillbox/store/serialnumbers.h"

namespace {

unsigned char folded(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c; }

// Which of the serials a form image holds, as one bit each. Most serial
// fields of a file are empty, and a field whose length (without the blanks
// at its ends) is none of the serials' is passed over before any character
// is compared.
class SerialMatcher {
public:
    explicit SerialMatcher(std::span<const FormSerial> serials) : serials_(serials) {
        for (const FormSerial& serial : serials_) lengths_ |= std::uint32_t{1} << serial.key.size();
    }

    std::uint32_t matches(const unsigned char* image) const {
        std::uint32_t found = 0;
        for (const FormField* field : kSerialNumberFields) {
            const std::string_view text = TrimBlanks(FieldText(image, *field));
            if (text.empty() || !(lengths_ & (std::uint32_t{1} << text.size()))) continue;
            for (std::size_t i = 0; i < serials_.size(); ++i)
                if (sameAs(text, serials_[i].key)) found |= std::uint32_t{1} << i;
        }
        return found;
    }

private:
    static bool sameAs(std::string_view text, const std::string& key) {
        if (text.size() != key.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (folded(static_cast<unsigned char>(text[i])) != static_cast<unsigned char>(key[i])) return false;
        return true;
    }

    std::span<const FormSerial> serials_;
    std::uint32_t lengths_ = 0;  // bit n: a serial of n characters is looked for
};

// A form's serial numbers, and the lengths of each, fit the bits.
constexpr bool FitsTheBits() {
    for (const FormField* field : kSerialNumberFields)
        if (field->length >= 32) return false;
    return kSerialFieldsPerForm <= 32;
}
static_assert(FitsTheBits());

}  // namespace

std::vector<FormSerial> SerialsOf(const FormRecord& form) {
    std::vector<FormSerial> serials;
    for (const FormField* field : kSerialNumberFields) {
        const std::string_view text =
            field->row >= 0 ? FieldText(form.ComponentPart, *field) : FieldText(form.CustomerPart, *field);
        std::string key = SerialKey(text);
        if (key.empty()) continue;
        if (std::any_of(serials.begin(), serials.end(), [&](const FormSerial& s) { return s.key == key; })) continue;
        serials.push_back({std::move(key), std::string(TrimBlanks(text)), field});
    }
    return serials;
}

DuplicateSerials FindDuplicateSerials(FormStore& state, std::span<const FormSerial> serials, std::int32_t ownNumber,
                                      std::size_t keep, const SearchInterrupt& interrupt, std::size_t recordsPerStep) {
    DuplicateSerials found;
    if (serials.empty()) return found;
    const SerialMatcher matcher(serials.first(std::min(serials.size(), kSerialFieldsPerForm)));
    const std::int32_t position = state.FormPosition;
    constexpr const FormField& kName = FieldNamed(FormPartId::Customer, "Name");

    // The forms are compared on the threads that read them; only those that
    // hold one of the serials come back here.
    FormScan scan(
        state,
        [&](std::int32_t number, const unsigned char* image, std::string&) {
            return number != ownNumber && matcher.matches(image) != 0;
        },
        recordsPerStep);
    const FormImageVisitor visit = [&](std::int32_t number, const unsigned char* image) {
        const std::uint32_t matches = matcher.matches(image);
        for (std::size_t i = 0; i < serials.size() && i < kSerialFieldsPerForm; ++i) {
            if (!(matches & (std::uint32_t{1} << i))) continue;
            ++found.count;
            if (found.first.size() < keep)
                found.first.push_back({number, std::string(TrimBlanks(FieldText(image, kName))), i});
        }
    };
    for (bool more = true; more;) {
        more = scan.step(visit);
        if (more && interrupt && interrupt(scan.scanned(), scan.total())) {
            found.interrupted = true;
            break;
        }
    }
    found.scanned = scan.scanned();
    found.result = scan.result();
    state.FormPosition = position;
    return found;
}
