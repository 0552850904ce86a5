/*
 * Moves default lists between their files and the dialog's string collections: reading goes
 * through the framework's object stream, writing through a plain copy of the texts and settings
 * handed to the store.
 */
#include "quillbox/editing/defaultlistfile.h"

#include "platform/ui/data/bufstream.h"
#include "platform/ui/data/stringcollection.h"

namespace {

constexpr std::size_t kBufferSize = 1024;

}  // namespace

std::unique_ptr<TStringCollection> LoadDefaultList(sys::System& system, const TStreamRegistry& registry,
                                                   const std::string& path, StoredList* stored) {
    // Read apart from the stream below and before it, so the caller gets the file's state even
    // when no collection comes out of it.
    if (stored != nullptr) *stored = ReadStoredList(system, path);
    TBufStream stream(system, path, stOpenRead, kBufferSize, &registry);
    if (stream.status() == stOk) {
        // An opened stream can still yield null; control then falls through to the new empty list.
        if (std::unique_ptr<TStringCollection> entries = stream.get<TStringCollection>()) return entries;
    }
    const ListEntries fresh;
    return std::make_unique<TStringCollection>(fresh.limit, fresh.delta);
}

ListEntries ListEntriesOf(const TStringCollection& entries) {
    ListEntries list;
    list.entries.reserve(static_cast<std::size_t>(entries.count()));
    for (int i = 0; i < entries.count(); ++i) list.entries.push_back(entries.at(i));
    list.limit = entries.limit;
    list.delta = entries.delta;
    list.duplicates = entries.duplicates;
    return list;
}

sys::IoResult SaveDefaultList(sys::System& system, const std::string& path, const TStringCollection& entries,
                              const StoredList* loaded, std::string* backup) {
    return SaveListFile(system, path, ListEntriesOf(entries), loaded, backup);
}
