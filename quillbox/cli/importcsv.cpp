#include "quillbox/cli/importcsv.h"

#include <ostream>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "platform/ui/data/streamregistry.h"
#include "platform/ui/views/memostream.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/cli/csvforms.h"
#include "quillbox/editing/notesfile.h"
#include "quillbox/editing/notestore.h"

namespace cli {
namespace {

sys::IoResult ReadWholeFile(sys::System& system, const std::string& path, std::string& bytes) {
    if (system.isDirectory(path)) return sys::ioAccessDenied;
    std::unique_ptr<sys::File> file;
    if (const sys::IoResult io = system.open(path, sys::OpenMode::Read, file); io != sys::ioOk) return io;
    bytes.clear();
    char buffer[1 << 16];
    while (true) {
        std::size_t got = 0;
        if (const sys::IoResult io = file->read(buffer, sizeof buffer, got); io != sys::ioOk) return io;
        if (got == 0) return sys::ioOk;
        bytes.append(buffer, got);
    }
}

sys::IoResult WriteForms(sys::File& file, const std::vector<FormRecord>& forms) {
    if (forms.empty()) return sys::ioOk;
    return file.write(forms.data(), forms.size() * sizeof(FormRecord));
}

}  // namespace

int RunImportCsv(sys::System& system, const std::string& csvPath, const std::string& formPath, std::ostream& out,
                 std::ostream& err) {
    (void)out;
    if (system.exists(formPath)) {
        Complain(err, "Die Formulardatei " + formPath +
                          " gibt es schon. Der Import legt nur neue Dateien an; bitte einen neuen Namen angeben.");
        return kExitUsage;
    }
    const std::string programDir = sys::directoryOf(system.programPath());
    const std::string notesPath = NotesFilePath(system, programDir, sys::fileNameOf(formPath));
    if (system.exists(notesPath)) {
        Complain(err, "Die Notizdatei " + notesPath +
                          " gibt es schon; sie gehört zu jeder Formulardatei dieses Namens und gälte auch für die "
                          "neue. Bitte einen anderen Namen angeben.");
        return kExitUsage;
    }

    std::string text;
    if (const sys::IoResult io = ReadWholeFile(system, csvPath, text); io != sys::ioOk) {
        Complain(err, "Die CSV-Datei " + csvPath + " kann nicht gelesen werden: " + IoReasonText(io) + ".");
        return kExitUsage;
    }
    const CsvForms csv = FormsFromCsv(text, system.now());
    if (!csv.ok) {
        Complain(err, csvPath + ": " + csv.error + " Es wurde nichts angelegt.");
        return kExitUsage;
    }
    text = std::string();
    for (const std::string& change : csv.changes) Complain(err, csvPath + ": " + change);

    // Both files are written whole under temporary names first; the notes
    // take their name first, so a form file never appears without the notes
    // it was given, and a failure afterwards takes the notes away again.
    sys::FileReplacement forms(system);
    sys::IoResult io = forms.begin(formPath);
    if (io == sys::ioOk) io = WriteForms(forms.file(), csv.forms);
    if (io != sys::ioOk) {
        Complain(err, "Die Formulardatei " + formPath + " kann nicht angelegt werden: " + IoReasonText(io) + ".");
        return kExitUsage;
    }
    TStreamRegistry registry;
    registerMemo(registry);
    sys::FileReplacement notes(system);
    if (!csv.notes.empty()) {
        if (PrepareNewNotesFile(system, &registry, notesPath, csv.notes, notes) != NotesResult::Done) {
            Complain(err, "Die Notizdatei " + notesPath + " kann nicht geschrieben werden. Es wurde nichts angelegt.");
            return kExitUsage;
        }
        if (io = notes.commit(sys::FileReplacement::Commit::NewFileOnly); io != sys::ioOk) {
            Complain(err, "Die Notizdatei " + notesPath + " kann nicht angelegt werden: " + IoReasonText(io) +
                              ". Es wurde nichts angelegt.");
            return kExitUsage;
        }
    }
    if (io = forms.commit(sys::FileReplacement::Commit::NewFileOnly); io != sys::ioOk) {
        if (!csv.notes.empty()) {
            const std::string made = notes.target();
            notes.release().reset();
            system.erase(made);
        }
        Complain(err, "Die Formulardatei " + formPath + " kann nicht angelegt werden: " + IoReasonText(io) +
                          ". Es wurde nichts angelegt.");
        return kExitUsage;
    }
    std::string done = std::to_string(csv.forms.size()) + (csv.forms.size() == 1 ? " Formular" : " Formulare") +
                       " in " + formPath + " angelegt";
    if (!csv.notes.empty())
        done += ", " + std::to_string(csv.notes.size()) + (csv.notes.size() == 1 ? " Notiz" : " Notizen") + " in " +
                notesPath;
    Complain(err, done + ".");
    return kExitOk;
}

}  // namespace cli
