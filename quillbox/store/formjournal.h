// The record a save overwrites in place, kept beside the form file while
// the write runs: "<form file>.jrn" holds the form's number, the identity
// of the form file and the record's bytes before and after. It is written
// whole (sys::ReplaceFileContents) before the record is touched and
// removed once the record is settled, so a write that failed and could not
// be undone, or a program that ended part way through it, leaves what the
// next open needs to put the old form back.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/system.h"
#include "quillbox/store/formrecord.h"

struct FormJournal {
    std::int32_t number = 0;
    sys::FileIdentity identity;
    FormRecord before;
    FormRecord after;
};

std::string FormJournalName(const std::string& formFile);

// Writes the journal for overwriting form `journal.number` of `formFile`.
[[nodiscard]] sys::IoResult WriteFormJournal(sys::System& system, const std::string& formFile,
                                             const FormJournal& journal);

// Removes it (0 also when there is none).
[[nodiscard]] sys::IoResult RemoveFormJournal(sys::System& system, const std::string& formFile);

// True when the journal beside `formFile` could be read whole into `journal`.
bool ReadFormJournal(sys::System& system, const std::string& formFile, FormJournal& journal);

// What the open finds of a save that did not settle.
enum class UnsettledSave {
    None,     // no journal, or one the file has settled (removed quietly)
    Damaged,  // form `journal.number` is neither its old nor its new version
};

// Looks for a journal beside `formFile` (open as `file`). One whose form
// holds its old or its new bytes, or that belongs to another file of the
// name (a deletion replaced it since), is removed; what it cannot remove
// it leaves for the next open.
UnsettledSave FindUnsettledSave(sys::System& system, const std::string& formFile, sys::File& file,
                                FormJournal& journal);

// Writes the old bytes of `journal` back over its form and removes the
// journal.
[[nodiscard]] sys::IoResult RepairFromJournal(sys::System& system, const std::string& formFile, sys::File& file,
                                              const FormJournal& journal);
