#include "quillbox/store/formfileopen.h"

#include <optional>

#include "platform/system/lockfile.h"
#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/recordfile.h"
#include "quillbox/store/uppercase.h"

namespace {

// Creates a temporary file beside the form file (where a deletion will
// write: links followed) the safe way, closes and erases it: a form file
// can only be edited when its directory takes new files (and the medium is
// writable). A failure of any step fails the test.
sys::IoResult writeTest(sys::System& system, const std::string& path) {
    std::string target;
    if (const sys::IoResult io = system.writeTarget(path, target); io != sys::ioOk) return io;
    return sys::TryCreateBeside(system, target);
}

FormFileToOpen failed(sys::IoResult io) {
    FormFileToOpen result;
    result.io = io;
    return result;
}

}  // namespace

FormFileToOpen CheckFormFileToOpen(sys::System& system, const std::string& path) {
    if (const sys::IoResult io = writeTest(system, path); io != sys::ioOk) return failed(io);
    FormFileToOpen result;
    if (UpperCase(sys::splitPath(path).ext) != ".DAT") {
        result.verdict = FormFileToOpen::Verdict::NotAFormFile;
        return result;
    }
    if (const sys::IoResult io = system.open(path, sys::OpenMode::ReadWrite, result.file); io != sys::ioOk)
        return failed(io);
    std::int64_t bytes = 0;
    if (const sys::IoResult io = result.file->size(bytes); io != sys::ioOk) {
        // Nothing was written through this handle.
        (void)result.file->close();
        return failed(io);
    }
    result.forms = FormsInBytes(bytes);
    result.tail = bytes % static_cast<std::int64_t>(kFormRecordSize);
    if (result.tail == 0) {
        result.verdict = FormFileToOpen::Verdict::Ready;
    } else if (result.forms > 0) {
        result.verdict = FormFileToOpen::Verdict::IncompleteTail;
    } else {
        // Nothing was written through this handle.
        (void)result.file->close();
        result.file.reset();
        result.verdict = FormFileToOpen::Verdict::NotAFormFile;
    }
    return result;
}

std::string NewFormFilePath(sys::System& system, const std::string& dir, const std::string& name) {
    if (std::optional<std::string> existing = sys::findFileAnyCase(system, dir, name))
        return sys::joinPath(dir, *existing);
    return sys::joinPath(dir, name);
}

bool FormFileWouldBeOverwritten(sys::System& system, const std::string& path) {
    std::unique_ptr<sys::File> existing;
    if (system.open(path, sys::OpenMode::ReadWrite, existing) != sys::ioOk) return false;
    // Only opened to see that it exists.
    (void)existing->close();
    return true;
}

sys::IoResult CreateFormFile(sys::System& system, FormStore& store, const std::string& path) {
    // A file overwritten is replaced under its lock file, as every other
    // write of a form file is, so a save or deletion running on another
    // machine is never cut off by the replacement.
    std::string target;
    if (const sys::IoResult io = system.writeTarget(path, target); io != sys::ioOk) return io;
    sys::LockFile lock(system);
    if (const sys::IoResult io = lock.acquire(target); io != sys::ioOk) {
        store.LockInTheWay = lock.holder();
        return io;
    }
    // An empty new version takes the place of a file overwritten, so
    // another instance that has it open finds it replaced.
    sys::FileReplacement replacement(system);
    sys::IoResult io = replacement.begin(path);
    if (io == sys::ioOk) io = replacement.commit();
    if (io == sys::ioOk) AdoptFormFile(store, path, replacement.release(), &system);
    return io;
}
