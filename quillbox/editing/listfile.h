// Default-list files: one TStringCollection on a stream (type number 51,
// Count, Limit, Delta, the entries in ascending order, the Duplicates byte;
// see platform/ui/stringcollectionstream.h), in the program directory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/system.h"

class TStreamRegistry;
class TStringCollection;

// The list file with number `fileNumber` in `programDir`: an existing file
// of that name in any letter case (the shipped lists are "2009.VGB", ...),
// otherwise the name it is created with ("2009.vgb").
std::string ListFilePath(sys::System& system, const std::string& programDir, std::uint16_t fileNumber);

// The list stored at `path`, read through a buffered stream of 1024 bytes
// with `registry` (whose error handler sees every failure). Never null: a
// missing or unreadable file, or one that holds no string collection, gives
// a new empty list (limit 10, delta 2), which is what the user then sees.
std::unique_ptr<TStringCollection> LoadDefaultList(sys::System& system, const TStreamRegistry& registry,
                                                   const std::string& path);

// Stores `entries` at `path` without putting the stored list at risk: the
// new file is written completely under a temporary name beside it (same
// directory, "<name>.$$$"), flushed to the medium, closed, and only then
// renamed over the old file. On a failure the temporary file is removed and
// the old file stays as it was.
//
// An existing file that may not be written is refused (ioAccessDenied) and
// not touched, so the rename never gets round its protection; a read-only
// directory fails at creating the temporary file. Returns ioOk or the I/O
// result of the step that failed.
sys::IoResult SaveDefaultList(sys::System& system, const TStreamRegistry& registry, const std::string& path,
                              const TStringCollection& entries);
