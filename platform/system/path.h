// Path helpers shared by every program: splitting and joining '/'-separated
// paths, case-insensitive extension tests and wildcards (the stored names come
// from DOS, where letter case never mattered), normalisation, and finding a
// side file whatever the letter case of its name on disk.
//
// Case folding is ASCII only (a-z, A-Z), independent of the locale; other
// bytes compare exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system/system.h"

namespace sys {

struct PathParts {
    std::string dir;   // empty, or ends in '/'
    std::string name;  // without extension; "." and ".." stay whole
    std::string ext;   // empty, or starts with '.'; a leading dot of a name is no extension
};

// "/a/b/KUNDEN.DAT" -> {"/a/b/", "KUNDEN", ".DAT"}; dir + name + ext == path.
PathParts splitPath(std::string_view path);

// dir + '/' + name, without doubling the '/'; an absolute name or an empty
// dir gives the name alone.
std::string joinPath(std::string_view dir, std::string_view name);

// The directory part without its trailing '/' ("/" for the root, "" for a bare name).
std::string directoryOf(std::string_view path);

// The last component, name and extension ("" for a path ending in '/').
std::string fileNameOf(std::string_view path);

// The path with its extension replaced ("" removes it); ext with or without its dot.
std::string replaceExtension(std::string_view path, std::string_view ext);

// Whether the path's extension is ext ("DAT" or ".DAT"), ignoring case.
bool hasExtension(std::string_view path, std::string_view ext);

bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::string toLowerAscii(std::string_view text);

// DOS-style wildcard match ignoring case: '*' any run of characters, '?' one
// character; "*.*" matches every name, also one without an extension.
bool wildcardMatch(std::string_view pattern, std::string_view name);

// The absolute form of path: relative paths are taken from base (itself
// absolute); "." and empty components are dropped, ".." removes the previous
// component (never above the root). No trailing '/' except for the root.
std::string normalizePath(std::string_view path, std::string_view base);

// The program's temporary files: "qb", a tag of six letters or digits and
// ".$$$" (an 8.3 name). isTemporaryName also knows the fixed names that
// earlier versions used ("$dummy$.$$$", "qbtst.$$$", "qbnote.$$$"), in any
// letter case, so their leftovers are cleared as well.
std::string temporaryFileName(std::string_view tag);
bool isTemporaryName(std::string_view name);

// The real name of a file (not a directory) called `name` in any letter case
// in directory `dir`: the exact name if it exists, otherwise the first match
// in name order, so the choice does not depend on the directory's order.
std::optional<std::string> findFileAnyCase(System& system, const std::string& dir, const std::string& name);

// The same for a whole path: directoryOf(path) joined with the real name.
std::optional<std::string> findPathAnyCase(System& system, const std::string& path);

// An absolute, normalised path with each component that does not exist as
// spelt replaced by an entry of its directory that matches it in another
// letter case (the first in name order; directories only before the last
// component). From the first component found in no case on, the rest stays
// as given. The exact spelling always wins.
std::string resolvePathAnyCase(System& system, const std::string& path);

}  // namespace sys
