/*
 * Shows mount points by their ends: the list row and the line below both shorten at the front, and
 * the line looks up the focused entry afresh on each call.
 */
#include "installer/drivelistbox.h"

#include "platform/text/shownname.h"
#include "platform/ui/data/collection.h"

std::string TDriveListBox::getText(int item, int maxLen) {
    // Asks the base for 255 characters, not maxLen, since a cut there could lose the end that must
    // stay visible.
    return fittedTail(TListBox::getText(item, 255), static_cast<std::size_t>(textWidth()))
        .substr(0, static_cast<std::size_t>(std::max(maxLen, 0)));
}

TDrivePathText::TDrivePathText(const TRect& bounds, TListBox* list) : TStaticText(bounds, ""), list_(list) {}

void TDrivePathText::getText(std::string& s) const {
    s.clear();
    const TCollection* items = list_ != nullptr ? list_->list() : nullptr;
    if (items == nullptr || list_->focused < 0 || list_->focused >= items->count()) return;
    const std::size_t width = static_cast<std::size_t>(std::max(size.x, 0));
    const std::string point = fittedTail(items->at(list_->focused), width);
    // Needs fittedTail to return at most width characters, or the unsigned difference wraps; width
    // 10 and "/mnt" give six spaces.
    s = std::string(width - point.size(), ' ') + point;
}
