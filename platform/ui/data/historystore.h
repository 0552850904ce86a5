// History lists: for each history identifier, the texts typed into the input
// lines linked to it, newest first, without duplicates and limited in number.
// They last while the program runs: the store belongs to the running program
// (TProgram::histories()); views reach it through their program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class THistoryStore {
public:
    explicit THistoryStore(std::size_t maxEntries = kDefaultMaxEntries) : maxEntries_(maxEntries) {}

    // Puts `entry` first in list `id`, taking out an equal older entry and,
    // beyond the limit, the oldest one. An empty text is not recorded.
    void add(std::uint8_t id, std::string_view entry);
    int count(std::uint8_t id) const;
    // Entry `index` of list `id`, 0 the newest; empty outside 0..count-1.
    std::string at(std::uint8_t id, int index) const;
    void clear();

    static constexpr std::size_t kDefaultMaxEntries = 20;

private:
    std::size_t maxEntries_;                                  // per list
    std::map<std::uint8_t, std::vector<std::string>> lists_;  // newest first
};
