// Whether a stored form holds a search text. The search looks at the raw
// 2167-byte image of a form, so a text is found in any field, the
// component table, date, clerk and IRQ/address list included, and also in
// length bytes and in the bytes behind a field's characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "quillbox/store/formrecord.h"

// The text as the search compares it: only a-z turned into A-Z (umlauts
// stay as they are, so a small umlaut finds only small umlauts).
std::string SearchKey(std::string_view typed);

// A key made ready for testing many images. A byte of an image fits a byte
// k of the key when it equals k after a-z are turned into A-Z. That is
// (byte | m) == (k | m) with m = 0x20 when k is one of A-Z and 0 otherwise:
// setting bit 5 leaves only 'K' and 'k' at 'k', and a k that is no letter
// must be met exactly. One OR and one compare, no table, so 16 or 32 image
// bytes are tested at a time.
class SearchMatcher {
public:
    // The widest vectors first; the processor may lack them.
    enum class Vectors { Best, Portable, Avx2, Avx512 };

    explicit SearchMatcher(std::string_view key);  // key: a SearchKey, Best vectors
    // With the given vectors where the processor has them (tests run every
    // kind on one machine), else the best it has.
    SearchMatcher(std::string_view key, Vectors vectors);
    static bool available(Vectors vectors);

    bool empty() const { return key_.empty(); }
    // Whether the key stands in the image at some offset k with 1 <= k and
    // k + size <= 2167 (offset 0, the length byte of Name, never starts a
    // match). An empty key matches nothing. `image`: kFormRecordSize bytes.
    bool matches(const unsigned char* image) const;
    // Which of `count` (at most 64) images lying one after another match:
    // bit i for image i. One call for a whole piece of the file.
    std::uint64_t matchesAmong(const unsigned char* images, std::size_t count) const;

private:
    std::string key_;
    std::string mask_;                     // m for each byte of the key
    std::string want_;                     // k | m for each byte of the key
    Vectors vectors_ = Vectors::Portable;  // never Best
};

// Whether `key` (already a SearchKey) stands in the image of `form` as
// SearchMatcher::matches says.
bool FormContainsKey(const FormRecord& form, std::string_view key);
