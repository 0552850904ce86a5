/*
 * Keeps one list of texts per identifier, created by the first add; the queries use find, so
 * asking about an unknown identifier creates nothing.
 */
#include "platform/ui/data/historystore.h"

#include <algorithm>

void THistoryStore::add(std::uint8_t id, std::string_view entry) {
    if (entry.empty() || maxEntries_ == 0) return;
    std::vector<std::string>& list = lists_[id];
    // Erasing before inserting moves a repeated text to the front: adding "a" to [b, a] gives [a,
    // b].
    std::erase(list, entry);
    list.insert(list.begin(), std::string(entry));
    if (list.size() > maxEntries_) list.resize(maxEntries_);
}

int THistoryStore::count(std::uint8_t id) const {
    const auto it = lists_.find(id);
    return it == lists_.end() ? 0 : static_cast<int>(it->second.size());
}

std::string THistoryStore::at(std::uint8_t id, int index) const {
    const auto it = lists_.find(id);
    if (it == lists_.end() || index < 0 || index >= static_cast<int>(it->second.size())) return {};
    return it->second[index];
}

void THistoryStore::clear() { lists_.clear(); }
