// "~O~K" of the installation dialog: the target checks, creating the
// directory, copying the file table with progress and per-file messages,
// the interruption and the result layout.
//
// Each file is copied through the safe replacement (copyfile.h): written
// under a temporary name beside the target and renamed to its name once it
// is complete, so no truncated file with a real name is left behind and an
// older copy of the file stays as it was. A sample file (forms, notes,
// lists) that exists in the target already is only replaced when the user
// says so (replacequestion.h); keeping it is the default.
#include <algorithm>
#include <memory>
#include <optional>

#include "installer/copyfile.h"
#include "installer/installcommands.h"
#include "installer/installdialog.h"
#include "installer/installfiles.h"
#include "installer/progressbar.h"
#include "installer/replacequestion.h"
#include "installer/targetdir.h"
#include "installer/titletext.h"
#include "platform/system/path.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/terminal/keycodes.h"
#include "platform/text/cp437.h"
#include "platform/text/shownname.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/checkboxes.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/history.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/label.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/scrollbar.h"
#include "platform/ui/views/statictext.h"
#include "platform/ui/views/statusline.h"

namespace {

// Ends the sentence that fileError begins, hence the leading full stop: "Die Datei [README] konnte
// nicht gelesen werden.", then this text on a new line.
constexpr const char* kNotInstalled = ".\rDiese Datei wird nicht installiert.";

// A path as the screen shows it.
std::string cp437(const std::string& utf8) { return shownFileName(utf8); }

// Reads a length-prefixed string: a first byte of 8 followed by "QUILLBOX" gives those eight
// characters. The cast to unsigned char keeps a length above 127 from turning negative where char
// is signed.
std::string pstringText(const char* record) {
    return std::string(record + 1, static_cast<std::size_t>(static_cast<unsigned char>(record[0])));
}

bool yes(std::uint16_t answer) { return answer == cmYes; }

void fileError(TProgram& program, const std::string& prefix, const char* name, const std::string& verb) {
    MessageBox(program, prefix + "[" + name + "] konnte nicht " + verb + " werden" + kNotInstalled,
               mfError | mfOKButton);
}

// The bytes the files to copy take up, as far as they can be found.
std::int64_t filesSize(sys::System& system, const std::string& sourceDir, bool samples) {
    std::int64_t total = 0;
    for (const InstallFile& f : InstallFiles()) {
        if (f.sample && !samples) continue;
        const std::optional<std::string> path = InstallSourcePath(system, sourceDir, f);
        std::unique_ptr<sys::File> file;
        if (!path || system.open(*path, sys::OpenMode::Read, file) != sys::ioOk) continue;
        std::int64_t size = 0;
        if (file->size(size) == sys::ioOk) total += size;
        // Only read for its size.
        (void)file->close();
    }
    return total;
}

}  // namespace

void TInstallDialog::install(TEvent& event) {
    sys::System& system = program_.system();
    getData(&Data);
    const bool samples = Data.Samples == 1;

    SourceDir = sys::directoryOf(system.programPath());
    const std::string drive = focusedDrive();
    const std::string trimmed = TrimDirectoryInput(term::cp437ToUtf8(pstringText(Data.Directory)));

    if (trimmed.empty()) {
        TRect r = program_.deskTop->getExtent();
        r.grow(-18, -6);
        const std::string question = "Sie haben kein Verzeichnis angegeben! Die Dateien werden alle auf Laufwerk [" +
                                     cp437(drive) + "] kopiert.\r\rIst das richtig?";
        if (!yes(MessageBoxRect(program_, r, question, mfInformation | mfYesButton | mfNoButton))) return;
    }
    TargetDir = TargetDirectory(drive, trimmed);

    // Also under another name: a link to the installer's directory is it.
    if (SameDirectory(TargetDir, SourceDir) || SameDirectory(system.realPath(TargetDir), system.realPath(SourceDir))) {
        MessageBox(program_, "Quell- und Zielverzeichnis müssen unterschiedlich sein!"_cp437,
                   mfInformation | mfOKButton);
        return;
    }

    // The free space of the filesystem that will hold the files; the fixed
    // figure, or what the files really need when that is more.
    const std::string targetDrive = system.mountPoint(TargetDir);
    std::uint64_t freeBytes = 0, totalBytes = 0;
    const bool known = system.freeSpace(targetDrive, freeBytes, totalBytes) == sys::ioOk;
    const std::int64_t needed = std::max(RequiredFreeSpace(samples), filesSize(system, SourceDir, samples));
    if (!known || freeBytes < static_cast<std::uint64_t>(needed)) {
        MessageBox(program_,
                   "Es ist nicht genügend freier Speicher auf Laufwerk ["_cp437 + cp437(targetDrive) + "] frei!",
                   mfError | mfOKButton);
        return;
    }

    if (!prepareTarget(samples)) return;

    showCopyLayout();
    // Between two pieces of a file the copy only looks whether Esc or the
    // right button arrived: it must not wait for input as the idle loop does.
    const int idleWait = program_.pollTimeoutMs;
    program_.pollTimeoutMs = 0;
    struct RestoreWait {
        TProgram& program;
        int ms;
        ~RestoreWait() { program.pollTimeoutMs = ms; }
    } restoreWait{program_, idleWait};
    bool someFailed = false;
    // A sample file never silently replaces what may be the user's data.
    std::optional<bool> replaceAll;
    const auto askReplace = [&](const std::string& name, const std::string& notes) {
        if (replaceAll) return *replaceAll;
        switch (AskReplaceExisting(program_, name, notes)) {
            case ReplaceAnswer::Replace: return true;
            case ReplaceAnswer::ReplaceAll: return *(replaceAll = true);
            case ReplaceAnswer::KeepAll: return *(replaceAll = false);
            case ReplaceAnswer::Keep: break;
        }
        return false;
    };
    // The sample notes go with the sample form file: beside a form file of
    // the user's that stays, they would be taken for its notes; under the
    // sample forms, the user's old notes would. So the answer for the form
    // file decides both, asked when the notes come first.
    std::optional<bool> replaceForms;
    for (const InstallFile& file : InstallFiles()) {
        if (file.sample && !samples) continue;
        const std::string name = file.name;
        const std::optional<std::string> existing =
            file.sample ? sys::findFileAnyCase(system, TargetDir, name) : std::nullopt;
        if (name == kSampleNotesFile) {
            if (const std::optional<std::string> forms = sys::findFileAnyCase(system, TargetDir, kSampleFormFile)) {
                replaceForms = askReplace(*forms, existing.value_or(name));
                if (!*replaceForms) continue;
            } else if (existing && !askReplace(name, {})) {
                continue;  // notes of a form file elsewhere, kept beside the program as under DOS
            }
        } else if (name == kSampleFormFile && replaceForms) {
            if (!*replaceForms) continue;
        } else if (existing && !askReplace(name, {})) {
            continue;
        }
        const CopyResult result = copyFile(file, event);
        if (result == CopyResult::Interrupted) return;
        if (result == CopyResult::Failed) someFailed = true;
        ProgressBar->reset();
    }
    showResultLayout(someFailed);
}

bool TInstallDialog::prepareTarget(bool) {
    sys::System& system = program_.system();
    std::string savedDir = "/";
    const bool haveSaved = system.currentDirectory(savedDir) == sys::ioOk;
    const bool exists = system.changeDirectory(TargetDir) == sys::ioOk;
    // Only asked whether the target exists: back where it was, as far as it still exists.
    if (haveSaved) (void)system.changeDirectory(savedDir);
    if (exists) return true;

    const std::string shown = "[" + cp437(TargetDir) + "]";
    if (!yes(MessageBox(program_, "Das Verzeichnis " + shown + " existiert nicht.\rSoll es angelegt werden?",
                        mfWarning | mfYesButton | mfNoButton)))
        return false;
    if (system.makeDirectory(TargetDir) != sys::ioOk) {
        MessageBox(program_, "Das Verzeichnis " + shown + " konnte nicht angelegt werden!", mfError | mfOKButton);
        return false;
    }
    return true;
}

// Makes the dialog one row taller and puts the progress bar where the buttons were. Its
// counterparts are restoreReadyLayout() after an interruption and showResultLayout() at the end;
// one of them must follow, because both destroy the bar created here.
void TInstallDialog::showCopyLayout() {
    TRect bounds = getBounds();
    bounds.b.y = bounds.a.y + 11;
    changeBounds(bounds);
    // A one-row scroll bar would follow the bottom edge down.
    DriveScrollBar->changeBounds(TRect(52, 4, 66, 5));

    TRect r = getExtent();
    // With 11 rows the bar takes rows 8 and 9, which leaves row 7 for the message of copyFile() at
    // size.y - 4.
    r.a.y = r.b.y - 3;
    r.b.y = r.b.y - 1;
    r.grow(-2, 0);
    ProgressBar = new TProgressBar(r);
    ProgressBar->options |= ofSelectable;
    insert(ProgressBar);
    helpCtx = hcInstCopying;

    // The buttons are taken out but not deleted. The members still point to them, so they can be
    // inserted again later, and the destructor deletes those that have no owner by then.
    for (TView* button : {static_cast<TView*>(QuitButton), static_cast<TView*>(HintButton),
                          static_cast<TView*>(OKButton), static_cast<TView*>(DirButton)})
        remove(button);
    drawView();
}

// Undoes showCopyLayout() after an interruption: back to the 10 rows of the constructor, with the
// four buttons at their old places, ready for another cmOK.
void TInstallDialog::restoreReadyLayout() {
    destroy(ProgressBar);
    ProgressBar = nullptr;
    TRect bounds = getBounds();
    bounds.b.y = bounds.a.y + 10;
    changeBounds(bounds);
    DriveScrollBar->changeBounds(TRect(52, 4, 66, 5));
    helpCtx = hcNoContext;
    // The last one inserted, "~V~erzeichnis", takes the focus.
    for (TView* button : {static_cast<TView*>(QuitButton), static_cast<TView*>(HintButton),
                          static_cast<TView*>(OKButton), static_cast<TView*>(DirButton)})
        insert(button);
    drawView();
}

// Turns the dialog into the closing page. The input controls are removed, the OK and hint buttons
// are destroyed, and texts, the quit button and a README button take their place. There is no way
// back to the ready layout from here.
void TInstallDialog::showResultLayout(bool someFailed) {
    destroy(ProgressBar);
    // Destroyed views are set to null so that the destructor does not delete them a second time.
    ProgressBar = nullptr;
    destroy(OKButton);
    OKButton = nullptr;
    destroy(HintButton);
    HintButton = nullptr;
    for (TView* v :
         {static_cast<TView*>(DirLabel), static_cast<TView*>(DriveLabel), static_cast<TView*>(DriveScrollBar),
          static_cast<TView*>(DriveList), static_cast<TView*>(DrivePath), static_cast<TView*>(DirInput),
          static_cast<TView*>(SampleBoxes), static_cast<TView*>(DirHistory), static_cast<TView*>(DirButton)})
        if (v->owner == this) remove(v);
    helpCtx = hcNoContext;

    const std::string result = someFailed ? "Es sind nicht alle Dateien installiert im Verzeichnis:"
                                          : "Das Programm ist jetzt installiert im Verzeichnis:";
    insert(new TTitleText(TRect(3, 1, 67, 3), "\x03" + result + "\r\x03" + cp437(TargetDir)));
    // The literal is split after "\x03" because a hexadecimal escape takes in all hex digits that
    // follow: joined to "Bitte" or "Das", the B or D would become part of the character code.
    insert(new TStaticText(TRect(3, 3, 67, 7),
                           "\x03"
                           "Bitte lesen Sie noch die README-Datei. \r\x03"
                           "Das Programm können Sie nach dem Beenden der Installation und dem Wechsel in das "
                           "angelegte Verzeichnis durch die Eingabe von `./quillbox' (ohne die Hochkommas) am "
                           "DOS-Prompt starten."_cp437));

    // The dialog keeps the 11 rows of the copy layout, so both buttons start at row 8.
    const int h = size.y;
    insert(QuitButton);
    QuitButton->moveTo(55, h - 3);
    // The member is used again for the README button; being inserted, it has an owner and is left
    // alone by the destructor's loop.
    HintButton =
        new TButton(TRect(2, h - 3, 31, h - 1), "README-Datei ~a~nsehen!", cmShowReadme, bfDefault | bfGrabFocus);
    HintButton->helpCtx = hcInstReadme;
    insert(HintButton);
    // From now on cmCancel ends the program without the question of askQuit().
    Finished = true;
    drawView();
}

bool TInstallDialog::askInterrupt(TEvent& event) {
    const bool esc = event.what == evKeyDown && event.keyDown.keyCode == term::kbEsc;
    const bool rightButton = (event.what & evMouse) != 0 && event.mouse.buttons == mbRightButton;
    if (!esc && !rightButton) return false;
    return yes(MessageBoxRect(program_, TRect(15, 7, 65, 17),
                              "Wenn Sie die Installation jetzt unterbrechen, dann wird bei der erneuten Wahl des "
                              "Schalters <OK> wieder von Anfang an installiert.\r\x03Wollen Sie das?",
                              mfWarning | mfYesButton | mfNoButton));
}

TInstallDialog::CopyResult TInstallDialog::copyFile(const InstallFile& file, TEvent& event) {
    sys::System& system = program_.system();
    const char* name = file.name;
    // A file there in another letter case is the one replaced.
    const std::optional<std::string> existing = sys::findFileAnyCase(system, TargetDir, name);
    const std::string target = sys::joinPath(TargetDir, existing.value_or(name));

    auto* message = new TStaticText(TRect(2, size.y - 4, 68, size.y - 3),
                                    "kopiere " + std::string(name) + " nach " + cp437(sys::joinPath(TargetDir, name)));
    insert(message);
    ProgressBar->select();
    if (program_.statusLine) program_.statusLine->update();

    const std::optional<std::string> source = InstallSourcePath(system, SourceDir, file);
    bool interrupted = false;
    const CopyOutcome outcome =
        !source ? CopyOutcome::SourceFailed
                : CopyInstallFile(system, *source, target, [&](std::int64_t written, std::int64_t total) {
                      ProgressBar->setProgress(written, total);
                      getEvent(event);
                      interrupted = askInterrupt(event);
                      clearEvent(event);
                      return !interrupted;
                  });
    destroy(message);
    switch (outcome) {
        case CopyOutcome::Done: return CopyResult::Done;
        case CopyOutcome::Interrupted: {
            TEvent cancel;
            cancel.what = evCommand;
            cancel.message.command = cmCancel;
            putEvent(cancel);
            restoreReadyLayout();
            return CopyResult::Interrupted;
        }
        case CopyOutcome::SourceFailed: fileError(program_, "Die Quelldatei ", name, "geöffnet"_cp437); break;
        case CopyOutcome::TargetFailed: fileError(program_, "Die Zieldatei ", name, "angelegt"); break;
        case CopyOutcome::ReadFailed: fileError(program_, "Die Datei ", name, "gelesen"); break;
        case CopyOutcome::WriteFailed: fileError(program_, "Die Datei ", name, "geschrieben"); break;
    }
    return CopyResult::Failed;
}
