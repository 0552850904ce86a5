/*
 * Draws its lines straight from a borrowed SearchResults, so show() must run again after that
 * changes, to renew the range.
 */
#include "quillbox/output/searchresultlist.h"

#include "quillbox/store/searchresults.h"

TSearchResultList::TSearchResultList(const TRect& bounds, TScrollBar* scrollBar)
    : TListViewer(bounds, 1, nullptr, scrollBar) {
    setRange(0);
}

void TSearchResultList::show(const SearchResults* results) {
    results_ = results;
    setRange(results ? results->count() : 0);
    if (range > 0) focusItem(0);
    drawView();
}

std::string TSearchResultList::getText(int item, int maxLen) {
    // An item outside the results gives an empty text, as line() checks no index.
    if (!results_ || item < 0 || item >= results_->count() || maxLen <= 0) return {};
    return std::string(results_->line(item).substr(0, static_cast<std::size_t>(maxLen)));
}
