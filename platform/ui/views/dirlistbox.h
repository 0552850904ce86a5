// TDirListBox: the directory tree of a change-directory dialog. It shows the
// path from the root down to one directory, each level indented below its
// parent, followed by that directory's subdirectories in name order; the
// directory itself is focused. Space or a double click on an entry
// broadcasts cmListItemSelected to the owner, which may change into it.
// The directories are read through the system given.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/views/listviewer.h"

namespace sys {
class System;
}

class TDirListBox : public TListViewer {
public:
    TDirListBox(const TRect& bounds, TScrollBar* aScrollBar, sys::System& system);

    // Lists the tree for `dir` (absolute, UTF-8); an unreadable directory
    // shows its path without subdirectories.
    void newDirectory(const std::string& dir);
    std::string getText(int item, int maxLen) override;
    // The absolute path (UTF-8) of an entry; empty outside the list.
    std::string pathOf(int item) const;

    std::string dir;  // the directory listed

private:
    struct Entry {
        std::string text;  // indented name, code page 437
        std::string path;  // absolute, UTF-8
    };
    sys::System& system_;
    std::vector<Entry> entries_;
};
