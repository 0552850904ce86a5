/*
 * Turns a raw directory listing into the sorted entries of a file dialog. readFileEntries filters
 * what the system reports, converts each kept item with makeEntry, supplies a parent entry where
 * the listing has none, and sorts with entryBefore.
 */
#include "platform/ui/data/fileentries.h"

#include <algorithm>

#include "platform/system/path.h"

namespace {

// Name order ignoring ASCII letter case; equal folds fall back to the bytes,
// so the order never depends on the directory's order.
bool nameBefore(const std::string& a, const std::string& b) {
    // "README" and "readme" fold to the same text, and the byte comparison then puts "README"
    // first.
    const std::string la = sys::toLowerAscii(a), lb = sys::toLowerAscii(b);
    if (la != lb) return la < lb;
    return a < b;
}

TSearchRec makeEntry(const sys::DirEntry& e) {
    TSearchRec rec;
    rec.name = e.name;
    rec.directory = e.isDirectory;
    rec.shown = shownFileName(e.name) + (e.isDirectory ? "/" : "");
    rec.size = e.isDirectory ? 0 : e.size;
    rec.modified = e.modified;
    return rec;
}

}  // namespace

bool entryBefore(const TSearchRec& a, const TSearchRec& b) {
    if (a.directory != b.directory) return !a.directory;
    // Tested before the names, because a directory such as "-old" would otherwise sort ahead of
    // "..".
    if ((a.name == "..") != (b.name == "..")) return a.name == "..";
    return nameBefore(a.name, b.name);
}

sys::IoResult readFileEntries(sys::System& system, const std::string& directory, std::string_view wildCard,
                              std::vector<TSearchRec>& entries) {
    entries.clear();
    std::vector<sys::DirEntry> found;
    if (const sys::IoResult r = system.listDirectory(directory, found); r != sys::ioOk) return r;
    bool parentListed = false;
    for (const sys::DirEntry& e : found) {
        if (e.name == "..") {
            if (directory == "/") continue;
            parentListed = true;
        } else if (e.name.empty() || e.name[0] == '.') {
            // This must come after the ".." test, since the parent's name starts with a dot as
            // well.
            continue;
        } else if (!e.isDirectory && !sys::wildcardMatch(wildCard, e.name)) {
            // Only files have to match; with "*.txt" the subdirectories stay in the list.
            continue;
        }
        entries.push_back(makeEntry(e));
    }
    // The flag prevents a second parent entry when the listing already held one.
    if (directory != "/" && !parentListed) {
        sys::DirEntry parent;
        parent.name = "..";
        parent.isDirectory = true;
        entries.push_back(makeEntry(parent));
    }
    std::sort(entries.begin(), entries.end(), entryBefore);
    return sys::ioOk;
}

bool hasWildcard(std::string_view name) { return name.find_first_of("*?") != std::string_view::npos; }
