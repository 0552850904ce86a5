#include "quillbox/output/searchmatch.h"

#include <array>
#include <cstring>

#include "quillbox/common/uppercase.h"

namespace {

// a-z to A-Z, every other byte as it is.
constexpr std::array<char, 256> kFold = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    return table;
}();

}  // namespace

std::string SearchKey(std::string_view typed) { return UpperCase(typed); }

bool FormContainsKey(const FormRecord& form, std::string_view key) {
    if (key.empty() || key.size() >= kFormRecordSize) return false;
    const auto* image = reinterpret_cast<const unsigned char*>(&form);
    // The image from offset 1 on, folded once; a match must lie wholly in it.
    std::array<char, kFormRecordSize - 1> folded;
    for (std::size_t i = 1; i < kFormRecordSize; ++i) folded[i - 1] = kFold[image[i]];
    return std::string_view(folded.data(), folded.size()).find(key) != std::string_view::npos;
}
