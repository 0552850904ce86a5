#include "quillbox/forms/formdelete.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "platform/system/path.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formfile.h"

namespace {

constexpr const char* kTemporaryName = "$dummy$.$$$";
// The copy moves this many records per read and write.
constexpr std::size_t kChunkRecords = 128;

std::int64_t bytesOf(std::int32_t forms) {
    return static_cast<std::int64_t>(forms) * static_cast<std::int64_t>(kFormRecordSize);
}

// Copies the bytes [begin, end) of `from` to the end of `to`.
sys::IoResult copyRange(sys::File& from, sys::File& to, std::int64_t begin, std::int64_t end,
                        std::vector<char>& buffer) {
    if (begin >= end) return sys::ioOk;
    if (const sys::IoResult io = from.seek(begin); io != sys::ioOk) return io;
    while (begin < end) {
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(end - begin, buffer.size()));
        std::size_t got = 0;
        if (const sys::IoResult io = from.read(buffer.data(), wanted, got); io != sys::ioOk) return io;
        if (got != wanted) return sys::ioDiskReadError;  // the file became shorter
        if (const sys::IoResult io = to.write(buffer.data(), wanted); io != sys::ioOk) return io;
        begin += static_cast<std::int64_t>(wanted);
    }
    return sys::ioOk;
}

// Writes every form of `formFile` but form `number` into a new file at
// `temporary`, pushes it to the medium and closes it. The temporary file
// is left complete, or erased after a failure.
sys::IoResult writeWithout(sys::System& system, sys::File& formFile, std::int32_t forms, std::int32_t number,
                           const std::string& temporary) {
    std::unique_ptr<sys::File> out;
    if (const sys::IoResult io = system.open(temporary, sys::OpenMode::Create, out); io != sys::ioOk) return io;
    std::vector<char> buffer(kChunkRecords * kFormRecordSize);
    sys::IoResult io = copyRange(formFile, *out, 0, bytesOf(number - 1), buffer);
    if (io == sys::ioOk) io = copyRange(formFile, *out, bytesOf(number), bytesOf(forms), buffer);
    if (io == sys::ioOk) io = out->flush();
    const sys::IoResult closed = out->close();
    if (io == sys::ioOk) io = closed;
    if (io != sys::ioOk) system.erase(temporary);
    return io;
}

}  // namespace

DeleteSpace CheckDeleteSpace(sys::System& system, FormState& state) {
    DeleteSpace space;
    space.drive = system.mountPoint(state.FormFileDir);
    space.needBytes = bytesOf(FormRecordCount(state));
    std::uint64_t freeBytes = 0, totalBytes = 0;
    if (system.freeSpace(state.FormFileDir, freeBytes, totalBytes) == sys::ioOk)
        space.freeBytes = static_cast<std::int64_t>(std::min<std::uint64_t>(freeBytes, std::numeric_limits<std::int64_t>::max()));
    return space;
}

std::string DeleteSpaceWarningText(const DeleteSpace& space) {
    return "Der Speicherplatz zum anlegen einer Tempor\x84rdatei auf Laufwerk " + space.drive +
           " reicht nicht aus. Der verf\x81gbare Platz mu\xE1 mindestens so gro\xE1 wie die "
           "zu bearbeitende Datei sein.\r\rLW: " +
           std::to_string(space.freeBytes) + " Byte; Datei: " + std::to_string(space.needBytes) + " Byte";
}

std::string DeleteTemporaryPath(sys::System& system, const FormState& state) {
    const std::string path = state.FormFileDir + kTemporaryName;
    return sys::findPathAnyCase(system, path).value_or(path);
}

sys::IoResult TestDeleteTemporaryFile(sys::System& system, const FormState& state) {
    const std::string path = DeleteTemporaryPath(system, state);
    std::unique_ptr<sys::File> file;
    sys::IoResult io = system.open(path, sys::OpenMode::Create, file);
    if (io != sys::ioOk) return io;
    io = file->close();
    const sys::IoResult erased = system.erase(path);
    return io != sys::ioOk ? io : erased;
}

sys::IoResult DeleteFormFromFile(sys::System& system, FormState& state, std::int32_t number) {
    if (!state.FormFileOpen || !state.FormFile) return sys::ioFileNotOpen;
    const std::int32_t forms = FormRecordCount(state);
    if (number < 1 || number > forms) return sys::ioDiskReadError;
    const std::string formPath = state.FormFileDir + state.FormFileName;
    // The rename would replace a protected file all the same.
    if (!system.isWritable(formPath)) return sys::ioAccessDenied;

    const std::string temporary = DeleteTemporaryPath(system, state);
    if (const sys::IoResult io = writeWithout(system, *state.FormFile, forms, number, temporary); io != sys::ioOk)
        return io;
    // The complete new file takes the form file's place in one step, so the
    // forms are at every moment either in the old file or in the new one.
    if (const sys::IoResult io = system.rename(temporary, formPath); io != sys::ioOk) {
        system.erase(temporary);
        return io;
    }
    CloseFormFile(state);
    std::unique_ptr<sys::File> file;
    if (const sys::IoResult io = system.open(formPath, sys::OpenMode::ReadWrite, file); io != sys::ioOk) return io;
    AdoptFormFile(state, formPath, std::move(file));
    return sys::ioOk;
}
