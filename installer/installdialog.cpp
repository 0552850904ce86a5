/*
 * Lays out the installation dialog, fills its controls from one data record and turns commands
 * into actions. The constructor fetches the drive list, keeps its mount points in drivePoints_ and
 * hands the entries to the list box, so one position indexes both. handleEvent sends cmOK to
 * install() and opens the hint, the readme or the directory chooser. The chooser writes its result
 * back into the directory line and the drive list, and the current directory it changed is set
 * back afterwards.
 */
#include "installer/installdialog.h"

#include <optional>

#include "installer/drivelist.h"
#include "installer/drivelistbox.h"
#include "installer/installcommands.h"
#include "installer/progressbar.h"
#include "installer/viewerwindow.h"
#include "platform/system/path.h"
#include "platform/terminal/keycodes.h"
#include "platform/text/cp437.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/chdirdialog.h"
#include "platform/ui/views/checkboxes.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/history.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/label.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/scrollbar.h"
#include "platform/ui/views/statictext.h"

namespace {

constexpr const char* kProposedDir = "QUILLBOX";

std::string currentDir(sys::System& system) {
    std::string dir = "/";
    if (system.currentDirectory(dir) != sys::ioOk) dir = "/";
    return dir;
}

// The file `name` (any letter case) in the first of the directories that holds it.
std::optional<std::string> findIn(sys::System& system, const std::string& name,
                                  std::initializer_list<std::string> dirs) {
    for (const std::string& dir : dirs) {
        // TargetDir is empty before the first "~O~K" and names no place to search, so an empty
        // entry is passed over.
        if (dir.empty()) continue;
        if (std::optional<std::string> found = sys::findFileAnyCase(system, dir, name))
            return sys::joinPath(dir, *found);
    }
    return std::nullopt;
}

// Whether mount point `point` holds `path`.
bool holds(const std::string& point, const std::string& path) {
    // The root needs its own case: it ends in '/', so the test below would look for a second
    // slash. For other points that slash keeps "/home" from holding "/homework".
    if (point == "/") return true;
    return path.compare(0, point.size(), point) == 0 && (path.size() == point.size() || path[point.size()] == '/');
}

}  // namespace

TInstallDialog::TInstallDialog(TProgram& program) : TDialog(TRect(0, 5, 70, 15), "Installation"), program_(program) {
    palette = dpGrayDialog;
    options |= ofCentered;
    flags &= static_cast<std::uint8_t>(~(wfMove | wfClose));

    // DirInput, DriveList and SampleBoxes exchange data in insertion order. Moving one of these
    // inserts past another would put the bytes of InstallData into the wrong control.
    DirInput = new TInputLine(TRect(2, 3, 48, 4), 79);
    DirInput->helpCtx = hcInstDir;
    insert(DirInput);
    program_.histories().add(kInstallDirHistory, kProposedDir);
    DirHistory = new THistory(TRect(48, 3, 51, 4), DirInput, kInstallDirHistory);
    insert(DirHistory);
    DirLabel = new TLabel(TRect(1, 2, 27, 3), "~I~nstallations-Verzeichnis", DirInput);
    insert(DirLabel);

    DriveScrollBar = new TScrollBar(TRect(52, 4, 66, 5));
    insert(DriveScrollBar);
    // One column: a drive is a mount point, longer than the old one-letter
    // names; the line above the buttons shows the focused one whole.
    DriveList = new TDriveListBox(TRect(52, 3, 66, 4), 1, DriveScrollBar);
    DriveList->helpCtx = hcInstDrive;
    insert(DriveList);
    DriveLabel = new TLabel(TRect(51, 2, 60, 3), "~L~aufwerk", DriveList);
    insert(DriveLabel);
    DrivePath = new TDrivePathText(TRect(2, 6, 66, 7), DriveList);
    insert(DrivePath);

    SampleBoxes = new TCheckBoxes(TRect(2, 5, 32, 6), {"~B~eispieldateien kopieren"});
    SampleBoxes->helpCtx = hcInstSamples;
    insert(SampleBoxes);

    OKButton = new TButton(TRect(1, 7, 11, 9), "~O~K", cmOK, bfGrabFocus);
    OKButton->helpCtx = hcInstOK;
    insert(OKButton);
    HintButton = new TButton(TRect(13, 7, 24, 9), "~H~inweis", cmShowHint, bfGrabFocus);
    HintButton->helpCtx = hcInstHint;
    insert(HintButton);
    DirButton = new TButton(TRect(26, 7, 41, 9), "~V~erzeichnis", cmChooseDir, bfGrabFocus);
    DirButton->helpCtx = hcInstChooseDir;
    insert(DirButton);
    QuitButton = new TButton(TRect(55, 7, 66, 9), "B~e~enden", cmCancel, bfNormal);
    QuitButton->helpCtx = hcInstQuit;
    insert(QuitButton);

    // The list box shows the entries, while drivePoints_ keeps the real mount points at the same
    // positions; focusedDrive() and chooseDirectory() rely on that.
    DriveChoices drives = BuildDriveList(program_.system());
    drivePoints_ = std::move(drives.points);

    selectNext(false);

    const std::string proposed = kProposedDir;
    // Directory starts with a length byte: 8 goes into byte 0 and the letters of QUILLBOX into
    // bytes 1 to 8.
    Data.Directory[0] = static_cast<char>(proposed.size());
    proposed.copy(Data.Directory + 1, proposed.size());
    Data.Samples = 1;
    // release() gives the collection up to the record and setData passes it on to the list box;
    // newList(nullptr) disposes of it later.
    Data.Drives.items = drives.drives.release();
    Data.Drives.selection = static_cast<std::uint16_t>(drives.initialIndex);
    setData(&Data);
}

TInstallDialog::~TInstallDialog() {
    if (DriveList) DriveList->newList(nullptr);
    // Controls taken out of the dialog (while copying, or for the result)
    // belong to it all the same.
    for (TView* v :
         std::initializer_list<TView*>{ProgressBar, DirInput, DirHistory, DirLabel, DriveLabel, QuitButton, OKButton,
                                       HintButton, DirButton, DriveList, DrivePath, DriveScrollBar, SampleBoxes}) {
        // A control with an owner is deleted by the group's own destructor, so only the ownerless
        // ones are deleted here; without the test the others would be freed twice.
        if (v != nullptr && v->owner == nullptr) delete v;
    }
}

void TInstallDialog::draw() {
    // The proposed text is not selected when the dialog first appears, so
    // typing inserts in front of it. (Every screen update repaints the whole
    // tree here, so this is done on the first drawing only.)
    if (!drawnOnce_ && DirInput != nullptr && DirInput->owner == this) {
        DirInput->selectAll(false);
        drawnOnce_ = true;
    }
    TDialog::draw();
}

std::string TInstallDialog::focusedDrive() {
    // An empty list or a focus outside it gives the root, so the index below stays within
    // drivePoints_.
    if (DriveList == nullptr || DriveList->focused < 0 || DriveList->focused >= static_cast<int>(drivePoints_.size()))
        return "/";
    return drivePoints_[static_cast<std::size_t>(DriveList->focused)];
}

void TInstallDialog::handleEvent(TEvent& event) {
    // TDialog turns Esc into cmCancel, which would bring up the quit question; clearing the key
    // first makes it do nothing.
    if (event.what == evKeyDown && event.keyDown.keyCode == term::kbEsc) clearEvent(event);
    if (event.what == evCommand) {
        // cmOK and cmCancel are dealt with and cleared before TDialog sees them, because it would
        // end the modal dialog on either one.
        if (event.message.command == cmOK) {
            install(event);
            clearEvent(event);
        } else if (event.message.command == cmCancel) {
            if (Finished || askQuit()) {
                if (DriveList) DriveList->newList(nullptr);
                // The event is reused to carry cmQuit into the queue, where it outlives the
                // dialog; endModal alone would end the dialog but not the application's run().
                event.what = evCommand;
                event.message.command = cmQuit;
                event.message.infoPtr = nullptr;
                putEvent(event);
                endModal(cmQuit);
            }
            clearEvent(event);
        }
    }
    // The dialog's own commands come after TDialog has had the event, and the clearEvent at the
    // end keeps every event from going further.
    TDialog::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
            case cmShowHint: showHint(); break;
            case cmShowReadme: showReadme(); break;
            case cmChooseDir: chooseDirectory(); break;
            default: break;
        }
    }
    clearEvent(event);
}

bool TInstallDialog::askQuit() {
    return MessageBox(program_, "Die Installation ist noch nicht abgeschlossen.\rWollen sie trotzdem beenden?",
                      mfInformation | mfYesButton | mfNoButton) == cmYes;
}

void TInstallDialog::showHint() {
    const std::string programDir = sys::directoryOf(program_.system().programPath());
    if (std::optional<std::string> path =
            findIn(program_.system(), "INST.TXT", {currentDir(program_.system()), programDir}))
        ShowTextFile(program_, *path);
    else
        MessageBox(program_, "Die Datei [INST.TXT] konnte nicht gefunden werden!", mfError | mfOKButton);
}

void TInstallDialog::showReadme() {
    if (std::optional<std::string> path =
            findIn(program_.system(), "README", {currentDir(program_.system()), TargetDir}))
        ShowTextFile(program_, *path);
    else
        MessageBox(program_, "Die Datei [README] konnte nicht gefunden werden!", mfError | mfOKButton);
}

void TInstallDialog::chooseDirectory() {
    sys::System& system = program_.system();
    const std::string savedDir = currentDir(system);
    getData(&Data);
    (void)system.changeDirectory(focusedDrive());  // a failure shows the current directory instead

    auto* dialog = new TChDirDialog(system, cdNormal, 0);
    const int w = dialog->size.x, h = dialog->size.y;
    dialog->insert(new TButton(TRect(w - 13, h - 3, w - 2, h - 1), "~A~bbruch", cmCancel, bfNormal));
    dialog->selectNext(false);

    std::optional<std::string> chosen;
    // The text is read in the callback, from the ended dialog; any command other than cmOK leaves
    // chosen empty and the entries untouched.
    program_.executeView(dialog, [&chosen](TChDirDialog& ended, std::uint16_t command) {
        if (command == cmOK) chosen = ended.directoryText();
    });
    if (chosen) {
        // The drive is the listed filesystem that holds the directory;
        // when its own filesystem is not offered, the nearest one that is.
        int best = -1;
        std::size_t bestLength = 0;
        for (std::size_t i = 0; i < drivePoints_.size(); ++i) {
            const std::string& point = drivePoints_[i];
            // The longest point that holds the path wins: with "/" and "/home" listed, "/home/box"
            // takes "/home" (5 characters against 1).
            if (holds(point, *chosen) && (best < 0 || point.size() > bestLength)) {
                best = static_cast<int>(i);
                bestLength = point.size();
            }
        }
        if (best >= 0) {
            const std::string& point = drivePoints_[static_cast<std::size_t>(best)];
            // For "/home" and "/home/box" five characters are cut, and the next line removes the
            // slash left in "/box". Choosing the mount point itself gives an empty text, which
            // means the drive's root.
            std::string rest = point == "/" ? chosen->substr(1) : chosen->substr(point.size());
            if (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
            std::string text = term::utf8ToCp437(rest);
            // Cut after the conversion, when each character is one byte, so that the text fits
            // behind the length byte in the 80-byte record.
            if (text.size() > 79) text.resize(79);
            char record[80] = {};
            record[0] = static_cast<char>(text.size());
            text.copy(record + 1, text.size());
            DirInput->setData(std::as_bytes(std::span(record)));
            if (best != DriveList->focused) DriveList->focusItem(best);
            DriveList->drawView();
        }
    }
    // Back where it was, as far as that still exists.
    (void)system.changeDirectory(savedDir);
}
