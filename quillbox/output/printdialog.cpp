#include "quillbox/output/printdialog.h"

#include <memory>

#include "platform/system/replace.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/text/cp437.h"
#include "platform/ui/views/busywindow.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/checkboxes.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/radiobuttons.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/beep.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/errors.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/output/printchannel.h"
#include "quillbox/store/printlayout.h"

namespace {

// The name as a path: trimmed of blanks, in the system's UTF-8.
std::string PathOf(const PString<12>& fileName) {
    const std::string name = fileName.get();
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = name.find_last_not_of(' ');
    return term::cp437ToUtf8(name.substr(first, last - first + 1));
}

void CreateFailed(TProgram& program) {
    Beep(program);
    MessageBox(program,
               "\x03"
               "Fehler beim Anlegen der Datei!",
               mfWarning | mfOKButton);
}

// Whether the file may be replaced: true when it does not exist or the user
// says "~O~K". `reachable` turns false when the test itself hit a device
// error (already reported by the critical-error handler).
bool MayWrite(TProgram& program, const std::string& path, bool& reachable) {
    std::unique_ptr<sys::File> existing;
    const sys::IoResult io = program.system().open(path, sys::OpenMode::Read, existing);
    reachable = !sys::isCriticalResult(io);
    if (io != sys::ioOk) return true;
    // Only opened to see that it exists.
    (void)existing->close();
    Beep(program);
    return MessageBox(program,
                      "\x03"
                      "Die Datei existiert bereits!\r\x03"
                      "Überschreiben?"_cp437,
                      mfInformation | mfOKCancel) == cmOK;
}

}  // namespace

TPrintDialog::TPrintDialog(FormState& formState, const FormRecord& form, std::int32_t formNumber)
    : TDialog(TRect(0, 0, 41, 13), "Formulardruck"),
      Settings(DefaultPrintSettings(term::utf8ToCp437(formState.FormFileName), formNumber)), state_(formState),
      form_(form) {
    options |= ofCentered;
    helpCtx = hcPrintDialog;

    insert(new TStaticText(TRect(2, 2, 38, 3), "Ausgabe nach:  Schnittstelle:"));
    auto* output = new TRadioButtons(TRect(2, 3, 15, 5), {"D~r~ucker", "Da~t~ei"});
    output->helpCtx = hcPrintDialog;
    insert(output);
    auto* port = new TRadioButtons(TRect(17, 3, 39, 4), {"LPT~1~", "LPT~2~"});
    port->helpCtx = hcPrintDialog;
    insert(port);
    insert(new TStaticText(TRect(17, 4, 22, 5), "Name:"));
    insert(new TInputLine(TRect(25, 4, 39, 5), 12));
    insert(new TStaticText(TRect(2, 6, 11, 7), "Optionen:"));
    insert(new TCheckBoxes(TRect(2, 7, 39, 9), {"mit ~I~RQ/Adressen-Liste", "~L~eerzeile zwischen den Zeilen"}));
    insert(new TButton(TRect(1, 10, 18, 12), "~D~rucken", cmStartPrint, bfDefault | bfGrabFocus));
    insert(new TButton(TRect(20, 10, 37, 12), "~A~bbruch", cmCancel, bfNormal));
    selectNext(false);
    setData(&Settings);
}

void TPrintDialog::handleEvent(TEvent& event) {
    TDialog::handleEvent(event);
    if (event.what != evCommand || event.message.command != cmStartPrint) return;
    getData(&Settings);
    if (Settings.Output == 1)
        printToFile();
    else
        printToPrinter();
    clearEvent(event);
}

// An empty name (or only blanks) is refused as a file that cannot be
// created. The printout is written as a whole new version of the file
// (sys::ReplaceFileContents): an older printout of that name keeps its
// place until the new one is complete, and keeps its mode, owner and link;
// a write error reports the code and leaves the older file as it was.
void TPrintDialog::printToFile() {
    const std::string path = PathOf(Settings.FileName);
    if (path.empty()) {
        CreateFailed(*program());
        return;
    }
    bool reachable = true;
    if (!MayWrite(*program(), path, reachable)) return;
    if (!reachable) {
        CreateFailed(*program());
        return;
    }
    bool created = false;
    const sys::IoResult io = WritePrintoutFile(
        program()->system(), path, PrintoutFileText(PrintoutLines(form_, Settings.Options, PrintForm::File)), created);
    if (!created) {
        CreateFailed(*program());
        return;
    }
    // A device error has been reported by the critical-error handler already.
    if (io != sys::ioOk && !sys::isCriticalResult(io)) ShowIOError(*program(), io);
}

sys::IoResult WritePrintoutFile(sys::System& system, const std::string& path, const std::string& text, bool& created) {
    sys::FileReplacement replacement(system);
    sys::IoResult io = replacement.begin(path);
    created = io == sys::ioOk;
    if (!created) return io;
    io = replacement.file().write(text.data(), text.size());
    if (io == sys::ioOk) io = replacement.commit();
    return io;
}

// A print command that has not ended once the printout is handed over is
// waited for with a small window, which after a moment shows the time it
// has left and that Esc ends it; it is ended when that time is up. Either
// way the job has failed.
void TPrintDialog::printToPrinter() {
    const int port = Settings.Port == 1 ? 1 : 0;
    PrinterJob job(program()->system(), port, (Settings.Options & poBlankLines) != 0);
    TBusyWindow* waiting = nullptr;
    std::int64_t start = 0;
    const bool failed = job.print(PrintoutLines(form_, Settings.Options, PrintForm::Printer), [&] {
        if (!waiting) {
            waiting = new TBusyWindow(*program(), TRect(0, 0, 29, 4), TRect(2, 1, 27, 3),
                                      "\x03"
                                      "Einen Moment bitte,\r\x03"
                                      "ich drucke...");
            insert(waiting);
            start = program()->system().milliseconds();
        }
        const std::int64_t waited = program()->system().milliseconds() - start;
        return !waiting->update(waited, CommandPatienceMs) && waited < CommandPatienceMs;
    });
    if (waiting) destroy(waiting);
    if (failed)
        MessageBox(*program(),
                   "\x03"
                   "Der Drucker ist nicht bereit!\r\x03"
                   "Beseitigen Sie das Problem, und \r\x03"
                   "versuchen Sie es erneut.",
                   mfError | mfOKButton);
}

void RunPrintDialog(FormState& state, const FormRecord& form, std::int32_t number) {
    state.Program->executeDialog(new TPrintDialog(state, form, number));
}
