// TListBox: a list viewer over a collection of strings. Its data record is a
// TListBoxRec: the collection and the focused index. The list box owns its
// collection only as far as newList (and setData) go: a new list deletes the
// previous one; destroying the list box leaves the collection alone, so its
// creator hands it over with newList(nullptr) or setData before.
#pragma once

#include <cstdint>

#include "platform/ui/views/listviewer.h"

class TCollection;

struct TListBoxRec {
    TCollection* items;
    std::uint16_t selection;
};

class TListBox : public TListViewer {
public:
    // The one scroll bar (vertical or horizontal) follows the focused item.
    TListBox(const TRect& bounds, std::uint16_t aNumCols, TScrollBar* aScrollBar);

    std::size_t dataSize() override;  // sizeof(TListBoxRec)
    std::string getText(int item, int maxLen) override;
    virtual void newList(TCollection* aList);  // deletes the old list (unless it is aList)
    TCollection* list() const { return items; }

protected:
    void copyDataTo(std::span<std::byte> rec) override;
    void copyDataFrom(std::span<const std::byte> rec) override;

private:
    TCollection* items = nullptr;
};
