/*
 * Sets up the memo registry and opens a notes file through it.
 */
#include "quillbox/cli/notesopener.h"

#include "platform/ui/views/memostream.h"
#include "quillbox/store/notestore.h"

namespace cli {

TStreamRegistry NotesRegistry() {
    TStreamRegistry registry;
    registerMemo(registry);
    return registry;
}

// registry_ must stay declared before file_, because its address is passed on while file_ is being
// initialised.
NotesFileReader::NotesFileReader(sys::System& system, const std::string& path)
    : registry_(NotesRegistry()), file_(OpenNotesFile(system, path, &registry_)) {}

}  // namespace cli
