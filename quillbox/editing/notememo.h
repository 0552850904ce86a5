// The note window's editor and the notes file: a note read through the
// framework's resource file into a memo, and a memo as the store keeps it
// (quillbox/store/notesformat.h holds the bytes of both).
#pragma once

#include <memory>
#include <string>

#include "platform/system/system.h"
#include "platform/ui/data/resourcefile.h"
#include "quillbox/store/notestore.h"

class TMemo;
class TScrollBar;
class TStreamRegistry;

// The notes file at `path` read for looking up notes (ReadNotesFileBytes).
// Its stream's status is an error (and the registry's error handler has
// run) when the file is missing (stInitError), cannot be read (stReadError
// with the I/O code) or is no consistent resource file.
std::unique_ptr<TResourceFile> OpenNotesFile(sys::System& system, const std::string& path,
                                             const TStreamRegistry* registry);

// The memo's stored form (StoredNote), as the registry's memo type writes it.
StoredNote StoredFormOf(const TStreamRegistry* registry, const TMemo* memo);

// The memo as the store keeps it: its bounds, options, buffer size and text.
StoredMemo StoredMemoOf(const TMemo& memo);

// The editor of a note not stored yet: at its place in the note window, with
// room for kNoteBufferSize characters including line ends (NewNoteImage). A
// stored note keeps the bounds and buffer size it was stored with.
std::unique_ptr<TMemo> NewNoteMemo(TScrollBar* hScrollBar, TScrollBar* vScrollBar);
