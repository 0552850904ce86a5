// Default-list files: one TStringCollection on a stream (type number 51,
// Count, Limit, Delta, the entries in ascending order, the Duplicates byte;
// see platform/ui/data/stringcollectionstream.h), in the program directory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/system.h"
#include "quillbox/store/programcodes.h"

class TStreamRegistry;
class TStringCollection;

// The list file with number `fileNumber` in `programDir`: an existing file
// of that name in any letter case (the shipped lists are "2009.VGB", ...),
// otherwise the name it is created with ("2009.vgb").
std::string ListFilePath(sys::System& system, const std::string& programDir, std::uint16_t fileNumber);

// What a list file held when its list was loaded, so a save can tell
// whether another instance saved the list meanwhile.
struct StoredList {
    bool exists = false;  // a file with something in it
    std::string bytes;    // its bytes then
};

// The list stored at `path`, read through a buffered stream of 1024 bytes
// with `registry` (whose error handler sees every failure). Never null: a
// missing or unreadable file, or one that holds no string collection, gives
// a new empty list (limit 10, delta 2), which is what the user then sees.
// `stored` (may be null) receives what the file held.
std::unique_ptr<TStringCollection> LoadDefaultList(sys::System& system, const TStreamRegistry& registry,
                                                   const std::string& path, StoredList* stored = nullptr);

// A save refused because the file no longer holds what was loaded:
// ioListChangedElsewhere (programcodes.h).

// Stores `entries` at `path` without putting the stored list at risk: the
// file is held exclusively (sys::ReplaceLock) while the new one is written
// completely through sys::FileReplacement and renamed over it. On a failure
// the old file stays as it was.
//
// With `loaded`, the file must still hold what it held then
// (ioListChangedElsewhere otherwise). A file that holds no list is kept
// beside under "<name>.v01" (.v02, ...) before it is replaced; `backup`
// (may be null) receives that name. An existing file that may not be
// written is refused (ioAccessDenied) and not touched. Returns ioOk or the
// I/O result of the step that failed.
sys::IoResult SaveDefaultList(sys::System& system, const TStreamRegistry& registry, const std::string& path,
                              const TStringCollection& entries, const StoredList* loaded = nullptr,
                              std::string* backup = nullptr);
