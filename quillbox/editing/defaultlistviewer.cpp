/*
 * Supplies the text of each row from a list it does not own, with empty text when there is no such
 * entry.
 */
#include "quillbox/editing/defaultlistviewer.h"

#include "platform/ui/data/stringcollection.h"

TDefaultListViewer::TDefaultListViewer(const TRect& bounds, TScrollBar* aVScrollBar, TStringCollection* aList)
    : TListViewer(bounds, 1, nullptr, aVScrollBar), List(aList) {}

std::string TDefaultListViewer::getText(int item, int) {
    if (List == nullptr || item < 0 || item >= List->count()) return {};
    return List->at(item);
}
