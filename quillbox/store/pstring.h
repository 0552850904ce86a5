// A length-prefixed string field of at most N characters (code page 437) as
// it is stored in records and files: one length byte, then N bytes of room.
// Reading never goes past the field: a stored length above N reads as N.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

template <std::size_t N>
struct PString {
    static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");
    static constexpr std::size_t kMaxLength = N;

    std::uint8_t length;    // characters in use; values above N are read as N
    std::uint8_t chars[N];  // the characters, then whatever the room held before

    std::size_t size() const { return length <= N ? length : N; }
    bool empty() const { return size() == 0; }
    std::string get() const { return std::string(reinterpret_cast<const char*>(chars), size()); }
    std::string_view view() const { return std::string_view(reinterpret_cast<const char*>(chars), size()); }

    // Stores at most N characters of s; the bytes behind them keep their values.
    void set(std::string_view s) {
        const std::size_t n = s.size() <= N ? s.size() : N;
        std::memcpy(chars, s.data(), n);
        length = static_cast<std::uint8_t>(n);
    }
    // Stores s and zero-fills the room behind it.
    void setZeroPadded(std::string_view s) {
        std::memset(chars, 0, N);
        set(s);
    }
};
