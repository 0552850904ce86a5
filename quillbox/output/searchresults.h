// The forms a search found: each form's number and its result line, kept
// one after another in one block of text instead of one string each. A
// search that finds every form of a full file lists 32767 lines; as
// strings of their own each took a piece of new memory and the time to
// get it, more than reading its form took.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SearchResults {
public:
    int count() const { return static_cast<int>(ends_.size()); }
    bool empty() const { return ends_.empty(); }
    std::int32_t number(int index) const { return numbers_[static_cast<std::size_t>(index)]; }
    // The line as SearchResultLine makes it; valid until the next change.
    std::string_view line(int index) const;

    // Room for `forms` lines; memory is only used as lines arrive.
    void reserve(std::size_t forms);
    // After the last one: numbers must arrive in ascending order.
    void append(std::int32_t number, std::string_view line);
    void clear();

private:
    std::string text_;                 // the lines, one after another
    std::vector<std::uint32_t> ends_;  // where each line ends in text_
    std::vector<std::int32_t> numbers_;
};
