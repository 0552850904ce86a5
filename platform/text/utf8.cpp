/*
 * Decodes and encodes single UTF-8 characters for the text conversions. Callers loop over
 * decodeUtf8 and advance by the returned length on success; on any other status they must choose
 * their own step, since the length is then no guide.
 */
#include "platform/text/utf8.h"

namespace term {

// The input must not be empty, as the first byte is read unchecked. For E2 82 AC the value grows
// from 0x2 over 0x82 to 0x20AC.
Utf8Decoded decodeUtf8(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) return {Utf8Decoded::Status::Ok, lead, 1};

    std::size_t length;
    char32_t value;
    char32_t minimum;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        // These leads never start a valid character: 0x80 to 0xBF are continuation bytes, 0xC0 and
        // 0xC1 could only begin overlong forms, and 0xF5 upwards would exceed U+10FFFF.
        return {};
    }

    for (std::size_t i = 1; i < length; ++i) {
        // Reached only when all bytes so far fit, so Incomplete means that more input could still
        // finish the character.
        if (i >= bytes.size()) return {Utf8Decoded::Status::Incomplete, 0, 0};
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80) return {};
        value = (value << 6) | (next & 0x3F);
        // Reject overlong and out-of-range forms as soon as the second byte
        // tells, so that a broken sequence is not waited for.
        if (i == 1) {
            if (length == 3 && lead == 0xE0 && next < 0xA0) return {};
            if (length == 3 && lead == 0xED && next >= 0xA0) return {};  // surrogates
            if (length == 4 && lead == 0xF0 && next < 0x90) return {};
            if (length == 4 && lead == 0xF4 && next >= 0x90) return {};
        }
    }
    if (value < minimum) return {};
    return {Utf8Decoded::Status::Ok, value, length};
}

// The lead byte's high bits tell the length and each further byte carries six bits: U+00E4 becomes
// C3 A4, U+2554 becomes E2 95 94.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace term
