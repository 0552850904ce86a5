#include "quillbox/cli/appendcsv.h"

#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

#include "platform/system/path.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/cli/csvsource.h"
#include "quillbox/cli/messagelines.h"
#include "quillbox/history/historyfile.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formlimits.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/notesfile.h"
#include "quillbox/store/notesmove.h"
#include "quillbox/store/notestore.h"

namespace cli {
namespace {

constexpr std::string_view kNothingAppended = "Es wurde nichts angehängt.";

std::string Forms(std::int64_t count) { return Counted(count, "Formular", "Formulare"); }

// Opens the form file into `state` if `forms` more forms can go at its
// end; false when not, said on `err`.
bool OpenIfRoomFor(sys::System& system, const std::string& formPath, std::int32_t forms, FormStore& state,
                   std::ostream& err) {
    if (const sys::IoResult io = OpenFormFileForWriting(system, formPath, state); io != sys::ioOk) {
        Complain(err, "Die Formulardatei " + formPath + " kann nicht geöffnet werden: " + IoReasonText(io) + ".");
        return false;
    }
    if (const std::int64_t tail = IncompleteTailBytes(state); tail != 0) {
        Complain(err, formPath + " endet mit einem unvollständigen Formular (" + std::to_string(tail) +
                          " Byte); daran wird nichts angehängt. Näheres sagt --check. " +
                          std::string(kNothingAppended));
        return false;
    }
    const std::int32_t before = FormRecordCount(state);
    if (std::int64_t{before} + forms > kMostFormsInFile) {
        Complain(err, formPath + " hat " + Forms(before) + "; mit " + Forms(forms) +
                          " mehr wären es mehr, als eine Formulardatei fasst (" + std::to_string(kMostFormsInFile) +
                          "). " + std::string(kNothingAppended));
        return false;
    }
    return true;
}

// Notes that DOS kept beside the program go beside the form file first,
// as the program moves them when it opens the file, so the new notes join
// them there. False when they cannot, said on `err`.
bool MoveDosNotes(sys::System& system, FormStore& state, std::ostream& err) {
    CompletePendingNotes(system, state);
    const NotesMove move = MoveNotesOfOpenFormFile(system, state);
    if (move.kind == NotesMove::Kind::Failed) {
        Complain(err, "Die Notizdatei " + move.from +
                          " beim Programm kann nicht neben die Formulardatei gelegt werden: " + IoReasonText(move.io) +
                          ". " + std::string(kNothingAppended));
        return false;
    }
    if (move.kind == NotesMove::Kind::Moved)
        Complain(err, "Die Notizdatei " + move.from + " lag beim Programm; sie liegt jetzt neben der Formulardatei: " +
                          move.to + (move.oldKept ? " (die alte ließ sich nicht entfernen)." : "."));
    return true;
}

// What the second reading of the CSV file appended.
struct Appended {
    std::vector<std::int32_t> numbers;       // the number each form got, by its row's number
    sys::IoResult failed = sys::ioOk;        // the append that failed; nothing after it was appended
    std::int64_t unrecorded = 0;             // forms appended whose history entry could not be written
    sys::IoResult historyFault = sys::ioOk;  // the first such failure
    CsvFormsRead read;                       // not ok: the CSV file changed since it was checked
    std::string messages;                    // of that reading: only a fault there is news

    // "N Formulare an DATEI angehängt (Nummern A bis B)"
    std::string doneText(const std::string& formPath) const {
        std::string done = Forms(static_cast<std::int64_t>(numbers.size())) + " an " + formPath + " angehängt";
        if (numbers.size() == 1) done += " (Nummer " + std::to_string(numbers.front()) + ")";
        if (numbers.size() > 1)
            done += " (Nummern " + std::to_string(numbers.front()) + " bis " + std::to_string(numbers.back()) + ")";
        return done;
    }
};

// Reads the CSV file again and appends each form as it comes, as the
// screen appends a new form it saves; after a failure nothing more.
Appended AppendForms(sys::System& system, const std::string& csvPath, char delimiter, FormStore& state) {
    Appended appended;
    std::ostringstream messages;
    appended.read = ReadCsvForms(
        system, csvPath, delimiter,
        [&](const FormRecord& form) {
            if (appended.failed != sys::ioOk) return;
            std::int32_t number = 0;
            appended.failed = AppendFormRecord(state, form, number, hist::Kind::Imported);
            if (appended.failed != sys::ioOk) return;
            appended.numbers.push_back(number);
            if (state.HistoryFault != sys::ioOk && appended.unrecorded++ == 0)
                appended.historyFault = state.HistoryFault;
        },
        "", messages);
    appended.messages = messages.str();
    return appended;
}

// What saving the appended forms' notes came to.
struct NotesSaved {
    std::size_t saved = 0;
    std::vector<std::string> notSaved;  // the form numbers whose note was not saved
};

// Saves each note into the notes file at `notesPath` as the note window
// saves a new form's note: only where the form has none yet.
NotesSaved SaveNotes(sys::System& system, FormStore& state, const Appended& appended, const std::string& notesPath,
                     std::ostream& err) {
    NotesSaved result;
    for (const NewNote& note : appended.read.notes) {
        const std::int32_t number = appended.numbers.at(static_cast<std::size_t>(note.form - 1));
        NotesReport report;
        const NotesResult saved =
            CheckFormFileIdentity(state) != sys::ioOk
                ? NotesResult::Failed
                : SaveNote(system, notesPath, NoteKey(number), NewNoteImage(note.text), StoredNote{}, report);
        if (saved == NotesResult::Done)
            ++result.saved;
        else
            result.notSaved.push_back(std::to_string(number));
        if (!report.backup.empty())
            Complain(err, "Die Notizdatei " + notesPath +
                              " war beschädigt; die lesbaren Notizen wurden "
                              "übernommen, die beschädigte Datei liegt daneben als " +
                              report.backup + ".");
    }
    return result;
}

// At most ten of `items`, then how many more.
std::string ShortList(const std::vector<std::string>& items) {
    std::string list;
    for (std::size_t i = 0; i < items.size() && i < 10; ++i) list += (i == 0 ? "" : ", ") + items[i];
    if (items.size() > 10) list += " und " + std::to_string(items.size() - 10) + " weitere";
    return list;
}

}  // namespace

sys::IoResult OpenFormFileForWriting(sys::System& system, const std::string& path, FormStore& state) {
    if (system.isDirectory(path)) return sys::ioAccessDenied;
    std::unique_ptr<sys::File> file;
    if (const sys::IoResult io = system.open(path, sys::OpenMode::ReadWrite, file); io != sys::ioOk) return io;
    AdoptFormFile(state, path, std::move(file), &system);
    state.ProgramDir = sys::directoryOf(system.programPath());
    return sys::ioOk;
}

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
        system, csvPath, delimiter, [](const FormRecord&) {}, kNothingAppended, err);
    if (!checked.ok) return kExitUsage;
    FormStore state;
    if (!OpenIfRoomFor(system, formPath, checked.forms, state, err)) return kExitUsage;
    checked.messages.writeTo(err, "quillbox: " + csvPath + ": ");

    if (!MoveDosNotes(system, state, err)) return kExitUsage;

    // The second reading appends. Its messages are those already told; a
    // fault now means the CSV file changed since, and is told with what
    // was appended before it.
    const Appended appended = AppendForms(system, csvPath, delimiter, state);
    if (appended.unrecorded > 0)
        Complain(err, "Der Verlauf " + hist::HistoryFilePath(system, formPath) + " konnte nicht geschrieben werden: " +
                          IoReasonText(appended.historyFault) + "; " + Forms(appended.unrecorded) + " fehlen darin.");
    std::string done = appended.doneText(formPath);
    if (appended.failed != sys::ioOk || !appended.read.ok) {
        if (!appended.read.ok) err << appended.messages;
        if (appended.failed != sys::ioOk)
            Complain(err, "Das nächste Formular kann nicht angehängt werden: " +
                              (IsSaveConflict(appended.failed) ? std::string("die Datei wurde inzwischen ersetzt")
                                                               : IoReasonText(appended.failed)) +
                              ".");
        Complain(err, done + "; die Notizen wurden nicht gespeichert.");
        return kExitUsage;
    }

    if (!appended.read.notes.empty()) {
        // After completing a deletion another program left half done, which
        // may put the notes file in place.
        CompletePendingNotes(system, state);
        const std::string notesPath = NotesFilePath(system, state.FormFileDir + state.FormFileName);
        const NotesSaved notes = SaveNotes(system, state, appended, notesPath, err);
        if (notes.saved > 0)
            done += ", " + Counted(static_cast<std::int64_t>(notes.saved), "Notiz", "Notizen") + " in " + notesPath;
        if (!notes.notSaved.empty()) {
            Complain(err, done + ".");
            Complain(err, "Die Notizen der Formulare " + ShortList(notes.notSaved) +
                              " wurden nicht gespeichert (die Notizdatei ist nicht schreibbar, hat dort schon eine "
                              "Notiz, oder die Formulardatei wurde ersetzt).");
            return kExitUsage;
        }
    }
    Complain(err, done + ".");
    return kExitOk;
}

}  // namespace cli
