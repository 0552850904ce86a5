/*
 * Turns a serial number field into its owner's printed name, and its text into a key for
 * comparing; both strip spaces at the ends first, while a tab there stays.
 */
#include "quillbox/store/serialnumbers.h"

#include <algorithm>

#include "quillbox/store/uppercase.h"

namespace {

bool isLetterOrDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

}  // namespace

std::string SerialOwnerName(const FormField& serial) {
    std::string_view name = TrimBlanks(OwnerOfSerial(serial).printLabel);
    // " Monitor : " gives "Monitor": one colon goes, then the blanks before it.
    if (name.ends_with(':')) name.remove_suffix(1);
    return std::string(TrimBlanks(name));
}

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    // The result points into the caller's text and must not outlive it.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string SerialKey(std::string_view text) {
    std::string key = UpperCase(TrimBlanks(text));
    if (std::none_of(key.begin(), key.end(), [](char c) { return isLetterOrDigit(static_cast<unsigned char>(c)); }))
        key.clear();
    return key;
}
