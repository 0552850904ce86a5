// The notes file as the command line opens it: through a registry of the
// one type a notes file stores, the memo. Every command that reads or
// writes notes takes its registry, and its reader, from here.
#pragma once

#include <memory>
#include <string>

#include "platform/system/system.h"
#include "platform/ui/data/resourcefile.h"
#include "platform/ui/data/streamregistry.h"

namespace cli {

// A registry that reads and writes notes: the memo registered.
TStreamRegistry NotesRegistry();

// The notes file at `path` opened for reading, with the registry its
// stream reads the notes through (the file points to it, so the two live
// together). The stream's status is an error when the file is missing,
// cannot be read or is no consistent notes file.
class NotesFileReader {
public:
    NotesFileReader(sys::System& system, const std::string& path);
    NotesFileReader(const NotesFileReader&) = delete;
    NotesFileReader& operator=(const NotesFileReader&) = delete;

    TResourceFile& file() { return *file_; }
    const TStreamRegistry& registry() const { return registry_; }

private:
    TStreamRegistry registry_;
    std::unique_ptr<TResourceFile> file_;
};

}  // namespace cli
