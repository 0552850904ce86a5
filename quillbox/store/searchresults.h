// The forms a search found: each form's number and its result line, kept
// as the reading threads made them, a block of lines for each piece of the
// file. A search that finds every form of a full file lists 32767 lines;
// as strings of their own (or copied here one by one) each took new memory
// on this thread and the time to get it, more than reading its form took.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "quillbox/store/searchscan.h"

class SearchResults {
public:
    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    std::int32_t number(int index) const;
    // The line as SearchResultLine makes it; valid until the next change.
    std::string_view line(int index) const;

    // Takes the forms of a piece; their numbers follow those before.
    void append(PassedForms&& forms);
    void clear();

private:
    struct Block {
        PassedForms forms;
        int first = 0;  // the index of its first form
    };
    // The block that holds form `index`, and where in it.
    const Block& blockOf(int index, std::size_t& at) const;

    std::vector<Block> blocks_;
    int count_ = 0;
};
