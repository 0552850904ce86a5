/*
 * Supplies a list viewer with strings from a TCollection and exchanges the collection pointer and
 * focused index as a dialog record. newList is the place where collections are swapped and the
 * previous one is deleted.
 */
#include "platform/ui/views/listbox.h"

#include <cstring>

#include "platform/ui/data/collection.h"

TListBox::TListBox(const TRect& bounds, std::uint16_t aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {
    setRange(0);
}

std::size_t TListBox::dataSize() { return sizeof(TListBoxRec); }

void TListBox::copyDataTo(std::span<std::byte> rec) {
    TListBoxRec r{items, static_cast<std::uint16_t>(focused)};
    std::memcpy(rec.data(), &r, sizeof r);
}

void TListBox::copyDataFrom(std::span<const std::byte> rec) {
    TListBoxRec r;
    std::memcpy(&r, rec.data(), sizeof r);
    // The list comes first: newList sets the range that focusItemNum clamps to and moves the focus
    // to entry 0.
    newList(r.items);
    focusItemNum(r.selection);
    drawView();
}

std::string TListBox::getText(int item, int maxLen) {
    if (!items || item < 0 || item >= items->count() || maxLen <= 0) return {};
    return items->at(item).substr(0, static_cast<std::size_t>(maxLen));
}

void TListBox::newList(TCollection* aList) {
    // Passing the current collection again keeps it and merely refreshes the range, which is
    // useful after its contents changed.
    if (aList != items) delete items;
    items = aList;
    setRange(aList ? aList->count() : 0);
    if (range > 0) focusItem(0);
    drawView();
}
