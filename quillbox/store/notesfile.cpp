#include "quillbox/store/notesfile.h"

#include "platform/system/path.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/text/shownname.h"
#include "quillbox/store/uppercase.h"

// Names of up to eight characters are those of DOS, whose notes files must
// still be found; a longer name keeps all of itself, so KUNDEN2023.DAT and
// KUNDEN2024.DAT no longer share KUNDEN20.not.
std::string NotesBaseName(std::string_view formFileName) {
    const std::string_view base = formFileName.substr(0, formFileName.find('.'));
    return std::string(base);
}

std::string NoteKey(std::int32_t formNumber) { return "FORM_" + std::to_string(formNumber); }

namespace {

// The notes file of `formFileName` in `dir`, found in any letter case.
std::string notesFileIn(sys::System& system, const std::string& dir, std::string_view formFileName) {
    const std::string path = sys::joinPath(dir, NotesBaseName(formFileName) + ".not");
    return sys::findPathAnyCase(system, path).value_or(path);
}

bool isFile(sys::System& system, const std::string& path) { return system.exists(path) && !system.isDirectory(path); }

}  // namespace

std::string NotesFilePath(sys::System& system, const std::string& formPath) {
    return notesFileIn(system, sys::directoryOf(formPath), sys::fileNameOf(formPath));
}

std::string OldNotesFilePath(sys::System& system, const std::string& programDir, std::string_view formFileName) {
    return notesFileIn(system, programDir, formFileName);
}

std::string NotesFileToRead(sys::System& system, const std::string& programDir, const std::string& formPath) {
    const std::string own = NotesFilePath(system, formPath);
    if (isFile(system, own) || programDir.empty()) return own;
    const std::string old = OldNotesFilePath(system, programDir, sys::fileNameOf(formPath));
    return isFile(system, old) ? old : own;
}

std::string NotesFileErrorText(std::string_view formFileName) {
    return "Die Notizdatei [" + UpperCase(shownFileName(NotesBaseName(formFileName))) +
           ".NOT] konnte nicht geöffnet werden. Die Notiz wurde nicht gespeichert!"_cp437;
}
