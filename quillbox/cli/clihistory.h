// The history beside a form file on the command line: --history lists its
// entries, newest first, one line each
//   ID<TAB>time<TAB>machine/user<TAB>kind<TAB>form<TAB>name
// (only the changes that were made; --export=json gives every entry with
// what became of it); --restore=ID takes one change back as the history
// window's "Wiederherstellen" does.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "platform/system/system.h"
#include "quillbox/cli/formlist.h"
#include "quillbox/history/historytypes.h"

namespace cli {

// "2026-12-24 09:15:30": an entry's time as its machine's clock showed it.
std::string HistoryTimeText(std::int64_t localSeconds);

// The entries of the form file `formPath` of the forms `forms` (by the
// number each had at its change), as lines or as JSON. 2 when the form
// file or its history cannot be read.
int RunHistory(sys::System& system, const std::string& formPath, const FormList& forms, bool json, std::ostream& out,
               std::ostream& err);

// Takes back the change of entry `id`: 0 done, 2 for an unknown entry, a
// refused restore or a failed write, each said in German on `err`.
int RunRestore(sys::System& system, std::uint32_t id, const std::string& formPath, std::ostream& out,
               std::ostream& err);

}  // namespace cli
