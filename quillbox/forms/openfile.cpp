#include "quillbox/forms/openfile.h"

#include <memory>

#include "platform/system/path.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/filedialog.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/beep.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/common/errors.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/store/errortexts.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formfileopen.h"
#include "quillbox/store/formjournal.h"
#include "quillbox/store/formlimits.h"

namespace {

constexpr std::uint8_t kOpenFileHistory = 100;
constexpr const char* kNotAFormFile =
    "\x03"
    "Keine Quillbox-Datei!\r\x03"
    "Bitte versuchen Sie,\r\x03"
    "eine andere Datei zu laden.";

// Each line fits the message box (35 characters), so none wraps.
constexpr const char* kInUseElsewhere =
    "\x03"
    "Die Datei ist zur Zeit auch in\r\x03"
    "einem anderen Programm geöffnet.\r\x03"
    "Was dort gespeichert wird,\r\x03"
    "überschreibt dieses Programm\r\x03"
    "nicht: es fragt dann nach."_cp437;

// A save that failed and could not be undone left a journal beside the
// file: the user may have the old form written back.
void offerRepair(TProgram& program, const std::string& path, sys::File& file) {
    sys::System& system = program.system();
    FormJournal journal;
    if (FindUnsettledSave(system, path, file, journal) != UnsettledSave::Damaged) return;
    Beep(program);
    const std::string name = sys::splitPath(path).name + sys::splitPath(path).ext;
    if (MessageBox(program, RepairFormQuestion(journal.number, name), mfWarning | mfYesButton | mfNoButton) != cmYes)
        return;
    if (const sys::IoResult io = RepairFromJournal(system, path, file, journal); io != sys::ioOk)
        ShowIOError(program, io);
}

// The checks of a chosen file (CheckFormFileToOpen); its open handle when
// it may become the form file, null after the failing check's message.
std::unique_ptr<sys::File> checkedFormFile(TProgram& program, const std::string& path) {
    sys::System& system = program.system();
    FormFileToOpen checked = CheckFormFileToOpen(system, path);
    switch (checked.verdict) {
        case FormFileToOpen::Verdict::Ready: break;
        case FormFileToOpen::Verdict::Failed: ShowIOError(program, checked.io); return nullptr;
        case FormFileToOpen::Verdict::NotAFormFile:
            // A size of no whole form is told with a beep; a name that is no form file's without.
            if (checked.tail != 0) Beep(program);
            MessageBox(program, kNotAFormFile, mfWarning | mfOKButton);
            return nullptr;
        case FormFileToOpen::Verdict::IncompleteTail: {
            Beep(program);
            // Whole forms and a piece of one: what a program ended while it
            // appended a form leaves. The piece holds no form; the user decides.
            const bool cut = MessageBox(program,
                                        "\x03"
                                        "Die Datei endet mit einem unvollständigen Formular ("_cp437 +
                                            std::to_string(checked.tail) +
                                            " Byte), wie es ein beim Speichern beendetes Programm zurückläßt.\r"
                                            "\x03Soll der Rest entfernt werden?"_cp437,
                                        mfWarning | mfYesButton | mfNoButton) == cmYes &&
                             CutIncompleteRecord(*checked.file) == sys::ioOk;
            if (!cut) {
                MessageBox(program, kNotAFormFile, mfWarning | mfOKButton);
                // Nothing was written through this handle.
                (void)checked.file->close();
                return nullptr;
            }
            break;
        }
    }
    if (checked.forms > kMostFormsInFile) {
        // Opened all the same: the forms up to the last number are worked on
        // as ever, and nothing is written after them.
        MessageBox(program,
                   "\x03"
                   "Die Datei enthält "_cp437 +
                       std::to_string(checked.forms) +
                       " Formulare, mehr als eine Formulardatei faßt (32767). Die Formulare danach sind über ihre "
                       "Nummer nicht zu erreichen; quillbox --check --repair legt eine Kopie mit den ersten 32767 "
                       "an."_cp437,
                   mfWarning | mfOKButton);
    }
    offerRepair(program, path, *checked.file);
    return std::move(checked.file);
}

}  // namespace

std::optional<std::string> RunFormFileDialog(TProgram& program, const std::string& wildCard) {
    auto* dialog = new TFileDialog(program.system(), wildCard, "Datei laden", "~N~ame", fdOpenButton, kOpenFileHistory);
    dialog->helpCtx = hcOpenFile;
    std::optional<std::string> chosen;
    program.executeView(dialog, [&chosen](TFileDialog& ended, std::uint16_t command) {
        if (command == cmCancel) return;
        std::string path;
        ended.getFileName(path);
        chosen = path;
    });
    return chosen;
}

bool OpenFormFile(FormState& state, const std::string& wildCard) {
    bool opened = false;
    if (const std::optional<std::string> path = RunFormFileDialog(*state.Program, wildCard)) {
        if (std::unique_ptr<sys::File> file = checkedFormFile(*state.Program, *path)) {
            // The handle that passed the checks becomes the form file, so the
            // file cannot fail to open a second time.
            CloseFormFile(state);
            AdoptFormFile(state, *path, std::move(file));
            opened = true;
            // Said once, when the file is opened: every save checks anyway.
            if (FormFileInUseElsewhere(state)) MessageBox(*state.Program, kInUseElsewhere, mfInformation | mfOKButton);
        }
    }
    ApplyCommandState(*state.Program, OpenFileCommandState(state.FormFileOpen));
    return opened;
}
