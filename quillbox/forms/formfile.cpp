/*
 * Turns form numbers into byte offsets and moves whole records between memory and the one handle
 * held in FormState. OpenFormFileAt obtains a handle and passes it to AdoptFormFile, which takes
 * ownership and resets the position. Reading and writing seek first, so they do not depend on
 * where an earlier call left the file. The handle and FormFileOpen are set and reset together, and
 * the record functions check both.
 */
#include "quillbox/forms/formfile.h"

#include "platform/system/path.h"
#include "platform/ui/program.h"
#include "quillbox/forms/appstate.h"

namespace {

std::int64_t recordOffset(std::int32_t number) {
    // Both factors are widened before the multiplication: form 1000000 starts at 999999 * 2167 =
    // 2166997833, which a signed 32-bit value cannot hold.
    return static_cast<std::int64_t>(number - 1) * static_cast<std::int64_t>(kFormRecordSize);
}

}  // namespace

std::int32_t FormRecordCount(FormState& state) {
    if (!state.FormFileOpen || !state.FormFile) return 0;
    std::int64_t bytes = 0;
    if (state.FormFile->size(bytes) != sys::ioOk) return 0;
    // The division drops an incomplete last record: 5000 bytes count as 2 forms.
    return static_cast<std::int32_t>(bytes / static_cast<std::int64_t>(kFormRecordSize));
}

sys::IoResult ReadFormRecord(FormState& state, std::int32_t number, FormRecord& record) {
    if (!state.FormFileOpen || !state.FormFile) return sys::ioFileNotOpen;
    if (number < 1) return sys::ioDiskReadError;
    // Read into a copy, so a failed read leaves the caller's record whole.
    FormRecord read;
    std::size_t got = 0;
    sys::IoResult io = state.FormFile->seek(recordOffset(number));
    if (io == sys::ioOk) io = state.FormFile->read(&read, kFormRecordSize, got);
    // A short read counts as a failure, so a partial record does not reach the caller.
    if (io == sys::ioOk && got != kFormRecordSize) io = sys::ioDiskReadError;
    if (io != sys::ioOk) return io;
    record = read;
    state.FormPosition = number;
    return sys::ioOk;
}

sys::IoResult WriteFormRecord(FormState& state, std::int32_t number, const FormRecord& record) {
    if (!state.FormFileOpen || !state.FormFile) return sys::ioFileNotOpen;
    if (number < 1) return sys::ioInvalidAccess;
    sys::IoResult io = state.FormFile->seek(recordOffset(number));
    if (io == sys::ioOk) io = state.FormFile->write(&record, kFormRecordSize);
    if (io != sys::ioOk) return io;
    state.FormPosition = number;
    return sys::ioOk;
}

void AdoptFormFile(FormState& state, const std::string& path, std::unique_ptr<sys::File> file) {
    const sys::PathParts parts = sys::splitPath(path);
    state.FormFile = std::move(file);
    state.FormFileOpen = true;
    state.FormFileName = parts.name + parts.ext;
    state.FormFileDir = parts.dir;
    state.FormPosition = 0;
}

sys::IoResult OpenFormFileAt(FormState& state, const std::string& path) {
    std::unique_ptr<sys::File> file;
    const sys::IoResult io = TProgram::application->system().open(path, sys::OpenMode::ReadWrite, file);
    if (io != sys::ioOk) return io;
    AdoptFormFile(state, path, std::move(file));
    return sys::ioOk;
}

// FormFileName, FormFileDir and FormPosition keep their last values; only the handle and the flag
// are reset.
void CloseFormFile(FormState& state) {
    if (state.FormFile) state.FormFile->close();
    state.FormFile.reset();
    state.FormFileOpen = false;
}
