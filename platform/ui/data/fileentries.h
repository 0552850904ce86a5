// The entries a file dialog lists: the files of a directory that match a
// wildcard (ignoring letter case), then the parent "../" and the
// subdirectories, each shown with a trailing '/'. Names starting with '.'
// are hidden, as hidden files were on the system the dialogs come from.
//
// Names on disk are UTF-8; the screen and the input lines hold code page
// 437. Each entry keeps its real name beside the shown one, so a name with
// characters that code page 437 lacks (shown as '?') can still be chosen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/system.h"
#include "platform/text/shownname.h"

struct TSearchRec {
    std::string name;   // the real name on disk; ".." for the parent; empty for "no entry"
    std::string shown;  // code page 437, with '/' after a directory
    bool directory = false;
    std::int64_t size = 0;      // bytes; 0 for a directory
    std::int64_t modified = 0;  // seconds since 1970, local time
};

// Files first, then directories; each group in name order ignoring letter
// case (the parent first of the directories).
bool entryBefore(const TSearchRec& a, const TSearchRec& b);

// Lists `directory` (absolute) into `entries`, sorted; the root has no
// parent entry. On failure `entries` is left empty and the result returned.
sys::IoResult readFileEntries(sys::System& system, const std::string& directory, std::string_view wildCard,
                              std::vector<TSearchRec>& entries);

// Whether a name holds a wildcard character ('*' or '?').
bool hasWildcard(std::string_view name);
