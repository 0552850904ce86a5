#include "platform/ui/data/collection.h"

#include <algorithm>

TCollection::TCollection(int aLimit, int aDelta) : limit(0), delta(std::max(0, aDelta)) { setLimit(aLimit); }

void TCollection::setLimit(int aLimit) {
    limit = std::max(aLimit, count());
    // `limit` stays the classic number (count + delta when full; stored
    // collections carry it), but the memory behind it at least doubles: a
    // block sized exactly to each new limit made n insertions cost n*n/delta
    // copies (a search with 32767 hits took a second).
    const auto wanted = static_cast<std::size_t>(limit);
    if (wanted > items_.capacity()) items_.reserve(std::max(wanted, 2 * items_.capacity()));
}

void TCollection::atInsert(int index, std::string item) {
    index = std::clamp(index, 0, count());
    if (count() >= limit) setLimit(count() + std::max(delta, 1));
    items_.insert(items_.begin() + index, std::move(item));
}

void TCollection::atPut(int index, std::string item) { items_.at(index) = std::move(item); }

void TCollection::atRemove(int index) {
    if (index < 0 || index >= count()) return;
    items_.erase(items_.begin() + index);
}

void TCollection::removeAll() { items_.clear(); }

int TCollection::insert(std::string item) {
    atInsert(count(), std::move(item));
    return count() - 1;
}

int TCollection::indexOf(const std::string& item) const {
    const auto it = std::find(items_.begin(), items_.end(), item);
    return it == items_.end() ? ccNotFound : static_cast<int>(it - items_.begin());
}

void TCollection::forEach(const std::function<void(std::string&)>& action) {
    for (std::string& item : items_) action(item);
}

std::string* TCollection::firstThat(const std::function<bool(const std::string&)>& test) {
    for (std::string& item : items_)
        if (test(item)) return &item;
    return nullptr;
}

std::string* TCollection::lastThat(const std::function<bool(const std::string&)>& test) {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (test(*it)) return &*it;
    return nullptr;
}
