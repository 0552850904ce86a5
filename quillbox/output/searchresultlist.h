// TSearchResultList: the list of the search dialog, a list viewer over the
// dialog's SearchResults; each line is taken from them when it is drawn.
#pragma once

#include <string>

#include "platform/ui/views/listviewer.h"

class SearchResults;

class TSearchResultList : public TListViewer {
public:
    TSearchResultList(const TRect& bounds, TScrollBar* scrollBar);

    // Shows these results from the first line on (not owned: they must
    // outlive the list or be taken away with show(nullptr)); null for none.
    void show(const SearchResults* results);
    const SearchResults* results() const { return results_; }
    std::string getText(int item, int maxLen) override;

private:
    const SearchResults* results_ = nullptr;
};
