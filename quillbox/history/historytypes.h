// What a history entry says: the kinds of change, how each changed the
// form file, and what became of it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quillbox/store/formrecord.h"

namespace hist {

// The kinds of change, as the user sees them.
enum class Kind : std::uint8_t { New = 1, Changed, Copied, Deleted, Imported, Restored };

// How the change met the form file: a form added after the last one, a
// form written over in place, a form taken out.
enum class Shape : std::uint8_t { Append = 1, Overwrite, Delete };

enum class State : std::uint8_t {
    Open,     // begun; the change may or may not have been made
    Done,     // the change was made
    NotDone,  // the change was given up or failed
};

// "neu", "geändert", ... in code page 437, as the screen shows them and
// the command line prints them (converted).
std::string_view KindName(Kind kind);
// Whether a stored byte is one of the kinds.
bool KindKnown(std::uint8_t kind);

// What an entry says about one change, all but its forms and note.
struct EntryInfo {
    std::uint32_t id = 0;
    Kind kind = Kind::Changed;
    Shape shape = Shape::Overwrite;
    State state = State::Open;
    std::int32_t number = 0;        // the form's number in the file at the change
    std::int64_t formFileSize = 0;  // the form file's size before it
    std::int64_t utcSeconds = 0;    // when, seconds since 1970 (UTC)
    std::int64_t localSeconds = 0;  // when, as the machine's clock showed it
    std::string machine;
    std::string user;
    std::string name;         // the form's name field (code page 437)
    std::int64_t offset = 0;  // where the entry's record lies in the history file
    std::uint8_t forms = 0;   // forms in its payload
    std::uint32_t noteSize = 0;
    std::uint32_t payloadSize = 0;
    std::uint32_t payloadCrc = 0;
};

// The forms and note of an entry. Append: `after`; Overwrite: `before` and
// `after`; Delete: `before` and the note it had.
struct EntryContents {
    std::optional<FormRecord> before;
    std::optional<FormRecord> after;
    std::string note;  // the note as the notes file stored it (empty: none)
};

// A change about to be made, for HistoryEntry::begin.
struct Change {
    Kind kind = Kind::Changed;
    Shape shape = Shape::Overwrite;
    std::int32_t number = 0;             // the form written, taken out, or the number an append gives
    std::int64_t formFileSize = 0;       // the form file's size now, before the change
    const FormRecord* before = nullptr;  // Overwrite and Delete
    const FormRecord* after = nullptr;   // Overwrite and Append
    std::string_view note;               // Delete (and a restore that brings a note back)
};

}  // namespace hist

namespace hist {

// The history's own results (after the store's, programcodes.h).
enum HistoryCode : int {
    ioEntryDamaged = 230,  // an entry's forms or note no longer match their checksum
    ioUnknownEntry = 231,  // no entry has that id
};

}  // namespace hist
