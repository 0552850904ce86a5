/*
 * Keeps found forms in the blocks they arrive in and numbers them across blocks, so appending
 * costs one move a piece and a lookup is a binary search over the blocks' first indexes.
 */
#include "quillbox/store/searchresults.h"

#include <algorithm>

const SearchResults::Block& SearchResults::blockOf(int index, std::size_t& at) const {
    const auto after = std::upper_bound(blocks_.begin(), blocks_.end(), index,
                                        [](int i, const Block& block) { return i < block.first; });
    // The index must lie in 0 to count() - 1. With blocks starting at 0 and 5, index 4 makes
    // `after` the second block, so the form is at 4 in the first.
    const Block& block = *(after - 1);
    at = static_cast<std::size_t>(index - block.first);
    return block;
}

std::int32_t SearchResults::number(int index) const {
    std::size_t at = 0;
    return blockOf(index, at).forms.numbers[at];
}

std::string_view SearchResults::line(int index) const {
    std::size_t at = 0;
    const PassedForms& forms = blockOf(index, at).forms;
    const std::size_t begin = at == 0 ? forms.begin : forms.ends[at - 1];
    return forms.texts.substr(begin, forms.ends[at] - begin);
}

void SearchResults::append(PassedForms&& forms) {
    if (forms.numbers.empty()) return;
    const int first = count_;
    count_ += static_cast<int>(forms.numbers.size());
    blocks_.push_back({std::move(forms), first});
}

void SearchResults::clear() {
    blocks_.clear();
    count_ = 0;
}
