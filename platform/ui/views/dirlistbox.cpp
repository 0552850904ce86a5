/*
 * Turns one directory into a flat list: the root, each ancestor, the directory itself and then its
 * subdirectories. Every entry pairs an indented display text with its full path, so the list
 * viewer draws by getText while the owner navigates by pathOf with the same index. newDirectory
 * rebuilds the whole list each time; nothing is read from disk when drawing.
 */
#include "platform/ui/views/dirlistbox.h"

#include <algorithm>

#include "platform/system/path.h"
#include "platform/system/system.h"
#include "platform/text/shownname.h"

namespace {

constexpr int kIndent = 2;

// The components of an absolute path: "/a/b" -> {"a", "b"}.
std::vector<std::string> componentsOf(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (at < path.size()) {
        const std::size_t slash = path.find('/', at);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        // Empty parts are skipped, so "/a//b/" also gives {"a", "b"}.
        if (end > at) parts.push_back(path.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

}  // namespace

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* aScrollBar, sys::System& system)
    : TListViewer(bounds, 1, nullptr, aScrollBar), system_(system) {}

void TDirListBox::newDirectory(const std::string& aDir) {
    dir = aDir;
    entries_.clear();
    // The root is always entry 0, so there is an item to focus even for "/".
    entries_.push_back({"/", "/"});
    std::string path;
    int depth = 0;
    for (const std::string& part : componentsOf(aDir)) {
        ++depth;
        path += "/" + part;
        entries_.push_back({std::string(static_cast<std::size_t>(depth * kIndent), ' ') + shownFileName(part), path});
    }
    // Taken before the subdirectories are added, while the last entry is still the directory
    // itself: for "/a/b" that is 2.
    const int current = static_cast<int>(entries_.size()) - 1;

    std::vector<std::string> subdirs;
    std::vector<sys::DirEntry> listing;
    // On failure subdirs stays empty and only the path down to the directory is listed.
    if (system_.listDirectory(aDir, listing) == sys::ioOk) {
        for (const sys::DirEntry& e : listing)
            if (e.isDirectory && e.name != "." && e.name != "..") subdirs.push_back(e.name);
    }
    std::sort(subdirs.begin(), subdirs.end());
    // One level below the directory: for "/a/b" depth is 2, so subdirectories are indented by 6
    // blanks.
    const std::string indent(static_cast<std::size_t>((depth + 1) * kIndent), ' ');
    for (const std::string& name : subdirs)
        entries_.push_back({indent + shownFileName(name), sys::joinPath(entries_[current].path, name)});

    // The range comes first, so that the focused item lies within the new list.
    setRange(static_cast<int>(entries_.size()));
    focusItem(current);
    drawView();
}

std::string TDirListBox::getText(int item, int maxLen) {
    if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
    // The text is code page 437, one byte per cell, so it can be cut at any byte; a negative
    // maxLen counts as 0.
    return entries_[static_cast<std::size_t>(item)].text.substr(0, static_cast<std::size_t>(std::max(maxLen, 0)));
}

std::string TDirListBox::pathOf(int item) const {
    if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
    return entries_[static_cast<std::size_t>(item)].path;
}
