#include "quillbox/cli/appendcsv.h"

#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/system/path.h"
#include "platform/ui/views/memo.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/cli/csvforms.h"
#include "quillbox/cli/csvsource.h"
#include "quillbox/cli/notesopener.h"
#include "quillbox/editing/notesfile.h"
#include "quillbox/editing/notestore.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formfile.h"
#include "quillbox/forms/formlimits.h"

namespace cli {
namespace {

std::string Forms(std::size_t count) { return std::to_string(count) + (count == 1 ? " Formular" : " Formulare"); }

// Opens the existing form file `path` for writing as the form file of `state`.
sys::IoResult OpenForAppending(sys::System& system, const std::string& path, FormState& state) {
    if (system.isDirectory(path)) return sys::ioAccessDenied;
    std::unique_ptr<sys::File> file;
    if (const sys::IoResult io = system.open(path, sys::OpenMode::ReadWrite, file); io != sys::ioOk) return io;
    AdoptFormFile(state, path, std::move(file), &system);
    state.ProgramDir = sys::directoryOf(system.programPath());
    return sys::ioOk;
}

}  // namespace

int RunAppendCsv(sys::System& system, const std::string& csvPath, const std::string& formPath, char delimiter,
                 std::ostream& err) {
    if (!system.exists(formPath)) {
        Complain(err, "Die Formulardatei " + formPath +
                          " gibt es nicht. --append hängt an eine bestehende an; ohne --append legt der Import "
                          "eine neue an.");
        return kExitUsage;
    }
    // Read whole first, nothing written: a fault anywhere in the file appends nothing.
    const CsvFormsRead checked = ReadCsvForms(
        system, csvPath, delimiter, [](const FormRecord&) {}, "Es wurde nichts angehängt.", err);
    if (!checked.ok) return kExitUsage;

    FormState state;
    if (const sys::IoResult io = OpenForAppending(system, formPath, state); io != sys::ioOk) {
        Complain(err, "Die Formulardatei " + formPath + " kann nicht geöffnet werden: " + IoReasonText(io) + ".");
        return kExitUsage;
    }
    if (const std::int64_t tail = IncompleteTailBytes(state); tail != 0) {
        Complain(err, formPath + " endet mit einem unvollständigen Formular (" + std::to_string(tail) +
                          " Byte); daran wird nichts angehängt. Näheres sagt --check. Es wurde nichts angehängt.");
        return kExitUsage;
    }
    const auto before = static_cast<std::size_t>(FormRecordCount(state));
    if (before + static_cast<std::size_t>(checked.forms) > static_cast<std::size_t>(kMostFormsInFile)) {
        Complain(err, formPath + " hat " + Forms(before) + "; mit " + Forms(static_cast<std::size_t>(checked.forms)) +
                          " mehr wären es mehr, als eine Formulardatei fasst (" + std::to_string(kMostFormsInFile) +
                          "). Es wurde nichts angehängt.");
        return kExitUsage;
    }
    checked.messages.writeTo(err, "quillbox: " + csvPath + ": ");

    // The second reading appends. Its messages are those already told; a
    // fault now means the CSV file changed since, and is told with what
    // was appended before it.
    std::vector<std::int32_t> numbers;  // the number each form got, by its row's number
    sys::IoResult failed = sys::ioOk;
    std::ostringstream again;
    const CsvFormsRead read = ReadCsvForms(
        system, csvPath, delimiter,
        [&](const FormRecord& form) {
            if (failed != sys::ioOk) return;
            std::int32_t number = 0;
            failed = AppendFormRecord(state, form, number);
            if (failed == sys::ioOk) numbers.push_back(number);
        },
        "", again);
    std::string done = Forms(numbers.size()) + " an " + formPath + " angehängt";
    if (!numbers.empty())
        done += numbers.size() == 1
                    ? " (Nummer " + std::to_string(numbers.front()) + ")"
                    : " (Nummern " + std::to_string(numbers.front()) + " bis " + std::to_string(numbers.back()) + ")";
    if (failed != sys::ioOk || !read.ok) {
        if (!read.ok) err << again.str();
        if (failed != sys::ioOk)
            Complain(err, "Das nächste Formular kann nicht angehängt werden: " +
                              (IsSaveConflict(failed) ? std::string("die Datei wurde inzwischen ersetzt")
                                                      : IoReasonText(failed)) +
                              ".");
        Complain(err, done + "; die Notizen wurden nicht gespeichert.");
        return kExitUsage;
    }

    // Each note as the note window saves a new form's note: after completing
    // a deletion another program left half done, and only where the form
    // has none yet.
    std::size_t notesSaved = 0;
    std::vector<std::string> notSaved;
    if (!read.notes.empty()) {
        const TStreamRegistry registry = NotesRegistry();
        CompletePendingNotes(system, state);
        const std::string notesPath = NotesFilePath(system, state.ProgramDir, state.FormFileName);
        for (const NewNote& note : read.notes) {
            const std::int32_t number = numbers.at(static_cast<std::size_t>(note.form - 1));
            const std::unique_ptr<TMemo> memo = NewNoteMemo(nullptr, nullptr);
            memo->setText(note.text);
            NotesReport report;
            const NotesResult saved =
                CheckFormFileIdentity(state) != sys::ioOk
                    ? NotesResult::Failed
                    : SaveNote(system, &registry, notesPath, NoteKey(number), *memo, StoredNote{}, report);
            if (saved == NotesResult::Done)
                ++notesSaved;
            else
                notSaved.push_back(std::to_string(number));
            if (!report.backup.empty())
                Complain(err, "Die Notizdatei " + notesPath +
                                  " war beschädigt; die lesbaren Notizen wurden "
                                  "übernommen, die beschädigte Datei liegt daneben als " +
                                  report.backup + ".");
        }
        if (notesSaved > 0)
            done += ", " + std::to_string(notesSaved) + (notesSaved == 1 ? " Notiz" : " Notizen") + " in " + notesPath;
    }
    if (!notSaved.empty()) {
        std::string list;
        for (std::size_t i = 0; i < notSaved.size() && i < 10; ++i) list += (i == 0 ? "" : ", ") + notSaved[i];
        if (notSaved.size() > 10) list += " und " + std::to_string(notSaved.size() - 10) + " weitere";
        Complain(err, done + ".");
        Complain(err, "Die Notizen der Formulare " + list +
                          " wurden nicht gespeichert (die Notizdatei ist nicht schreibbar, hat dort schon eine Notiz, "
                          "oder die Formulardatei wurde ersetzt).");
        return kExitUsage;
    }
    Complain(err, done + ".");
    return kExitOk;
}

}  // namespace cli
