#include "platform/ui/data/stringcollection.h"

#include <algorithm>

int TStringCollection::compare(const std::string& a, const std::string& b) const {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool TStringCollection::search(const std::string& key, int& index) const {
    // Items often come in order (the search lists its forms by number): one
    // comparison with the last item settles those.
    if (count() > 0 && compare(items_.back(), key) < 0) {
        index = count();
        return false;
    }
    // Binary search for the first item not before the key.
    int lo = 0, hi = count() - 1;
    bool found = false;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = compare(items_[mid], key);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0) found = true;
        }
    }
    index = lo;
    return found;
}

int TStringCollection::insert(std::string item) {
    int index = 0;
    if (search(item, index) && !duplicates) return ccNotFound;
    atInsert(index, std::move(item));
    return index;
}

int TStringCollection::indexOf(const std::string& item) const {
    int index = 0;
    return search(item, index) ? index : ccNotFound;
}
