// Default-list files, in the program directory: one sorted string
// collection. After its type number (2 bytes, 51), all little-endian:
//
//   Count   int16   number of entries
//   Limit   int16   capacity when written (at least Count)
//   Delta   int16   growth step
//   Count entries   each a length byte n and n characters (code page 437)
//   Duplicates      one byte, 0 or 1
//
// The list dialog reads the same bytes through the framework's string
// collection stream (quillbox/editing/defaultlistfile.h); the store checks
// and writes them here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/system.h"
#include "quillbox/store/programcodes.h"

inline constexpr std::uint16_t kListObjectType = 51;

// The name a list file is created with: the number and ".vgb".
std::string ListFileName(std::uint16_t fileNumber);

// The list file with number `fileNumber` in `programDir`: an existing file
// of that name in any letter case (the shipped lists are "2009.VGB", ...),
// otherwise the name it is created with ("2009.vgb").
std::string ListFilePath(sys::System& system, const std::string& programDir, std::uint16_t fileNumber);

// A list as its file holds it.
struct ListEntries {
    std::vector<std::string> entries;  // in the stored order (ascending)
    int limit = 10;                    // a list the program starts: room for 10 entries,
    int delta = 2;                     // growing by 2
    bool duplicates = false;
};

// The bytes of `list` with its type number. Only a list the format cannot
// hold (over 32767 entries, an entry over 255 characters) gives nothing.
std::optional<std::string> ListFileBytes(const ListEntries& list);

// The list that `bytes` hold (what follows it is not looked at); nothing
// for bytes that hold none: another type, a negative count, a limit below
// it, or entries cut short.
std::optional<ListEntries> ReadListBytes(std::string_view bytes);

// What a list file held when its list was loaded, so a save can tell
// whether another instance saved the list meanwhile.
struct StoredList {
    bool exists = false;  // a file with something in it
    std::string bytes;    // its bytes then
};

// The list file at `path` as it is now (nothing of a file that cannot be read).
StoredList ReadStoredList(sys::System& system, const std::string& path);

// A save refused because the file no longer holds what was loaded:
// ioListChangedElsewhere (programcodes.h).

// Stores `list` at `path` without putting the stored list at risk: the
// file is held exclusively (sys::ReplaceLock) while the new one is written
// completely through sys::FileReplacement and renamed over it. On a failure
// the old file stays as it was.
//
// With `loaded`, the file must still hold what it held then
// (ioListChangedElsewhere otherwise). A file that holds no list is kept
// beside under "<name>.v01" (.v02, ...) before it is replaced; `backup`
// (may be null) receives that name. An existing file that may not be
// written is refused (ioAccessDenied) and not touched; a list the format
// cannot hold, ioInvalidAccess. Returns ioOk or the I/O result of the
// step that failed.
sys::IoResult SaveListFile(sys::System& system, const std::string& path, const ListEntries& list,
                           const StoredList* loaded = nullptr, std::string* backup = nullptr);
