// The open form file as a file of records: form n (counted from 1) is the
// 2167 bytes at offset (n - 1) * 2167; there is no header. Every access is
// one whole record at its offset, so nothing here reads the whole file.
//
// The record position (FormStore::FormPosition) follows the file's own
// position: reading or writing form n leaves it at n. A failed access
// leaves it, and the record in memory, as they were.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system/system.h"
#include "quillbox/history/historytypes.h"
#include "quillbox/store/formrecord.h"
#include "quillbox/store/programcodes.h"

struct FormStore;

// How far back a form is looked for that a deletion elsewhere renumbered.
inline constexpr std::int32_t kRenumberedFormSearch = 64;

// The number of the record from `number` down (at most `count`, and
// kRenumberedFormSearch back) that holds `record`'s bytes in `file`; 0 when
// none does. A deletion elsewhere moves the forms after it down by one.
std::int32_t FindRecordFrom(sys::File& file, std::int32_t number, std::int32_t count, const FormRecord& record);

// The number of records in the open form file: its size divided by 2167
// (0 without an open file, or when its size cannot be read).
std::int32_t FormRecordCount(FormStore& state);

// Reads form `number` into `record` (ReadRecordOf, recordfile.h). Fails
// with 103 without an open file, with 100 when the file holds no complete
// record there (also for a number below 1), or with the code of the seek
// or read; `record` is then unchanged. Success: the position
// is `number`; read into the working form, the record is also kept as
// StoredForm.
sys::IoResult ReadFormRecord(FormStore& state, std::int32_t number, FormRecord& record);

// The refused saves and ioFormDamaged: programcodes.h.

// Every write of a record runs under an exclusive lock of the form file (so
// another instance's write or deletion never interleaves) after checking
// that the file is still the one of its name (ioFormFileReplaced; both
// through FreshFormFile, freshformfile.h, as the deletion does), and
// either lands whole or leaves the file exactly as it was: a write that
// fails part way is cut back to the old length, or the old bytes of the
// record are written again, before its code is returned. Where that fails
// too the code is ioFormDamaged. An overwrite keeps the record's old bytes
// in a journal beside the file while it runs (formjournal.h).

// Writes `record` over form `number` (1..FormRecordCount). With `expected`,
// the record in the file must still be those bytes; where it does not, a
// record a little before it that does is the same form, moved down by a
// deletion elsewhere, and is written instead, also when the deletion
// replaced the file (which is the form file from then on). Neither:
// ioFormChangedElsewhere (ioFormGone for a number the file has no form of,
// beyond it or below 1); without
// `expected` a replaced file gives ioFormFileReplaced. Fails with 103
// without an open file. Success: the position is the number written.
// The history beside the file gets an entry of `kind` first; where that
// fails the form is written all the same (state.HistoryFault says so).
sys::IoResult WriteFormRecord(FormStore& state, std::int32_t number, const FormRecord& record,
                              const FormRecord* expected = nullptr, hist::Kind kind = hist::Kind::Changed);

// Appends `record` after the last form as the file holds it now (another
// instance may have appended since it was counted); `number` receives its
// number. Success: the position is `number`. Its history entry is of
// `kind` and keeps `note` (a deleted form's, brought back with it), as
// WriteFormRecord's. `beforeWrite`, when given, runs under the form file's
// lock just before the record is written, with the file's identity, its
// size after the append and the form's number (a second file staged to
// change with it); a code other than 0 stops the append with that code.
using BeforeAppend =
    std::function<sys::IoResult(const sys::FileIdentity& identity, std::int64_t sizeAfter, std::int32_t number)>;
sys::IoResult AppendFormRecord(FormStore& state, const FormRecord& record, std::int32_t& number,
                               hist::Kind kind = hist::Kind::New, std::string_view note = {},
                               const BeforeAppend& beforeWrite = {});

// 0 when the open form file is still the file its name leads to, else
// ioFormFileReplaced (103 without an open file).
sys::IoResult CheckFormFileIdentity(FormStore& state);

// Makes `file`, open for reading and writing on `path`, the form file at
// position 0, and sets FormFileOpen, FormFileName (name and extension) and
// FormFileDir (with a trailing '/'). A form file open before must have been
// closed. The file is marked as in use by this program (File::markInUse)
// and its presence entry left beside it, so other instances can tell; any
// lock it held is released. On a share the form file is reached through
// its name from then on (sys::NamedFile, ParkFormFile).
// `system` is the one the file lives on (the running program's when null).
void AdoptFormFile(FormStore& state, const std::string& path, std::unique_ptr<sys::File> file,
                   sys::System* system = nullptr);

// Opens the existing file `path` for reading and writing and adopts it as
// the form file. On failure nothing is open and the code is returned.
sys::IoResult OpenFormFileAt(FormStore& state, const std::string& path);

// Cuts off the bytes after the last whole record: what a program that was
// ended in the middle of appending a form leaves.
sys::IoResult CutIncompleteRecord(sys::File& file);

// Whether another instance has the open form file open too: on this
// machine (the mark of an open file) or on any other of a share (its
// presence entry, sys::Presence).
bool FormFileInUseElsewhere(FormStore& state);

// Closes the form file's handle while the program waits for its user,
// where the form file is reached by name (on a share); the next access
// opens it anew. Nothing for a form file on a local disk.
void ParkFormFile(FormStore& state);

// Renews this program's presence entry beside the form file when due.
void RenewFormFilePresence(FormStore& state);

// Closes the open form file (an error of closing is ignored; nothing can
// be done about it); FormFileOpen becomes false. Nothing without one.
void CloseFormFile(FormStore& state);
