// What the side files (default lists, notes) share when they are rewritten:
// reading the whole of a small locked file, and a free name for the backup
// of a damaged one.
#pragma once

#include <string>

#include "platform/system/system.h"

// The whole of `file` (read through its handle, so through its lock); false
// when it cannot be read or is larger than a side file can sensibly be.
bool ReadWholeSideFile(sys::File& file, std::string& bytes);

// A name beside `path` that no file has, in any letter case: its base name
// with the extension `<letter>01` to `<letter>99` (".v01" for a list,
// ".n01" for notes); empty when all are taken.
std::string FreeBackupName(sys::System& system, const std::string& path, char letter);
