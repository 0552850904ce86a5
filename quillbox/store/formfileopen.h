// Opening and creating a form file as file operations: what the open and
// new-file commands check and do on the disk. The screen above asks for the
// name, tells the user what failed and asks what to do with a file that
// ends in a piece of a form (quillbox/forms/openfile.h, newfile.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/system.h"
#include "quillbox/store/formstore.h"

// What the checks of a file chosen to be opened found.
struct FormFileToOpen {
    enum class Verdict {
        Ready,           // it may become the form file: `file` is its open handle
        Failed,          // `io` says why: the write test, the open or the size
        NotAFormFile,    // not ".DAT", or its size is no multiple of 2167
        IncompleteTail,  // whole forms and a piece of one (`tail` bytes): `file` is open
    };
    Verdict verdict = Verdict::Failed;
    sys::IoResult io = sys::ioOk;
    std::unique_ptr<sys::File> file;
    std::int64_t forms = 0;  // its whole forms (beyond kMostFormsInFile: open all the same)
    std::int64_t tail = 0;   // the bytes after the last whole form
};

// The checks before the file at `path` replaces the open form file, in
// order: a temporary file is created beside it (where a link to it leads)
// the safe way, closed and erased, so a file whose directory takes no new
// files is never edited; the extension is ".DAT" in any letter case; the
// file opens for reading and writing (5 for a read-only file); its size is
// whole forms. A file of nothing but a piece of a form is no form file.
FormFileToOpen CheckFormFileToOpen(sys::System& system, const std::string& path);

// The file to create for the file name `name` in `dir`: an existing file of
// that name in any letter case is the one meant (names never had a case in
// the form files' world), else the name as given.
std::string NewFormFilePath(sys::System& system, const std::string& dir, const std::string& name);

// Whether a file `path` exists that creating one there would overwrite.
bool FormFileWouldBeOverwritten(sys::System& system, const std::string& path);

// Creates the empty form file `path` (replacing a file of that name the
// safe way, under its lock file) and adopts it as the open form file. The
// open form file must have been closed; on failure none is open and the
// code is returned (a lock holder in the way: FormStore::LockInTheWay).
sys::IoResult CreateFormFile(sys::System& system, FormStore& store, const std::string& path);
