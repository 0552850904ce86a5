/*
 * Packs the lines end to end in text_, while ends_ and numbers_ grow in step so that one index
 * serves both.
 */
#include "quillbox/output/searchresults.h"

#include "quillbox/output/searchlines.h"

std::string_view SearchResults::line(int index) const {
    const auto i = static_cast<std::size_t>(index);
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(begin, ends_[i] - begin);
}

void SearchResults::reserve(std::size_t forms) {
    text_.reserve(forms * kResultLineLength);
    ends_.reserve(forms);
    numbers_.reserve(forms);
}

void SearchResults::append(std::int32_t number, std::string_view line) {
    text_ += line;
    // Taken after the text is added, so it is this line's end.
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
    numbers_.push_back(number);
}

void SearchResults::clear() {
    text_.clear();
    ends_.clear();
    numbers_.clear();
}
