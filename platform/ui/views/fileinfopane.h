// TFileInfoPane: two lines under a file dialog's list about the focused
// entry: its full path, then its name, size (or "Verzeichnis") and the date
// and time it was last changed, in the German form "15.03.1995  10:30". With
// an empty list it shows the directory and the wildcard.
#pragma once

#include <string>

#include "platform/ui/data/fileentries.h"
#include "platform/ui/views/view.h"

class TFileInfoPane : public TView {
public:
    explicit TFileInfoPane(const TRect& bounds);

    void draw() override;
    TPalette& getPalette() const override;  // 1 entry: the pane (dialog 30)
    void handleEvent(TEvent& event) override;

    TSearchRec file;  // the focused entry; empty name: none

private:
    std::string fullPath() const;
};
