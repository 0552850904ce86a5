// The history file beside a form file, read: where it lies, what its
// records say, and the forms and note of one entry. Reading takes no lock:
// an entry being appended meanwhile is only not seen yet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/system.h"
#include "quillbox/history/historytypes.h"

namespace hist {

// The history of the form file at `formPath`: "<name>.hst" beside it, the
// form file's whole name (KUNDEN.DAT has KUNDEN.DAT.hst), so a copy
// KUNDEN.SIC beside it keeps a history of its own; found in any letter
// case, else in that spelling.
std::string HistoryFilePath(sys::System& system, const std::string& formPath);
// The history's name for a form file's name or path, in that spelling.
std::string HistoryFileName(const std::string& formName);

// The name a damaged history is kept under: "<name>.h01", the next number
// free up to 99 (the last one is used again when all are taken).
std::string HistoryBackupPath(sys::System& system, const std::string& historyPath);

// The size of the open `file` as the server has it now (File::status): a
// share's client answers File::size, also of a file opened just now, from
// what it saw of the file a while ago, when another machine may have
// appended since. Every size the history goes by comes from here.
sys::IoResult CurrentSize(sys::File& file, std::int64_t& size);

// What the record headers of a history file say, oldest entry first.
struct HistoryScan {
    std::vector<EntryInfo> entries;  // each with its completion's state (Open without one)
    std::uint32_t lastId = 0;        // the highest id of an entry
    std::int64_t size = 0;           // the file's size
    bool damaged = false;            // a bad file header, or bytes that are no whole record
};

// Reads every record header (not the payloads) of the open history file.
// After bytes that are no whole record it goes on at the next intact one,
// so one damaged entry costs only itself.
sys::IoResult ScanHistory(sys::File& file, HistoryScan& scan);

// Reads the forms and note of `entry`; ioEntryDamaged when they do not
// match its checksum.
sys::IoResult ReadEntryContents(sys::File& file, const EntryInfo& entry, EntryContents& contents);

// Whether the change an open entry describes was made, told by the form
// file as it is now (`formFile`, its handle): the form written over holds
// the new bytes, the form appended is there, the form file is one form
// shorter and its form no longer at its number. Only sound while no other
// change came after it, which the lock of the form file makes sure.
State JudgeOpenEntry(sys::File& formFile, const EntryInfo& entry, const EntryContents& contents);

// The history of the form file at `formPath` for showing: scanned, and
// open entries judged against `formFile` (left open without one). No
// history file is an empty one.
sys::IoResult ReadHistory(sys::System& system, const std::string& formPath, sys::File* formFile, HistoryScan& scan);

// The entry with `id`; null when there is none.
const EntryInfo* FindEntry(const HistoryScan& scan, std::uint32_t id);

// The contents of entry `entry` of the history of `formPath`.
sys::IoResult ReadEntryOf(sys::System& system, const std::string& formPath, const EntryInfo& entry,
                          EntryContents& contents);

}  // namespace hist
