// UTF-8 encoding and decoding of single code points, independent of the
// machine's locale.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace term {

struct Utf8Decoded {
    enum class Status {
        Ok,          // codePoint holds the character, length its bytes
        Incomplete,  // the bytes end inside a valid sequence: more are needed
        Invalid,     // the first byte does not start a valid sequence
    };
    Status status = Status::Invalid;
    char32_t codePoint = 0;
    std::size_t length = 0;
};

// Decodes the sequence at the start of bytes (which must not be empty).
// Overlong forms, surrogates and values above U+10FFFF are invalid.
Utf8Decoded decodeUtf8(std::string_view bytes);

// Appends the UTF-8 form of codePoint (which must be a valid scalar value).
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace term
