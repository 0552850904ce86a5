// The notes of a form file's forms, read for an export. Nothing here
// changes a file: where a program that deleted a form ended between the
// rename of the form file and that of its notes, the staged notes that
// belong to the form file as it is now are read in place of the notes
// file, as the program would show them after putting them in place; they
// stay where they are.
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
// `formFile` is the open form file, whose identity and size tell which
// staged notes belong to it; without it only the notes file is read.
FormNotes ReadFormNotes(sys::System& system, const std::string& formPath, std::int32_t count,
                        sys::File* formFile = nullptr);

}  // namespace cli
