#include "quillbox/cli/cliformfile.h"

#include <cctype>
#include <memory>

#include "platform/system/memory_file.h"
#include "platform/system/path.h"
#include "platform/text/cp437.h"
#include "quillbox/store/errortexts.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formrecord.h"
#include "quillbox/store/programcodes.h"

namespace cli {

namespace {

// Everything `stream` holds up to one byte beyond the largest form file,
// as a file that reads like a plain one. A stream's size says nothing (a
// pipe's is 0), so it is read to its end; the bound keeps an endless one
// (a device of zeros) from filling the memory.
sys::IoResult ReadWholeStream(sys::File& stream, std::unique_ptr<sys::File>& file, bool& tooLong) {
    constexpr auto kMostBytes = static_cast<std::size_t>(kMostFormsInFile) * kFormRecordSize;
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::string bytes;
    // Room for the most a stream may give, taken at once: only the pages
    // written to are ever in memory, and the bytes are never copied to a
    // larger buffer as the stream goes on.
    bytes.reserve(kMostBytes + kPiece);
    while (bytes.size() <= kMostBytes) {
        const std::size_t at = bytes.size();
        bytes.resize(at + kPiece);
        std::size_t got = 0;
        const sys::IoResult io = stream.read(bytes.data() + at, kPiece, got);
        bytes.resize(at + got);
        if (io != sys::ioOk) return io;
        if (got == 0) break;
    }
    tooLong = bytes.size() > kMostBytes;
    if (tooLong) bytes.resize(kMostBytes);
    file = std::make_unique<sys::MemoryFile>(std::move(bytes));
    return sys::ioOk;
}

}  // namespace

sys::IoResult OpenFormFileForReading(sys::System& system, const std::string& path, FormStore& state,
                                     FormFileSource* source) {
    FormFileSource found;
    const bool standardInput = path == kStandardInputName;
    // A directory opens for reading on POSIX; only its reads fail.
    found.directory = !standardInput && system.isDirectory(path);
    if (source != nullptr) *source = found;
    if (found.directory) return sys::ioAccessDenied;
    std::unique_ptr<sys::File> file;
    if (const sys::IoResult io =
            standardInput ? system.openStandardInput(file) : system.open(path, sys::OpenMode::Read, file);
        io != sys::ioOk)
        return io;
    found.stream = file->isStream();
    if (found.stream) {
        std::unique_ptr<sys::File> whole;
        if (const sys::IoResult io = ReadWholeStream(*file, whole, found.tooLong); io != sys::ioOk) return io;
        file = std::move(whole);
    }
    if (source != nullptr) *source = found;
    // A file whose size cannot be read would pass for one without forms.
    std::int64_t size = 0;
    if (const sys::IoResult io = file->size(size); io != sys::ioOk) return io;
    const sys::PathParts parts = sys::splitPath(standardInput ? std::string() : path);
    state.FormFile = std::move(file);
    state.FormFileSystem = &system;
    state.FormFileOpen = true;
    state.FormFileName = parts.name + parts.ext;
    state.FormFileDir = parts.dir;
    state.FormPosition = 0;
    return sys::ioOk;
}

std::int64_t IncompleteTailBytes(FormStore& state) {
    std::int64_t bytes = 0;
    if (!state.FormFileOpen || !state.FormFile || state.FormFile->size(bytes) != sys::ioOk) return 0;
    return bytes % static_cast<std::int64_t>(kFormRecordSize);
}

std::string IoReasonText(sys::IoResult io) {
    std::string reason;
    switch (io) {
        // The program's message box shows only its general text ("Fehler
        // beim Zugriff auf das Medium") for these; a line that names a file
        // says what the code means.
        case sys::ioFileNotFound: reason = "Datei nicht gefunden"; break;
        case sys::ioPathNotFound: reason = "Verzeichnis nicht gefunden"; break;
        case sys::ioDiskReadError: reason = "die Datei endet vorzeitig"; break;
        case sys::ioFileExists: reason = "eine Datei dieses Namens gibt es schon"; break;
        case ioFormFileFull: reason = "die Formulardatei enthält schon 32767 Formulare, mehr faßt sie nicht"; break;
        case ioFormDamaged:
            reason =
                "das Formular ist möglicherweise beschädigt: das Speichern schlug fehl und ließ sich nicht "
                "rückgängig machen; beim nächsten Öffnen der Datei im Programm wird angeboten, es "
                "wiederherzustellen";
            break;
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

std::string ShownFormFileName(const std::string& path) {
    return path == kStandardInputName ? "die Standardeingabe" : path;
}

void ComplainFormFileUnreadable(std::ostream& err, const std::string& path, sys::IoResult io,
                                const FormFileSource& source) {
    if (source.directory) {
        Complain(err, path + " ist ein Verzeichnis, keine Formulardatei.");
        return;
    }
    const std::string name = path == kStandardInputName ? "Die Standardeingabe" : "Die Formulardatei " + path;
    Complain(err, name + " kann nicht gelesen werden: " + IoReasonText(io) + ".");
}

std::string StreamTooLongText(const std::string& path) {
    std::string name = ShownFormFileName(path);
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + " liefert mehr Daten, als eine Formulardatei mit höchstens " + std::to_string(kMostFormsInFile) +
           " Formularen fasst; das ist keine Formulardatei.";
}

bool OpenFormFileOrComplain(sys::System& system, const std::string& path, FormStore& state, std::ostream& err) {
    FormFileSource source;
    if (const sys::IoResult io = OpenFormFileForReading(system, path, state, &source); io != sys::ioOk) {
        ComplainFormFileUnreadable(err, path, io, source);
        return false;
    }
    if (source.tooLong) {
        Complain(err, StreamTooLongText(path));
        return false;
    }
    if (const std::int64_t tail = IncompleteTailBytes(state); tail != 0)
        Complain(err, "Hinweis: " + ShownFormFileName(path) + " endet mit einem unvollständigen Formular (" +
                          std::to_string(tail) +
                          " Byte); gelesen werden nur die ganzen Formulare. Näheres sagt --check.");
    return true;
}

}  // namespace cli
