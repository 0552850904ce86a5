// TStringCollection: a collection kept in ascending order of its strings,
// compared byte by byte as unsigned code page 437 characters (a prefix sorts
// before the longer string). Unless `duplicates` is set, a string equal to
// one already present is not inserted again.
#pragma once

#include "platform/ui/data/collection.h"

class TStringCollection : public TCollection {
public:
    using TCollection::TCollection;

    // <0, 0, >0 as a is before, equal to, or after b.
    virtual int compare(const std::string& a, const std::string& b) const;
    // Whether `key` is present; `index` is where it is (the first of equal
    // ones) or where it would be inserted.
    bool search(const std::string& key, int& index) const;
    int insert(std::string item) override;  // ccNotFound for a refused duplicate
    int indexOf(const std::string& item) const override;

    bool duplicates = false;
};
