#include "quillbox/cli/importcsv.h"

#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/cli/csvsource.h"
#include "quillbox/cli/messagelines.h"
#include "quillbox/cli/recordbatch.h"
#include "quillbox/store/notesfile.h"
#include "quillbox/store/notestore.h"

namespace cli {
namespace {

constexpr std::string_view kNothingMade = "Es wurde nichts angelegt.";

// The new form file, written as its forms come: begun with the first one
// (a CSV that describes none still makes an empty file). After a failure
// nothing more is written and the failure is kept for the end.
class NewFormFile {
public:
    NewFormFile(sys::System& system, const std::string& path) : replacement_(system), path_(path) {}

    void add(const FormRecord& form) {
        if (begin()) writer_->add(reinterpret_cast<const unsigned char*>(&form));
    }
    // Writes what is pending; 0 or the code of the first failure.
    sys::IoResult finish() { return begin() ? writer_->finish() : *begun_; }
    sys::FileReplacement& replacement() { return replacement_; }

private:
    sys::FileReplacement replacement_;
    std::string path_;
    std::optional<sys::IoResult> begun_;       // the result of beginning the replacement, once begun
    std::optional<RecordBatchWriter> writer_;  // once begun well

    bool begin() {
        if (!begun_) {
            begun_ = replacement_.begin(path_);
            if (*begun_ == sys::ioOk) writer_.emplace(replacement_.file());
        }
        return writer_.has_value();
    }
};

// Refuses a form file that exists, a notes file of its name beside it,
// which the new form file would share, and notes DOS kept beside the
// program for every form file of the name, which the program would move
// beside the new one when it is first opened; false then.
bool BothFilesAreNew(sys::System& system, const std::string& formPath, const std::string& notesPath,
                     std::ostream& err) {
    if (system.exists(formPath)) {
        Complain(err, "Die Formulardatei " + formPath +
                          " gibt es schon. Der Import legt nur neue Dateien an; bitte einen neuen Namen angeben.");
        return false;
    }
    if (system.exists(notesPath)) {
        Complain(err, "Die Notizdatei " + notesPath +
                          " gibt es schon; sie gälte auch für die neue Formulardatei. Bitte einen anderen Namen "
                          "angeben.");
        return false;
    }
    const std::string programDir = sys::directoryOf(system.programPath());
    if (const std::string old = NotesFileToRead(system, programDir, formPath); old != notesPath) {
        Complain(err, "Die Notizdatei " + old +
                          " beim Programm gehört zu jeder Formulardatei dieses Namens, die noch keine eigene hat, "
                          "und käme zur neuen. Bitte einen anderen Namen angeben.");
        return false;
    }
    return true;
}

// Puts the notes file in place under its name, written whole under a
// temporary name first; `notes` holds it afterwards. False when it cannot
// be, said on `err`.
bool CommitNotes(sys::System& system, const std::string& notesPath, const std::vector<NewNote>& newNotes,
                 sys::FileReplacement& notes, std::ostream& err) {
    if (PrepareNewNotesFile(system, notesPath, newNotes, notes) != NotesResult::Done) {
        Complain(err, "Die Notizdatei " + notesPath + " kann nicht geschrieben werden. " + std::string(kNothingMade));
        return false;
    }
    if (const sys::IoResult io = notes.commit(sys::FileReplacement::Commit::NewFileOnly); io != sys::ioOk) {
        Complain(err, "Die Notizdatei " + notesPath + " kann nicht angelegt werden: " + IoReasonText(io) + ". " +
                          std::string(kNothingMade));
        return false;
    }
    return true;
}

// Puts both files in place. The notes take their name first, so a form
// file never appears without the notes it was given, and a failure
// afterwards takes the notes away again. False when nothing was made.
bool CommitFiles(sys::System& system, NewFormFile& forms, const std::string& formPath, const std::string& notesPath,
                 const std::vector<NewNote>& newNotes, std::ostream& err) {
    if (const sys::IoResult io = forms.finish(); io != sys::ioOk) {
        Complain(err, "Die Formulardatei " + formPath + " kann nicht angelegt werden: " + IoReasonText(io) + ".");
        return false;
    }
    sys::FileReplacement notes(system);
    if (!newNotes.empty() && !CommitNotes(system, notesPath, newNotes, notes, err)) return false;
    if (const sys::IoResult io = forms.replacement().commit(sys::FileReplacement::Commit::NewFileOnly);
        io != sys::ioOk) {
        if (!newNotes.empty()) {
            const std::string made = notes.target();
            notes.release().reset();
            // Abandoning after a failure already reported; notes left without their form file are read by nobody.
            (void)system.erase(made);
        }
        Complain(err, "Die Formulardatei " + formPath + " kann nicht angelegt werden: " + IoReasonText(io) + ". " +
                          std::string(kNothingMade));
        return false;
    }
    return true;
}

}  // namespace

int RunImportCsv(sys::System& system, const std::string& csvPath, const std::string& formPath, char delimiter,
                 std::ostream& out, std::ostream& err) {
    (void)out;
    const std::string notesPath = NotesFilePath(system, formPath);
    if (!BothFilesAreNew(system, formPath, notesPath, err)) return kExitUsage;

    // The forms go into the new file's temporary name as they are read, so
    // a large file never is in memory whole; any fault found later
    // abandons it. The CSV's faults are told before a failure to write.
    NewFormFile forms(system, formPath);
    const CsvFormsRead read = ReadCsvForms(
        system, csvPath, delimiter, [&](const FormRecord& form) { forms.add(form); }, kNothingMade, err);
    if (!read.ok) return kExitUsage;
    read.messages.writeTo(err, "quillbox: " + csvPath + ": ");

    if (!CommitFiles(system, forms, formPath, notesPath, read.notes, err)) return kExitUsage;
    std::string done = Counted(read.forms, "Formular", "Formulare") + " in " + formPath + " angelegt";
    if (!read.notes.empty())
        done += ", " + Counted(static_cast<std::int64_t>(read.notes.size()), "Notiz", "Notizen") + " in " + notesPath;
    Complain(err, done + ".");
    return kExitOk;
}

}  // namespace cli
