/*
 * Converts one character at a time, decoding, testing and translating it before the input
 * advances, and stops at the first that fails with a message that names it by byte or code point.
 */
#include "tools/sampledata/cp437_text.h"

#include <cstdio>

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace sampledata {

namespace {

std::string codePointName(char32_t cp) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(cp));
    return name;
}

std::string byteName(char byte) {
    char name[8];
    // Without the step through unsigned char, a byte from 0x80 up would be sign-extended where
    // char is signed and print as eight digits, too long for name.
    std::snprintf(name, sizeof name, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
    return name;
}

}  // namespace

Cp437Text toCp437(std::string_view utf8) {
    Cp437Text result;
    while (!utf8.empty()) {
        const term::Utf8Decoded d = term::decodeUtf8(utf8);
        if (d.status != term::Utf8Decoded::Status::Ok) {
            result.error = "invalid UTF-8 (byte " + byteName(utf8.front()) + ")";
            return result;
        }
        const std::string_view character = utf8.substr(0, d.length);
        if (d.codePoint < 0x20 || d.codePoint == 0x7F) {
            result.error = "control character " + codePointName(d.codePoint) + " in a value";
            return result;
        }
        const auto byte = term::unicodeToCp437(d.codePoint);
        if (!byte) {
            result.error = "the character " + codePointName(d.codePoint) + " '" + std::string(character) +
                           "' has no code in code page 437";
            return result;
        }
        // On a later error the characters gathered so far stay in bytes.
        result.bytes += static_cast<char>(*byte);
        utf8.remove_prefix(d.length);
    }
    return result;
}

}  // namespace sampledata
