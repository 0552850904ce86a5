/*
 * Lists the history kept beside a form file and takes single changes back. RunHistory opens the
 * form file for reading, has ReadHistory fill a scan, closes the form file, then filters the
 * entries and writes them as tab-separated lines or as one JSON array. RunRestore opens the form
 * file for writing, leaves the work to RestoreFromHistory and turns its outcome into messages and
 * a status. Both keep results on out and warnings and errors on err, so a listing can be piped on
 * without stray text in it.
 */
#include "quillbox/cli/clihistory.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <ostream>

#include "platform/system/calendar.h"
#include "quillbox/cli/appendcsv.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/clitext.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/cli/exportjson.h"
#include "quillbox/history/historyfile.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/restoreform.h"

namespace cli {
namespace {

// Both ends of a range count, so 3 to 5 takes 3, 4 and 5, and overlapping ranges do no harm
// because one match is enough. The number is not held against the present form count, so entries
// of forms that are gone can still be asked for.
bool listed(const FormList& forms, std::int32_t number) {
    if (forms.all) return true;
    return std::any_of(forms.ranges.begin(), forms.ranges.end(),
                       [&](const FormRange& r) { return number >= r.first && number <= r.last; });
}

// The switch has no default, so a compiler can warn when a state is added; the return after it
// makes a value outside the enumeration read as open.
std::string_view stateWord(hist::State state) {
    switch (state) {
        case hist::State::Done: return "erledigt";
        case hist::State::NotDone: return "nicht ausgeführt";
        case hist::State::Open: return "offen";
    }
    return "offen";
}

// Only the value is escaped. The key goes out as given, so it must be a plain word, and the commas
// between members are left to the caller.
void appendJsonText(std::string& out, std::string_view key, std::string_view utf8) {
    out += '"';
    out += key;
    out += "\":\"";
    AppendJsonEscaped(out, utf8);
    out += '"';
}

// An empty list gives "[]" and a line end, which is still valid JSON.
std::string jsonOf(const std::vector<const hist::EntryInfo*>& entries) {
    std::string out = "[";
    for (const hist::EntryInfo* e : entries) {
        // The text begins with the bracket alone, so a size above 1 means that an object already
        // stands before this one.
        if (out.size() > 1) out += ',';
        out += "{\"id\":" + std::to_string(e->id) + ',';
        appendJsonText(out, "zeit", HistoryTimeText(e->localSeconds));
        out += ",\"utc\":" + std::to_string(e->utcSeconds) + ',';
        appendJsonText(out, "rechner", SystemNameText(e->machine));
        out += ',';
        appendJsonText(out, "benutzer", SystemNameText(e->user));
        out += ',';
        appendJsonText(out, "art", ResultLineText(hist::KindName(e->kind)));
        out += ",\"formular\":" + std::to_string(e->number) + ',';
        appendJsonText(out, "name", ExportFieldText(e->name));
        out += ',';
        appendJsonText(out, "stand", stateWord(e->state));
        // The std::string is needed: without it two character pointers would be added, which does
        // not compile. Only whether a note exists is told, not its text.
        out += std::string(",\"notiz\":") + (e->noteSize > 0 ? "true" : "false") + '}';
    }
    return out + "]\n";
}

}  // namespace

// The seconds are already local time, so no time zone is applied here. Leading zeros keep the
// width fixed, and with four-digit years the texts sort in the order of the times.
std::string HistoryTimeText(std::int64_t localSeconds) {
    const sys::DateTime t = sys::dateTimeFromSeconds(localSeconds);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return text;
}

int RunHistory(sys::System& system, const std::string& formPath, const FormList& forms, bool json, std::ostream& out,
               std::ostream& err) {
    FormStore state;
    if (const sys::IoResult io = OpenFormFileForReading(system, formPath, state); io != sys::ioOk) {
        Complain(err, "Die Formulardatei " + ShownFormFileName(formPath) +
                          " kann nicht gelesen werden: " + IoReasonText(io) + ".");
        return kExitUsage;
    }
    hist::HistoryScan scan;
    const sys::IoResult io = hist::ReadHistory(system, formPath, state.FormFile.get(), scan);
    // ReadHistory works on the open form file, so the close has to follow it. It comes before the
    // result is looked at, so that the error return leaves the file closed too.
    CloseFormFile(state);
    const std::string historyPath = hist::HistoryFilePath(system, formPath);
    if (io != sys::ioOk) {
        Complain(err, "Der Verlauf " + historyPath + " kann nicht gelesen werden: " + IoReasonText(io) + ".");
        return kExitUsage;
    }
    // Damage is only a warning here: the readable entries still follow and the run ends with
    // kExitOk.
    if (scan.damaged)
        Complain(err, "Der Verlauf " + historyPath +
                          " ist beschädigt; es folgen die lesbaren Einträge. Die nächste Änderung legt ihn "
                          "beiseite und beginnt ihn neu.");
    std::vector<const hist::EntryInfo*> shown;
    // Walking backwards puts the newest entry first. The lines have no column for the state, so
    // they show only changes that were made, while JSON names the state and takes every entry. The
    // pointers lead into scan.entries, which must stay unchanged while shown is in use.
    for (auto it = scan.entries.rbegin(); it != scan.entries.rend(); ++it)
        if (listed(forms, it->number) && (json || it->state == hist::State::Done)) shown.push_back(&*it);
    if (json) {
        out << jsonOf(shown);
        return kExitOk;
    }
    std::string lines;
    for (const hist::EntryInfo* e : shown) {
        lines += std::to_string(e->id) + '\t' + HistoryTimeText(e->localSeconds) + '\t' + SystemNameText(e->machine) +
                 '/' + SystemNameText(e->user) + '\t' + ResultLineText(hist::KindName(e->kind)) + '\t' +
                 std::to_string(e->number) + '\t' + ResultLineText(e->name) + '\n';
    }
    out << lines;
    return kExitOk;
}

int RunRestore(sys::System& system, std::uint32_t id, const std::string& formPath, std::ostream& out,
               std::ostream& err) {
    FormStore state;
    if (const sys::IoResult io = OpenFormFileForWriting(system, formPath, state); io != sys::ioOk) {
        Complain(err, "Die Formulardatei " + formPath + " kann nicht geöffnet werden: " + IoReasonText(io) + ".");
        return kExitUsage;
    }
    const RestoreOutcome outcome = RestoreFromHistory(system, state, id);
    const std::string entry = "Eintrag " + std::to_string(id);
    // This notice and the two after it tell of files that were moved or set aside on the way, so
    // they do not depend on whether the restore itself succeeded.
    if (!state.HistoryKeptAside.empty())
        Complain(err, "Der Verlauf war beschädigt; er liegt jetzt als " + state.HistoryKeptAside +
                          " daneben, ein neuer wurde begonnen.");
    if (outcome.notesMove.kind == NotesMove::Kind::Moved)
        Complain(err, "Die Notizdatei " + outcome.notesMove.from +
                          " lag beim Programm; sie liegt jetzt neben der Formulardatei: " + outcome.notesMove.to + ".");
    if (!outcome.notesReport.backup.empty())
        Complain(err,
                 "Die Notizdatei war beschädigt; die lesbaren Notizen wurden übernommen, die beschädigte "
                 "Datei liegt daneben als " +
                     outcome.notesReport.backup + ".");
    // Failure is the starting point and only Done changes it, so a refusal needs nothing but its
    // message.
    int status = kExitUsage;
    switch (outcome.result) {
        case RestoreResult::Done:
            out << entry << ": Formular " << outcome.number << " wiederhergestellt.\n";
            status = kExitOk;
            break;
        case RestoreResult::UnknownEntry:
            Complain(err, "Im Verlauf von " + formPath + " gibt es keinen " + entry + " einer Änderung.");
            break;
        case RestoreResult::EntryGone:
            Complain(err, entry + " steht nicht mehr im Verlauf von " + formPath +
                              "; er wurde als einer der ältesten entfernt.");
            break;
        case RestoreResult::NothingBefore:
            Complain(err, entry + " hat ein Formular angelegt; einen früheren Stand gibt es nicht.");
            break;
        case RestoreResult::AlreadyRestored:
            Complain(err, "Das Formular aus " + entry + " wurde schon wiederhergestellt.");
            break;
        case RestoreResult::ChangedElsewhere:
            Complain(err, "Das Formular aus " + entry +
                              " wurde seitdem geändert oder gelöscht (auch von einem anderen Programm); es wurde "
                              "nichts geschrieben.");
            break;
        case RestoreResult::EntryDamaged: Complain(err, entry + " ist beschädigt; es wurde nichts geschrieben."); break;
        case RestoreResult::Failed:
            Complain(err, "Das Formular kann nicht geschrieben werden: " + IoReasonText(outcome.io) + ".");
            break;
        case RestoreResult::NoteFailed:
            Complain(err,
                     "Die Notizdatei kann nicht geschrieben werden (oder hat schon eine Notiz unter der neuen "
                     "Nummer); das Formular aus " +
                         entry + " wurde nicht wiederhergestellt.");
            break;
    }
    // The form is already restored at this point, so a history that could not be written leaves
    // the status at kExitOk. After any other result the sentence would speak of a restore that did
    // not happen.
    if (state.HistoryFault != sys::ioOk && outcome.result == RestoreResult::Done)
        Complain(err, "Der Verlauf konnte nicht geschrieben werden: " + IoReasonText(state.HistoryFault) +
                          "; die Wiederherstellung fehlt darin.");
    // Each case breaks instead of returning, so every result comes through this close.
    CloseFormFile(state);
    return status;
}

}  // namespace cli
