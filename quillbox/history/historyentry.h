// Writing one entry of a form file's history, in two steps around the
// change it describes, both under the form file's lock (which the caller
// holds: the change takes it):
//
//   begin()     settles what an ended program left (entries found open are
//               judged by the form file as it is now and completed, a
//               damaged history is kept aside and started anew from its
//               whole entries), then appends the entry and pushes it to
//               the medium;
//   the change  is made by the caller;
//   complete()  appends the entry's completion and prunes the history when
//               it holds more than its limits.
//
// A program ended before the entry reached the medium made no change; one
// ended after it leaves an open entry that the next begin() judges, so the
// form file and its history always agree.
#pragma once

#include <memory>
#include <string>

#include "platform/system/system.h"
#include "quillbox/history/historylimits.h"
#include "quillbox/history/historytypes.h"

namespace hist {

class HistoryEntry {
public:
    // `system` null: a form file set up without a system keeps no history
    // (begin() and complete() do nothing), nor one whose limits keep no
    // entries.
    HistoryEntry(sys::System* system, std::string formPath);
    ~HistoryEntry();
    HistoryEntry(const HistoryEntry&) = delete;
    HistoryEntry& operator=(const HistoryEntry&) = delete;

    // With the form file locked and `formFile` its handle: writes the entry
    // of `change` and makes it durable. The code of the step that failed
    // otherwise (the change is then not in the history). An overwrite with
    // the bytes the form has already gets no entry.
    sys::IoResult begin(sys::File& formFile, const Change& change);
    // After the change: whether it was made. Nothing when begin() did not
    // succeed. A completion that cannot be written leaves the entry open,
    // for the next begin() to judge.
    void complete(bool done);

    // A damaged history that begin() kept aside: its backup's path.
    const std::string& keptAside() const { return keptAside_; }
    // The id of the entry begun last (0: none).
    std::uint32_t id() const { return id_; }
    void setLimits(const Limits& limits) { limits_ = limits; }

private:
    sys::IoResult openHistory();
    sys::IoResult settle(sys::File& formFile);
    sys::IoResult append(const std::string& bytes, bool durable);

    sys::System* system_;
    std::string formPath_;
    std::string path_;
    std::unique_ptr<sys::File> file_;
    Limits limits_;
    std::string keptAside_;
    std::uint32_t id_ = 0;          // of the entry begun (0: none)
    bool open_ = false;             // begun and not completed
    std::uint32_t lastId_ = 0;      // the highest id in the file
    std::uint32_t entryCount_ = 0;  // entries in the file
    std::int64_t firstUtc_ = 0;     // time of its first entry
    std::int64_t size_ = 0;         // where the next record goes
};

}  // namespace hist
