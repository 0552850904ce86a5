// Rewriting a history file whole, the one safe way (sys::FileReplacement):
// to drop its oldest entries when it holds more than its limits allow,
// and to start it anew after damage, with the damaged file kept aside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/system.h"
#include "quillbox/history/historyfile.h"
#include "quillbox/history/historylimits.h"

namespace hist {

// How many of the newest entries stay whatever their age (a tenth of the
// limit of entries, at least one): a machine whose clock runs ahead would
// otherwise take every entry for old and drop them all.
std::size_t KeptWhateverTheirAge(const Limits& limits);

// Whether a history of `entries` entries whose first is from `firstUtc`
// is due to be pruned at `nowUtc`: more entries than the limit, or more
// than KeptWhateverTheirAge with the first older than the limit of days by
// more than a day (so pruning by age rewrites the file at most once a day).
bool PruneDue(std::uint32_t entries, std::int64_t firstUtc, const Limits& limits, std::int64_t nowUtc);

// The index of the first entry to keep: none older than the limit of days
// (judged at `nowUtc`, or at the time of the entry before the newest when
// that is earlier), but always the newest KeptWhateverTheirAge; of the rest
// the newest nine tenths of the limit of entries once there are more (so
// the next prune is a tenth of the limit away). 0 when nothing goes.
std::size_t FirstKept(const HistoryScan& scan, const Limits& limits, std::int64_t nowUtc);

// Writes the history at `path` anew from the whole records of `scan` (of
// `file`), keeping its entries from `first` on, each with its completion;
// an entry whose forms fail their checksum is left out. `file` is closed
// before the new version takes the name (a Windows share renames over no
// open file, also not one this program has open), also when that fails.
sys::IoResult RewriteHistory(sys::System& system, const std::string& path, std::unique_ptr<sys::File>& file,
                             const HistoryScan& scan, std::size_t first);

// Copies `file` (the history at `path`) whole to a backup name beside it
// (HistoryBackupPath), as a new file; `backup` receives its path.
sys::IoResult KeepAside(sys::System& system, const std::string& path, sys::File& file, std::string& backup);

}  // namespace hist
