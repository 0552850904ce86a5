// "~O~K" of the installation dialog: the target checks, creating the
// directory, copying the file table with progress and per-file messages,
// the interruption and the result layout.
//
// Each file is copied to "<name>.$$$" in the target directory and renamed
// to its name once it is complete; a copy that fails or is interrupted
// removes that temporary file, so no truncated file with a real name is
// left behind and an older copy of the file stays as it was.
#include <algorithm>
#include <memory>
#include <optional>

#include "installer/installcommands.h"
#include "installer/installdialog.h"
#include "installer/installfiles.h"
#include "installer/progressbar.h"
#include "installer/targetdir.h"
#include "installer/titletext.h"
#include "platform/system/path.h"
#include "platform/ui/program.h"
#include "platform/terminal/cp437.h"
#include "platform/terminal/keycodes.h"
#include "platform/ui/button.h"
#include "platform/ui/checkboxes.h"
#include "platform/ui/desktop.h"
#include "platform/ui/history.h"
#include "platform/ui/inputline.h"
#include "platform/ui/label.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/program.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/shownname.h"
#include "platform/ui/statictext.h"
#include "platform/ui/statusline.h"

namespace {

constexpr std::size_t kCopyBufferSize = 8193;
constexpr const char* kTempSuffix = ".$$$";
constexpr const char* kNotInstalled = ".\rDiese Datei wird nicht installiert.";

sys::System& systemOf() { return TProgram::application->system(); }

// A path as the screen shows it.
std::string cp437(const std::string& utf8) { return shownFileName(utf8); }

std::string pstringText(const char* record) {
    return std::string(record + 1, static_cast<std::size_t>(static_cast<unsigned char>(record[0])));
}

bool yes(std::uint16_t answer) { return answer == cmYes; }

void fileError(const std::string& prefix, const char* name, const std::string& verb) {
    MessageBox(prefix + "[" + name + "] konnte nicht " + verb + " werden" + kNotInstalled, mfError | mfOKButton);
}

// The bytes the files to copy take up, as far as they can be found.
std::int64_t filesSize(const std::string& sourceDir, bool samples) {
    std::int64_t total = 0;
    for (const InstallFile& f : InstallFiles()) {
        if (f.sample && !samples) continue;
        std::optional<std::string> name = sys::findFileAnyCase(systemOf(), sourceDir, f.name);
        std::unique_ptr<sys::File> file;
        if (!name || systemOf().open(sys::joinPath(sourceDir, *name), sys::OpenMode::Read, file) != sys::ioOk)
            continue;
        std::int64_t size = 0;
        if (file->size(size) == sys::ioOk) total += size;
        file->close();
    }
    return total;
}

}  // namespace

void TInstallDialog::install(TEvent& event) {
    sys::System& system = systemOf();
    getData(&Data);
    const bool samples = Data.Samples == 1;

    SourceDir = sys::directoryOf(system.programPath());
    const std::string drive = focusedDrive();
    const std::string trimmed = TrimDirectoryInput(term::cp437ToUtf8(pstringText(Data.Directory)));

    if (trimmed.empty()) {
        TRect r = TProgram::application->deskTop->getExtent();
        r.grow(-18, -6);
        const std::string question = "Sie haben kein Verzeichnis angegeben! Die Dateien werden alle auf Laufwerk [" +
                                     cp437(drive) + "] kopiert.\r\rIst das richtig?";
        if (!yes(MessageBoxRect(r, question, mfInformation | mfYesButton | mfNoButton))) return;
    }
    TargetDir = TargetDirectory(drive, trimmed);

    // Also under another name: a link to the installer's directory is it.
    if (SameDirectory(TargetDir, SourceDir) || SameDirectory(system.realPath(TargetDir), system.realPath(SourceDir))) {
        MessageBox("Quell- und Zielverzeichnis m\x81ssen unterschiedlich sein!", mfInformation | mfOKButton);
        return;
    }

    // The free space of the filesystem that will hold the files; the fixed
    // figure, or what the files really need when that is more.
    const std::string targetDrive = system.mountPoint(TargetDir);
    std::uint64_t freeBytes = 0, totalBytes = 0;
    const bool known = system.freeSpace(targetDrive, freeBytes, totalBytes) == sys::ioOk;
    const std::int64_t needed = std::max(RequiredFreeSpace(samples), filesSize(SourceDir, samples));
    if (!known || freeBytes < static_cast<std::uint64_t>(needed)) {
        MessageBox("Es ist nicht gen\x81gend freier Speicher auf Laufwerk [" + cp437(targetDrive) + "] frei!",
                   mfError | mfOKButton);
        return;
    }

    if (!prepareTarget(samples)) return;

    showCopyLayout();
    // Between two pieces of a file the copy only looks whether Esc or the
    // right button arrived: it must not wait for input as the idle loop does.
    const int idleWait = TProgram::application->pollTimeoutMs;
    TProgram::application->pollTimeoutMs = 0;
    struct RestoreWait {
        int ms;
        ~RestoreWait() { TProgram::application->pollTimeoutMs = ms; }
    } restoreWait{idleWait};
    bool someFailed = false;
    for (const InstallFile& file : InstallFiles()) {
        if (file.sample && !samples) continue;
        const CopyResult result = copyFile(file.name, event);
        if (result == CopyResult::Interrupted) return;
        if (result == CopyResult::Failed) someFailed = true;
        ProgressBar->reset();
    }
    showResultLayout(someFailed);
}

bool TInstallDialog::prepareTarget(bool) {
    sys::System& system = systemOf();
    std::string savedDir = "/";
    const bool haveSaved = system.currentDirectory(savedDir) == sys::ioOk;
    const bool exists = system.changeDirectory(TargetDir) == sys::ioOk;
    if (haveSaved) system.changeDirectory(savedDir);
    if (exists) return true;

    const std::string shown = "[" + cp437(TargetDir) + "]";
    if (!yes(MessageBox("Das Verzeichnis " + shown + " existiert nicht.\rSoll es angelegt werden?",
                        mfWarning | mfYesButton | mfNoButton)))
        return false;
    if (system.makeDirectory(TargetDir) != sys::ioOk) {
        MessageBox("Das Verzeichnis " + shown + " konnte nicht angelegt werden!", mfError | mfOKButton);
        return false;
    }
    return true;
}

void TInstallDialog::showCopyLayout() {
    TRect bounds = getBounds();
    bounds.b.y = bounds.a.y + 11;
    changeBounds(bounds);
    // A one-row scroll bar would follow the bottom edge down.
    DriveScrollBar->changeBounds(TRect(52, 4, 66, 5));

    TRect r = getExtent();
    r.a.y = r.b.y - 3;
    r.b.y = r.b.y - 1;
    r.grow(-2, 0);
    ProgressBar = new TProgressBar(r);
    ProgressBar->options |= ofSelectable;
    insert(ProgressBar);
    helpCtx = hcInstCopying;

    for (TView* button : {static_cast<TView*>(QuitButton), static_cast<TView*>(HintButton),
                          static_cast<TView*>(OKButton), static_cast<TView*>(DirButton)})
        remove(button);
    drawView();
}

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

void TInstallDialog::showResultLayout(bool someFailed) {
    destroy(ProgressBar);
    ProgressBar = nullptr;
    destroy(OKButton);
    OKButton = nullptr;
    destroy(HintButton);
    HintButton = nullptr;
    for (TView* v : {static_cast<TView*>(DirLabel), static_cast<TView*>(DriveLabel),
                     static_cast<TView*>(DriveScrollBar), static_cast<TView*>(DriveList),
                     static_cast<TView*>(DrivePath),
                     static_cast<TView*>(DirInput), static_cast<TView*>(SampleBoxes),
                     static_cast<TView*>(DirHistory), static_cast<TView*>(DirButton)})
        if (v->owner == this) remove(v);
    helpCtx = hcNoContext;

    const std::string result = someFailed ? "Es sind nicht alle Dateien installiert im Verzeichnis:"
                                          : "Das Programm ist jetzt installiert im Verzeichnis:";
    insert(new TTitleText(TRect(3, 1, 67, 3), "\x03" + result + "\r\x03" + cp437(TargetDir)));
    insert(new TStaticText(TRect(3, 3, 67, 7),
                           "\x03"
                           "Bitte lesen Sie noch die README-Datei. \r\x03"
                           "Das Programm k\x94nnen Sie nach dem Beenden der Installation und dem Wechsel in das "
                           "angelegte Verzeichnis durch die Eingabe von `./quillbox' (ohne die Hochkommas) am "
                           "DOS-Prompt starten."));

    const int h = size.y;
    insert(QuitButton);
    QuitButton->moveTo(55, h - 3);
    HintButton = new TButton(TRect(2, h - 3, 31, h - 1), "README-Datei ~a~nsehen!", cmShowReadme,
                             bfDefault | bfGrabFocus);
    HintButton->helpCtx = hcInstReadme;
    insert(HintButton);
    Finished = true;
    drawView();
}

bool TInstallDialog::askInterrupt(TEvent& event) {
    const bool esc = event.what == evKeyDown && event.keyDown.keyCode == term::kbEsc;
    const bool rightButton = (event.what & evMouse) != 0 && event.mouse.buttons == mbRightButton;
    if (!esc && !rightButton) return false;
    return yes(MessageBoxRect(TRect(15, 7, 65, 17),
                              "Wenn Sie die Installation jetzt unterbrechen, dann wird bei der erneuten Wahl des "
                              "Schalters <OK> wieder von Anfang an installiert.\r\x03Wollen Sie das?",
                              mfWarning | mfYesButton | mfNoButton));
}

TInstallDialog::CopyResult TInstallDialog::copyFile(const char* name, TEvent& event) {
    sys::System& system = systemOf();
    const std::string target = sys::joinPath(TargetDir, name);
    const std::string temp = target + kTempSuffix;

    auto* message = new TStaticText(TRect(2, size.y - 4, 68, size.y - 3),
                                    "kopiere " + std::string(name) + " nach " + cp437(target));
    insert(message);
    ProgressBar->select();
    if (TProgram::application->statusLine) TProgram::application->statusLine->update();

    // Everything the copy holds open, released on every way out.
    std::unique_ptr<sys::File> source, copy;
    auto finish = [&](CopyResult result) {
        if (copy) {
            copy->close();
            system.erase(temp);
        }
        if (source) source->close();
        destroy(message);
        return result;
    };

    std::optional<std::string> sourceName = sys::findFileAnyCase(system, SourceDir, name);
    if (!sourceName ||
        system.open(sys::joinPath(SourceDir, *sourceName), sys::OpenMode::Read, source) != sys::ioOk) {
        source.reset();
        fileError("Die Quelldatei ", name, "ge\x94" "ffnet");
        return finish(CopyResult::Failed);
    }
    // A protected file of that name is not replaced, as it could not be emptied.
    const bool targetBlocked = system.exists(target) && (system.isDirectory(target) || !system.isWritable(target));
    if (targetBlocked || system.open(temp, sys::OpenMode::Create, copy) != sys::ioOk) {
        copy.reset();
        fileError("Die Zieldatei ", name, "angelegt");
        return finish(CopyResult::Failed);
    }

    std::int64_t total = 0, written = 0;
    if (source->size(total) != sys::ioOk) total = 0;
    std::vector<char> buffer(kCopyBufferSize);
    for (;;) {
        std::size_t n = 0;
        if (source->read(buffer.data(), buffer.size(), n) != sys::ioOk) {
            fileError("Die Datei ", name, "gelesen");
            return finish(CopyResult::Failed);
        }
        if (n > 0 && copy->write(buffer.data(), n) != sys::ioOk) {
            fileError("Die Datei ", name, "geschrieben");
            return finish(CopyResult::Failed);
        }
        written += static_cast<std::int64_t>(n);
        ProgressBar->setProgress(written, total);

        getEvent(event);
        if (askInterrupt(event)) {
            TEvent cancel;
            cancel.what = evCommand;
            cancel.message.command = cmCancel;
            putEvent(cancel);
            finish(CopyResult::Interrupted);
            restoreReadyLayout();
            return CopyResult::Interrupted;
        }
        clearEvent(event);

        if (n == 0) break;
    }

    // Complete: only now does the file get its name.
    const sys::IoResult closed = copy->close();
    copy.reset();
    if (closed != sys::ioOk) {
        system.erase(temp);
        fileError("Die Datei ", name, "geschrieben");
        return finish(CopyResult::Failed);
    }
    // A program copied without its execute permission could not be started.
    const bool executable = system.isExecutable(sys::joinPath(SourceDir, *sourceName));
    if ((executable && system.setExecutable(temp, true) != sys::ioOk) || system.rename(temp, target) != sys::ioOk) {
        system.erase(temp);
        fileError("Die Zieldatei ", name, "angelegt");
        return finish(CopyResult::Failed);
    }
    return finish(CopyResult::Done);
}
