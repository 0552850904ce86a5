// TCollection: an ordered list of strings (code page 437), indexed from 0.
// The collection owns its items (they are values), so atRemove and atFree,
// removeAll and freeAll do the same. `limit` (the capacity) and `delta` (the
// growth step) are kept as numbers, because stored collections carry them;
// a full collection grows by delta, or by one item when delta is 0. The
// memory behind `limit` grows geometrically, so inserting n items costs O(n).
#pragma once

#include <functional>
#include <string>
#include <vector>

constexpr int ccNotFound = -1;

class TCollection {
public:
    TCollection(int aLimit = 0, int aDelta = 0);
    virtual ~TCollection() = default;

    int count() const { return static_cast<int>(items_.size()); }
    std::string& at(int index) { return items_.at(index); }  // index must be in 0..count-1
    const std::string& at(int index) const { return items_.at(index); }

    void atInsert(int index, std::string item);  // index in 0..count
    void atPut(int index, std::string item);
    void atRemove(int index);
    void atFree(int index) { atRemove(index); }
    void removeAll();
    void freeAll() { removeAll(); }

    // Appends (a sorted collection puts it in order); returns its index, or
    // ccNotFound when it was not inserted.
    virtual int insert(std::string item);
    virtual int indexOf(const std::string& item) const;  // ccNotFound when absent

    void forEach(const std::function<void(std::string&)>& action);
    std::string* firstThat(const std::function<bool(const std::string&)>& test);  // null when none
    std::string* lastThat(const std::function<bool(const std::string&)>& test);

    void setLimit(int aLimit);  // never below count

    int limit;  // capacity, at least count
    int delta;  // growth step when full

protected:
    std::vector<std::string> items_;
};
