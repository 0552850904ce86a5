#include "quillbox/cli/importcsv.h"

#include <memory>
#include <ostream>
#include <vector>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "platform/ui/data/streamregistry.h"
#include "platform/ui/views/memostream.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/cli/csvsource.h"
#include "quillbox/editing/notesfile.h"
#include "quillbox/editing/notestore.h"

namespace cli {
namespace {

// Forms written to the new file at once: 277 KB.
constexpr std::size_t kFormsPerWrite = 128;

// The new form file, written as its forms come: begun with the first one
// (a CSV that describes none still makes an empty file). After a failure
// nothing more is written and the failure is kept for the end.
class NewFormFile {
public:
    NewFormFile(sys::System& system, const std::string& path) : replacement_(system), path_(path) {
        pending_.reserve(kFormsPerWrite * kFormRecordSize);
    }

    void add(const FormRecord& form) {
        begin();
        if (result_ != sys::ioOk) return;
        const auto* bytes = reinterpret_cast<const unsigned char*>(&form);
        pending_.insert(pending_.end(), bytes, bytes + kFormRecordSize);
        if (pending_.size() >= kFormsPerWrite * kFormRecordSize) writePending();
    }
    // Writes what is pending; 0 or the code of the first failure.
    sys::IoResult finish() {
        begin();
        writePending();
        return result_;
    }
    sys::FileReplacement& replacement() { return replacement_; }

private:
    sys::FileReplacement replacement_;
    std::string path_;
    bool begun_ = false;
    sys::IoResult result_ = sys::ioOk;
    std::vector<unsigned char> pending_;

    void begin() {
        if (begun_) return;
        begun_ = true;
        result_ = replacement_.begin(path_);
    }
    void writePending() {
        if (result_ == sys::ioOk && !pending_.empty())
            result_ = replacement_.file().write(pending_.data(), pending_.size());
        pending_.clear();
    }
};

}  // namespace

int RunImportCsv(sys::System& system, const std::string& csvPath, const std::string& formPath, char delimiter,
                 std::ostream& out, std::ostream& err) {
    (void)out;
    if (system.exists(formPath)) {
        Complain(err, "Die Formulardatei " + formPath +
                          " gibt es schon. Der Import legt nur neue Dateien an; bitte einen neuen Namen angeben.");
        return kExitUsage;
    }
    const std::string notesPath = NotesFilePath(system, formPath);
    if (system.exists(notesPath)) {
        Complain(err, "Die Notizdatei " + notesPath +
                          " gibt es schon; sie gälte auch für die neue Formulardatei. Bitte einen anderen Namen "
                          "angeben.");
        return kExitUsage;
    }
    // DOS kept the notes beside the program for every form file of the name;
    // the program would move them beside the new file when it is first opened.
    const std::string programDir = sys::directoryOf(system.programPath());
    if (const std::string old = NotesFileToRead(system, programDir, formPath); old != notesPath) {
        Complain(err, "Die Notizdatei " + old +
                          " beim Programm gehört zu jeder Formulardatei dieses Namens, die noch keine eigene hat, "
                          "und käme zur neuen. Bitte einen anderen Namen angeben.");
        return kExitUsage;
    }

    // The forms go into the new file's temporary name as they are read, so
    // a large file never is in memory whole; any fault found later
    // abandons it. The CSV's faults are told before a failure to write.
    NewFormFile forms(system, formPath);
    CsvFormsRead read = ReadCsvForms(
        system, csvPath, delimiter, [&](const FormRecord& form) { forms.add(form); }, "Es wurde nichts angelegt.", err);
    if (!read.ok) return kExitUsage;
    read.messages.writeTo(err, "quillbox: " + csvPath + ": ");

    // Both files are written whole under temporary names first; the notes
    // take their name first, so a form file never appears without the notes
    // it was given, and a failure afterwards takes the notes away again.
    sys::IoResult io = forms.finish();
    if (io != sys::ioOk) {
        Complain(err, "Die Formulardatei " + formPath + " kann nicht angelegt werden: " + IoReasonText(io) + ".");
        return kExitUsage;
    }
    const std::vector<NewNote>& newNotes = read.notes;
    TStreamRegistry registry;
    registerMemo(registry);
    sys::FileReplacement notes(system);
    if (!newNotes.empty()) {
        if (PrepareNewNotesFile(system, &registry, notesPath, newNotes, notes) != NotesResult::Done) {
            Complain(err, "Die Notizdatei " + notesPath + " kann nicht geschrieben werden. Es wurde nichts angelegt.");
            return kExitUsage;
        }
        if (io = notes.commit(sys::FileReplacement::Commit::NewFileOnly); io != sys::ioOk) {
            Complain(err, "Die Notizdatei " + notesPath + " kann nicht angelegt werden: " + IoReasonText(io) +
                              ". Es wurde nichts angelegt.");
            return kExitUsage;
        }
    }
    if (io = forms.replacement().commit(sys::FileReplacement::Commit::NewFileOnly); io != sys::ioOk) {
        if (!newNotes.empty()) {
            const std::string made = notes.target();
            notes.release().reset();
            // Abandoning after a failure already reported; notes left without their form file are read by nobody.
            (void)system.erase(made);
        }
        Complain(err, "Die Formulardatei " + formPath + " kann nicht angelegt werden: " + IoReasonText(io) +
                          ". Es wurde nichts angelegt.");
        return kExitUsage;
    }
    const auto count = static_cast<std::size_t>(read.forms);
    std::string done =
        std::to_string(count) + (count == 1 ? " Formular" : " Formulare") + " in " + formPath + " angelegt";
    if (!newNotes.empty())
        done += ", " + std::to_string(newNotes.size()) + (newNotes.size() == 1 ? " Notiz" : " Notizen") + " in " +
                notesPath;
    Complain(err, done + ".");
    return kExitOk;
}

}  // namespace cli
