// The default-list dialog's lists and their files (quillbox/store/listfile.h):
// a list read through the framework's string collection stream, whose
// error handler sees every failure, and a collection stored by the store.
#pragma once

#include <memory>
#include <string>

#include "platform/system/system.h"
#include "quillbox/store/listfile.h"

class TStreamRegistry;
class TStringCollection;

// The list stored at `path`, read through a buffered stream of 1024 bytes
// with `registry` (whose error handler sees every failure). Never null: a
// missing or unreadable file, or one that holds no string collection, gives
// a new empty list (limit 10, delta 2), which is what the user then sees.
// `stored` (may be null) receives what the file held.
std::unique_ptr<TStringCollection> LoadDefaultList(sys::System& system, const TStreamRegistry& registry,
                                                   const std::string& path, StoredList* stored = nullptr);

// The collection as its file holds it.
ListEntries ListEntriesOf(const TStringCollection& entries);

// SaveListFile of the collection.
sys::IoResult SaveDefaultList(sys::System& system, const std::string& path, const TStringCollection& entries,
                              const StoredList* loaded = nullptr, std::string* backup = nullptr);
