/*
 * Trims blanks from field text and builds from it the display name of a serial number's owner and
 * an upper-case key.
 */
#include "quillbox/forms/serialnumbers.h"

namespace {

// Bytes from 0x80 up count as letters, since the letters outside ASCII lie there.
bool isLetterOrDigit(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

}  // namespace

std::string SerialOwnerName(const FormField& serial) {
    std::string_view name = TrimBlanks(OwnerOfSerial(serial).printLabel);
    // Removes one colon, after which blanks may be last again: "Motor : " becomes "Motor :", then
    // "Motor " and finally "Motor".
    if (name.ends_with(':')) name.remove_suffix(1);
    return std::string(TrimBlanks(name));
}

std::string_view TrimBlanks(std::string_view text) {
    // The result is a view into text and must not outlive it; blanks alone give an empty view.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string SerialKey(std::string_view text) {
    const std::string_view trimmed = TrimBlanks(text);
    std::string key;
    bool letterOrDigit = false;
    key.reserve(trimmed.size());
    for (const char ch : trimmed) {
        const auto c = static_cast<unsigned char>(ch);
        letterOrDigit = letterOrDigit || isLetterOrDigit(c);
        key += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : ch;
    }
    // Text such as "--" gives an empty key, while " ab-1 " gives "AB-1".
    if (!letterOrDigit) key.clear();
    return key;
}
