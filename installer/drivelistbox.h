// The drive list of the installer and the line that names its focused drive.
// A drive is a mount point, longer than the old one-letter names: the
// one-row list shows the end of a long one (cut visibly), and the line below
// the list shows the whole mount point of the focused entry.
#pragma once

#include <string>

#include "platform/ui/views/listbox.h"
#include "platform/ui/views/statictext.h"

class TDriveListBox : public TListBox {
public:
    using TListBox::TListBox;
    // The entry's end, with "..." in front where it is longer than its column.
    std::string getText(int item, int maxLen) override;
};

// Right-aligned in its bounds: the whole focused entry of the list (cut
// visibly at its front only where even the line is too short).
class TDrivePathText : public TStaticText {
public:
    TDrivePathText(const TRect& bounds, TListBox* list);
    void getText(std::string& s) const override;

private:
    TListBox* list_;  // not owned: a sibling in the same dialog
};
