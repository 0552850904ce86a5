#include "quillbox/shell/helpfind.h"

#include <memory>
#include <optional>
#include <vector>

#include "platform/system/path.h"

namespace {

std::vector<std::string> searchDirectories(sys::System& system) {
    std::vector<std::string> dirs;
    std::string current;
    if (system.currentDirectory(current) == sys::ioOk) dirs.push_back(current);
    const std::string programDir = sys::directoryOf(system.programPath());
    if (!programDir.empty()) dirs.push_back(programDir);
    const std::string path = system.environment("PATH").value_or("");
    std::size_t pos = 0;
    // Empty pieces are skipped: "/a::/b" yields "/a" and "/b", and pos ends at 7, past the size of
    // 6.
    while (pos <= path.size()) {
        std::size_t end = path.find(':', pos);
        if (end == std::string::npos) end = path.size();
        if (end > pos) dirs.push_back(path.substr(pos, end - pos));
        pos = end + 1;
    }
    return dirs;
}

}  // namespace

std::string FindHelpFile(sys::System& system) {
    for (const std::string& dir : searchDirectories(system)) {
        const std::optional<std::string> found = sys::findPathAnyCase(system, sys::joinPath(dir, kHelpFileName));
        if (!found) continue;
        // The file is only read, so a help file without write permission
        // (an installed, read-only copy) is as good as any.
        std::unique_ptr<sys::File> file;
        if (system.open(*found, sys::OpenMode::Read, file) != sys::ioOk) return {};
        std::int64_t size = 0;
        const sys::IoResult sized = file->size(size);
        // Only opened to see that it exists.
        (void)file->close();
        return sized == sys::ioOk && size > 0 ? *found : std::string();
    }
    return {};
}
