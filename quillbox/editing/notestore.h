// Reading and writing the notes file (see notesfile.h for its name): a
// resource file of TMemo objects, one per form, read and written through a
// buffered stream of 1024 bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/system.h"
#include "platform/ui/resourcefile.h"

class TMemo;
class TStreamRegistry;

// The notes file at `path` opened for reading. Its stream's status is an
// error (and the registry's error handler has run) when the file is missing,
// cannot be read or is no consistent resource file.
std::unique_ptr<TResourceFile> OpenNotesFile(sys::System& system, const std::string& path,
                                             const TStreamRegistry* registry);

// Stores `memo` under `key` in the notes file at `path`, replacing the note
// stored under that key, without putting the other notes at risk: the new
// file is written completely under a temporary name beside the old one (the
// other notes first, then this one), flushed to the medium and only then
// renamed over the old file. On any failure the temporary file is removed
// and the old file stays as it was.
//
// False, with nothing written, when the file exists but may not be written
// (the rename would otherwise get round its protection) or cannot be read.
// An existing file that is no consistent resource file holds no note the
// program can show; it is replaced by a file with this note alone. Notes of
// the old file that do not read back as memos are left behind.
bool ReplaceNote(sys::System& system, const TStreamRegistry* registry, const std::string& path,
                 std::string_view key, const TMemo& memo);

// The form number of a note's key ("FORM_7" gives 7); nothing for any
// other key.
std::optional<std::int32_t> NoteFormNumber(std::string_view key);

// Moves the notes along with their forms after form `deleted` was removed
// from its form file: its own note is dropped, the notes of the forms
// after it move down by one number, other keys stay. The file is replaced
// as ReplaceNote does it, and only when a key changes. True when the file
// is as it should be (also when it is missing or too damaged to hold a
// note); false, with the file unchanged, when it cannot be rewritten.
bool RenumberNotesAfterDeletion(sys::System& system, const TStreamRegistry* registry, const std::string& path,
                                std::int32_t deleted);
