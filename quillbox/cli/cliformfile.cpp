#include "quillbox/cli/cliformfile.h"

#include <memory>

#include "platform/system/path.h"
#include "platform/terminal/cp437.h"
#include "quillbox/common/errortexts.h"
#include "quillbox/forms/formfile.h"
#include "quillbox/forms/formrecord.h"

namespace cli {

sys::IoResult OpenFormFileForReading(sys::System& system, const std::string& path, FormState& state) {
    // A directory opens for reading on POSIX; only its reads fail.
    if (system.isDirectory(path)) return sys::ioAccessDenied;
    std::unique_ptr<sys::File> file;
    if (const sys::IoResult io = system.open(path, sys::OpenMode::Read, file); io != sys::ioOk) return io;
    // A file whose size cannot be read would pass for one without forms.
    std::int64_t size = 0;
    if (const sys::IoResult io = file->size(size); io != sys::ioOk) return io;
    const sys::PathParts parts = sys::splitPath(path);
    state.FormFile = std::move(file);
    state.FormFileSystem = &system;
    state.FormFileOpen = true;
    state.FormFileName = parts.name + parts.ext;
    state.FormFileDir = parts.dir;
    state.FormPosition = 0;
    return sys::ioOk;
}

std::int64_t IncompleteTailBytes(FormState& state) {
    std::int64_t bytes = 0;
    if (!state.FormFileOpen || !state.FormFile || state.FormFile->size(bytes) != sys::ioOk) return 0;
    return bytes % static_cast<std::int64_t>(kFormRecordSize);
}

std::string IoReasonText(sys::IoResult io) {
    std::string reason;
    switch (io) {
        case sys::ioFileNotFound: reason = "Datei nicht gefunden"; break;
        case sys::ioPathNotFound: reason = "Verzeichnis nicht gefunden"; break;
        case sys::ioAccessDenied: reason = "Zugriff verweigert"; break;
        case sys::ioDiskReadError: reason = "die Datei endet vorzeitig"; break;
        case sys::ioFileExists: reason = "eine Datei dieses Namens gibt es schon"; break;
        default: {
            // The program's own message without its last line, the code.
            std::string text = IoErrorText(io);
            text.resize(text.rfind('\r'));
            reason = MessageLine(text);
            break;
        }
    }
    return reason + " (Fehler " + std::to_string(io) + ")";
}

std::string MessageLine(std::string_view cp437) {
    std::string line;
    for (char c : cp437) {
        if (c == '\x03') continue;
        line += c == '\r' ? ' ' : c;
    }
    return term::cp437ToUtf8(line);
}

void Complain(std::ostream& err, std::string_view utf8) { err << "quillbox: " << utf8 << '\n'; }

void ComplainFormFileUnreadable(std::ostream& err, const std::string& path, sys::IoResult io) {
    Complain(err, "Die Formulardatei " + path + " kann nicht gelesen werden: " + IoReasonText(io) + ".");
}

bool OpenFormFileOrComplain(sys::System& system, const std::string& path, FormState& state, std::ostream& err) {
    if (const sys::IoResult io = OpenFormFileForReading(system, path, state); io != sys::ioOk) {
        ComplainFormFileUnreadable(err, path, io);
        return false;
    }
    if (const std::int64_t tail = IncompleteTailBytes(state); tail != 0)
        Complain(err, "Hinweis: " + path + " endet mit einem unvollständigen Formular (" + std::to_string(tail) +
                          " Byte); gelesen werden nur die ganzen Formulare. Näheres sagt --check.");
    return true;
}

}  // namespace cli
