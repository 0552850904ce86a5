// The list of a default-list dialog: one column of the entries, each shown
// whole (as far as the width lets it).
#pragma once

#include "platform/ui/views/listviewer.h"

class TStringCollection;

class TDefaultListViewer : public TListViewer {
public:
    TDefaultListViewer(const TRect& bounds, TScrollBar* aVScrollBar, TStringCollection* aList);

    std::string getText(int item, int maxLen) override;  // the entry; empty outside the list

    TStringCollection* List;  // not owned: the dialog's entries; null once they are gone
};
