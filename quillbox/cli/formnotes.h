// The notes of a form file's forms, read for an export. Nothing here
// changes a file: no staged notes are put in place, as opening the form
// file in the program would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/system.h"

namespace cli {

// The notes by form number (index number - 1); nothing for a form without a note.
// They are read from beside the form file, or from beside the program while
// DOS-era notes have not been moved yet (notesfile.h: NotesFileToRead).
struct FormNotes {
    std::string path;                               // the notes file read, whether or not it exists
    std::vector<std::optional<std::string>> texts;  // code page 437, as stored
    bool unreadable = false;                        // the file exists but does not read whole
};
FormNotes ReadFormNotes(sys::System& system, const std::string& formPath, std::int32_t count);

}  // namespace cli
