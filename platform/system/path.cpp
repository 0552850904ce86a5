/*
 * Takes '/'-separated paths apart, rebuilds them and finds files whose letter case differs from
 * the name asked for. The splitting and extension functions share two helpers that locate the last
 * component and its dot, so they agree on what an extension is. Most of the code works on text
 * alone; the AnyCase functions also query the System, trying the exact spelling before they list a
 * directory.
 */
#include "platform/system/path.h"

#include <vector>

namespace sys {

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Index of the start of the last component.
std::size_t nameStart(std::string_view path) {
    // "/a/b" gives 3 and "b" gives 0. For "/a/" the result is the path's length, so the name is
    // empty.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// Index of the extension's dot within the last component, npos if none.
std::size_t extensionStart(std::string_view path) {
    const std::size_t start = nameStart(path);
    const std::string_view name = path.substr(start);
    if (name == "." || name == "..") return std::string_view::npos;
    const std::size_t dot = name.rfind('.');
    // A leading dot starts a name, not an extension: ".profile" has none, while "a.tar.gz" has
    // ".gz".
    if (dot == std::string_view::npos || dot == 0) return std::string_view::npos;
    return start + dot;
}

bool matchFrom(std::string_view pattern, std::string_view name) {
    // Iterative glob with one backtrack point: the last '*' seen.
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for an empty run; starN remembers where that run ends in the
            // name.
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || lowerAscii(pattern[p]) == lowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last star takes one more character and matching resumes behind it.
            // For "*ab" against "aab", 'b' fails on the second 'a', the star takes the first 'a',
            // and "ab" then fits.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // Stars left over match nothing, so "a*" accepts "a", but "a?" does not.
    return p == pattern.size();
}

}  // namespace

PathParts splitPath(std::string_view path) {
    const std::size_t start = nameStart(path);
    const std::size_t dot = extensionStart(path);
    PathParts parts;
    parts.dir = std::string(path.substr(0, start));
    if (dot == std::string_view::npos) {
        parts.name = std::string(path.substr(start));
    } else {
        parts.name = std::string(path.substr(start, dot - start));
        parts.ext = std::string(path.substr(dot));
    }
    return parts;
}

std::string joinPath(std::string_view dir, std::string_view name) {
    // The empty test also protects back() below, which needs at least one character.
    if (dir.empty() || (!name.empty() && name.front() == '/')) return std::string(name);
    std::string joined(dir);
    if (joined.back() != '/') joined += '/';
    joined += name;
    return joined;
}

std::string directoryOf(std::string_view path) {
    const std::size_t start = nameStart(path);
    if (start == 0) return "";
    // The root's slash is the whole directory part and must stay: "/a" gives "/", while "/a/b"
    // gives "/a".
    if (start == 1) return "/";
    return std::string(path.substr(0, start - 1));
}

std::string fileNameOf(std::string_view path) { return std::string(path.substr(nameStart(path))); }

std::string replaceExtension(std::string_view path, std::string_view ext) {
    const std::size_t dot = extensionStart(path);
    // Without an extension the whole path is kept and the new one is appended: "x.dat" with "bak"
    // gives "x.bak", ".profile" gives ".profile.bak".
    std::string result(path.substr(0, dot == std::string_view::npos ? path.size() : dot));
    if (!ext.empty()) {
        if (ext.front() != '.') result += '.';
        result += ext;
    }
    return result;
}

bool hasExtension(std::string_view path, std::string_view ext) {
    if (!ext.empty() && ext.front() == '.') ext.remove_prefix(1);
    const std::size_t dot = extensionStart(path);
    // An empty ext, or just ".", asks whether the path has no extension; a name ending in a bare
    // dot passes as well.
    if (dot == std::string_view::npos) return ext.empty();
    return equalsIgnoreCase(path.substr(dot + 1), ext);
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

std::string toLowerAscii(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = lowerAscii(c);
    return lower;
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    // The matcher would insist on a literal dot and refuse a name such as "README".
    if (pattern == "*.*") return true;
    return matchFrom(pattern, name);
}

std::string normalizePath(std::string_view path, std::string_view base) {
    std::string full;
    if (path.empty() || path.front() != '/') {
        // A doubled '/' from the join does no harm, as empty components are dropped below. An
        // empty path gives base itself.
        full = base;
        full += '/';
    }
    full += path;

    std::vector<std::string_view> parts;
    // The parts are views into full, so full must not change from here on.
    const std::string_view view(full);
    std::size_t pos = 0;
    while (pos <= view.size()) {
        std::size_t end = view.find('/', pos);
        if (end == std::string_view::npos) end = view.size();
        const std::string_view part = view.substr(pos, end - pos);
        if (part == "..") {
            // At the root there is nothing to remove, so "/../a" becomes "/a"; "../x" from "/a/b"
            // becomes "/a/x".
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        pos = end + 1;
    }
    if (parts.empty()) return "/";
    std::string result;
    for (std::string_view part : parts) {
        result += '/';
        result += part;
    }
    return result;
}

// The tag is not checked here. It must have six letters or digits, or isTemporaryName will not
// recognise the result.
std::string temporaryFileName(std::string_view tag) { return "qb" + std::string(tag) + ".$$$"; }

bool isTemporaryName(std::string_view name) {
    for (const char* old : {"$dummy$.$$$", "qbtst.$$$", "qbnote.$$$"})
        if (equalsIgnoreCase(name, old)) return true;
    // 2 for "qb", 6 for the tag and 4 for ".$$$" make 12. The length is tested first, because
    // substr throws when it starts beyond the end.
    if (name.size() != 12 || !equalsIgnoreCase(name.substr(0, 2), "qb") || name.substr(8) != ".$$$") return false;
    for (char c : name.substr(2, 6))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

std::optional<std::string> findFileAnyCase(System& system, const std::string& dir, const std::string& name) {
    const std::string exact = joinPath(dir.empty() ? "." : dir, name);
    if (system.exists(exact) && !system.isDirectory(exact)) return name;

    std::vector<DirEntry> entries;
    // A directory that cannot be listed counts as no match, so the caller cannot tell the two
    // apart.
    if (system.listDirectory(dir.empty() ? "." : dir, entries) != ioOk) return std::nullopt;
    std::optional<std::string> best;
    for (const DirEntry& entry : entries) {
        if (entry.isDirectory || !equalsIgnoreCase(entry.name, name)) continue;
        // Names compare by byte value, capitals first: "A.DAT" is chosen over "a.dat".
        if (!best || entry.name < *best) best = entry.name;
    }
    return best;
}

// Letter case is ignored in the last component only; the directory is used as spelt.
std::optional<std::string> findPathAnyCase(System& system, const std::string& path) {
    const std::string dir = directoryOf(path);
    const std::optional<std::string> name = findFileAnyCase(system, dir, fileNameOf(path));
    if (!name) return std::nullopt;
    return joinPath(dir, *name);
}

std::string resolvePathAnyCase(System& system, const std::string& path) {
    // A relative or empty path comes back unchanged, without a look at the disk.
    if (path.empty() || path.front() != '/') return path;
    std::string resolved = "/";
    std::size_t pos = 1;
    while (pos < path.size()) {
        std::size_t end = path.find('/', pos);
        const bool last = end == std::string::npos;
        if (last) end = path.size();
        const std::string part = path.substr(pos, end - pos);
        std::string exact = joinPath(resolved, part);
        if (!system.exists(exact)) {
            std::vector<DirEntry> entries;
            std::optional<std::string> best;
            if (system.listDirectory(resolved, entries) == ioOk) {
                for (const DirEntry& entry : entries) {
                    // A component with more path behind it must be a directory to be entered, so a
                    // file of the same name is passed over.
                    if ((!last && !entry.isDirectory) || !equalsIgnoreCase(entry.name, part)) continue;
                    if (!best || entry.name < *best) best = entry.name;
                }
            }
            // The remainder still begins with its '/': if "x" is not found in "/data/x/y", the
            // result is "/data/x" plus "/y". At the last component it is empty.
            if (!best) return exact + path.substr(end);
            exact = joinPath(resolved, *best);
        }
        // The next component is looked up below the real spelling found so far, not the one given.
        resolved = std::move(exact);
        pos = end + 1;
    }
    return resolved;
}

}  // namespace sys
