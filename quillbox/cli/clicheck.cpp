/*
 * Checks a form file and the notes file that goes with it, prints the findings in German and turns
 * them into an exit status. RunCheck opens the form file into a FormStore, lets CheckFormFile and
 * then CheckNotesFile gather findings, and hands these to report helpers that only print. The
 * order matters because the notes check needs the form count. A file that cannot be read ends the
 * run with kExitUsage before a verdict is printed; otherwise damage gives kExitNotFound, unless a
 * wanted copy could not be written. Repair comes last and works on the still open store.
 */
#include "quillbox/cli/clicheck.h"

#include <algorithm>

#include "platform/system/path.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/cli/formcheck.h"
#include "quillbox/cli/formrepair.h"
#include "quillbox/cli/messagelines.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/notesfile.h"

namespace cli {

namespace {

// "N Formulare": the forms after the last number a form can have.
std::string FormsBeyondTheLimit(const FormFileFindings& found) {
    // Both callers ask tooMany() first. With a limit of 32767, a file of 32770 forms gives a count
    // of 3.
    return Counted(found.forms - kMostFormsInFile, "Formular", "Formulare");
}

void ReportFormFile(const std::string& path, const FormFileFindings& found, std::ostream& out) {
    out << path << ": " << Counted(found.forms, "Formular", "Formulare") << ", " << found.size << " Byte.\n";
    // Without a whole form there is no form number to point at, so the sentence differs: 0 forms
    // and 40 bytes reads "nur 40 Byte", 3 forms and 40 bytes reads "40 Byte hinter Formular 3".
    if (found.tail != 0) {
        out << (found.forms == 0
                    ? "Die Datei enthält kein ganzes Formular, nur " + std::to_string(found.tail) + " Byte."
                    : "Die Datei endet mit einem unvollständigen Formular (" + std::to_string(found.tail) +
                          " Byte hinter Formular " + std::to_string(found.forms) + ").")
            << '\n';
    }
    if (found.tooMany())
        out << "Die Datei hat " << FormsBeyondTheLimit(found) << " mehr, als eine Formulardatei fasst ("
            << kMostFormsInFile << "): keine Formularnummer reicht so weit.\n";
    // The int{} matters for output: a byte-sized value put into the stream as it is would appear
    // as a character, not as a number.
    for (const LengthFault& fault : found.lengths)
        out << "Formular " << fault.form << ", Feld " << fault.field << ": Längenbyte " << int{fault.stored}
            << ", das Feld fasst " << int{fault.room} << " Zeichen.\n";
}

void ReportNotes(const NotesFindings& found, std::ostream& out) {
    if (!found.present) {
        out << "Keine Notizdatei (" << found.path << ").\n";
        return;
    }
    out << "Notizdatei " << found.path << ": " << Counted(found.notes, "Notiz", "Notizen") << " lesbar.\n";
    if (found.damaged) {
        out << "Die Notizdatei ist beschädigt: sie lässt sich nicht ganz lesen. Das Programm übernimmt die lesbaren "
               "Notizen ("
            << found.salvageable;
        // This count is a part of salvageable, not an addition to it: 5 and 2 read as five notes,
        // two of them without a form number.
        if (found.salvageableWithoutForm != 0)
            out << ", davon " << found.salvageableWithoutForm << " ohne Formularnummer";
        out << "), wenn dort das nächste Mal eine Notiz gespeichert wird, und bewahrt die beschädigte Datei auf.\n";
    }
    for (std::int32_t number : found.orphans)
        out << "Notiz zu Formular " << number << ", das die Formulardatei nicht enthält.\n";
    for (const std::string& key : found.rescuedKeys)
        out << "Notiz " << key << ": aus einer beschädigten Notizdatei gerettet, ohne Formularnummer.\n";
}

// Writes the repaired copy and says what it holds; false when it could not
// be written.
bool Repair(sys::System& system, FormStore& state, const std::string& path, const FormFileFindings& found,
            const NotesFindings& notes, std::ostream& out, std::ostream& err) {
    // Having nothing to save is no failed write, so this returns true and RunCheck reports the
    // damage instead of kExitUsage.
    if (found.forms == 0) {
        out << "Keine Reparatur: die Datei enthält kein ganzes Formular, das sich retten ließe.\n";
        return true;
    }
    std::string copy;
    // WriteRepairedCopy chooses the name and hands it back in copy. When each candidate name is
    // taken there is no single name to report, so that message gives the whole span instead.
    if (const sys::IoResult io = WriteRepairedCopy(system, state, path, copy); io != sys::ioOk) {
        if (io == sys::ioFileExists)
            Complain(err, "Für die reparierte Kopie ist kein Name frei (" + sys::splitPath(path).name +
                              "-repariert bis -repariert-99 gibt es alle).");
        else
            Complain(err, "Die reparierte Kopie " + copy + " kann nicht geschrieben werden: " + IoReasonText(io) + ".");
        return false;
    }
    // The count is capped because the copy leaves out the forms beyond the limit; the next line
    // says how many those were.
    out << "Reparierte Kopie geschrieben: " << copy << " ("
        << Counted(std::min(found.forms, kMostFormsInFile), "Formular", "Formulare");
    if (found.tooMany()) out << "; " << FormsBeyondTheLimit(found) << " über " << kMostFormsInFile << " weggelassen";
    if (found.tail != 0) out << "; unvollständiges Formular von " << found.tail << " Byte weggelassen";
    // Only the faults of forms the copy keeps.
    const auto clamped = std::count_if(found.lengths.begin(), found.lengths.end(),
                                       [](const LengthFault& fault) { return fault.form <= kMostFormsInFile; });
    if (clamped != 0) out << "; " << Counted(clamped, "Längenbyte", "Längenbytes") << " begrenzt";
    out << "). " << path << " ist unverändert.\n";
    // The notes file goes by the form file's name, so the copy has none of its own.
    if (notes.present)
        out << "Die Kopie zeigt die Notizen aus " << notes.path << " erst, wenn sie wieder " << sys::fileNameOf(path)
            << " heißt.\n";
    return true;
}

}  // namespace

int RunCheck(sys::System& system, const std::string& path, bool repair, std::ostream& out, std::ostream& err) {
    FormStore state;
    FormFileSource source;
    // The open fills source before it refuses a directory, so the complaint can say "Verzeichnis"
    // instead of giving only an error code.
    if (const sys::IoResult io = OpenFormFileForReading(system, path, state, &source); io != sys::ioOk) {
        ComplainFormFileUnreadable(err, path, io, source);
        return kExitUsage;
    }
    // Whatever the first forms of an endless stream look like, it is no form file.
    if (source.tooLong) {
        // The stream could be read, so its length is a finding about the data and gives
        // kExitNotFound, not kExitUsage.
        out << StreamTooLongText(path) << "\nErgebnis: beschädigt.\n";
        return kExitNotFound;
    }
    const FormFileFindings forms = CheckFormFile(state);
    ReportFormFile(path == kStandardInputName ? std::string("Standardeingabe") : path, forms, out);
    // What was found up to the failure is already printed, but no verdict follows: the unread rest
    // could hold damage.
    if (forms.read != sys::ioOk) {
        Complain(err, "Die Formulardatei " + ShownFormFileName(path) +
                          " kann nicht zu Ende gelesen werden: " + IoReasonText(forms.read) + ".");
        return kExitUsage;
    }
    // Standard input has no name, so no notes file goes with it; nothing is
    // repaired beside it either.
    if (path == kStandardInputName) {
        out << (forms.damaged() ? "Ergebnis: beschädigt.\n" : "Ergebnis: in Ordnung.\n");
        // A repair that is turned down here adds only a message; the status still says whether the
        // data was damaged.
        if (repair && forms.damaged())
            Complain(err, "Von der Standardeingabe wird keine reparierte Kopie geschrieben.");
        return forms.damaged() ? kExitNotFound : kExitOk;
    }

    const std::string programDir = sys::directoryOf(system.programPath());
    // The directory and name stored by the open are joined again to find the notes, and the form
    // count lets the check pick out notes on forms the file does not have.
    const NotesFindings notes = CheckNotesFile(
        system, NotesFileToRead(system, programDir, state.FormFileDir + state.FormFileName), forms.forms);
    ReportNotes(notes, out);
    if (notes.present && notes.path != NotesFilePath(system, state.FormFileDir + state.FormFileName))
        out << "Die Notizdatei liegt noch beim Programm, wie unter DOS; das Programm legt sie neben die "
               "Formulardatei, wenn es diese das nächste Mal öffnet.\n";
    if (notes.read != sys::ioOk) {
        Complain(err, "Die Notizdatei " + notes.path + " kann nicht gelesen werden: " + IoReasonText(notes.read) + ".");
        return kExitUsage;
    }

    // Notes count for the verdict but not for the repair. Faulty notes beside a whole form file
    // therefore print "beschädigt", then that the form file needs no repair, and end with
    // kExitNotFound.
    const bool damaged = forms.damaged() || notes.faulty();
    out << (damaged ? "Ergebnis: beschädigt.\n" : "Ergebnis: in Ordnung.\n");
    bool repaired = true;
    if (repair) {
        if (forms.damaged())
            repaired = Repair(system, state, path, forms, notes, out, err);
        else
            out << "Die Formulardatei braucht keine Reparatur.\n";
    }
    out.flush();
    // A copy that could not be written outranks the verdict. A written one does not improve it,
    // since the checked file itself is unchanged and still damaged.
    if (!repaired) return kExitUsage;
    return damaged ? kExitNotFound : kExitOk;
}

}  // namespace cli
