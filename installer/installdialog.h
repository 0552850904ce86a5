// TInstallDialog: the "Installation" dialog, where all of the installer's
// work happens. Ready: the directory line, the drive list, the sample-files
// check box and the buttons "~O~K", "~H~inweis", "~V~erzeichnis" and
// "B~e~enden". "~O~K" runs install() (Copying, then Done: the result text
// and "README-Datei ~a~nsehen!"). Esc does nothing; "B~e~enden" asks first
// unless an installation has finished, then queues cmQuit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "installer/installfiles.h"
#include "platform/ui/views/dialog.h"
#include "platform/ui/views/listbox.h"

class TInputLine;
class THistory;
class TLabel;
class TButton;
class TScrollBar;
class TCheckBoxes;
class TStaticText;
class TProgressBar;
class TProgram;

// The dialog's data record, in the insertion order of its data controls.
struct InstallData {
    char Directory[80];     // length byte, then up to 79 characters (code page 437)
    TListBoxRec Drives;     // the drive collection and the focused entry
    std::uint16_t Samples;  // 1: copy the sample files
};
static_assert(offsetof(InstallData, Drives) == 80);

class TInstallDialog : public TDialog {
public:
    // `program`: the installer it runs in (its system, desktop and history lists).
    explicit TInstallDialog(TProgram& program);
    ~TInstallDialog() override;  // also deletes the controls taken out of it, and the drive list

    void draw() override;
    void handleEvent(TEvent& event) override;

    // "~O~K": checks the target, creates it on request, copies the files.
    void install(TEvent& event);

    TProgressBar* ProgressBar = nullptr;  // only while files are copied
    TInputLine* DirInput = nullptr;
    THistory* DirHistory = nullptr;
    TLabel* DirLabel = nullptr;
    TLabel* DriveLabel = nullptr;
    TButton* QuitButton = nullptr;
    TButton* OKButton = nullptr;
    TButton* HintButton = nullptr;  // after an installation: "README-Datei ~a~nsehen!"
    TButton* DirButton = nullptr;
    TListBox* DriveList = nullptr;
    TStaticText* DrivePath = nullptr;  // the focused drive's whole mount point, under the list
    TScrollBar* DriveScrollBar = nullptr;
    TCheckBoxes* SampleBoxes = nullptr;
    bool Finished = false;  // an installation ran to its end
    InstallData Data{};

    // Paths (UTF-8) of the last run: the installer's own directory and the
    // directory installed into; empty before the first "~O~K".
    std::string SourceDir;
    std::string TargetDir;

private:
    TProgram& program_;
    bool askQuit();
    void showHint();
    void showReadme();
    void chooseDirectory();
    std::string focusedDrive();  // mount point (UTF-8) of the focused drive entry

    // install()'s steps.
    bool prepareTarget(bool samples);
    void showCopyLayout();
    void restoreReadyLayout();
    void showResultLayout(bool someFailed);
    enum class CopyResult { Done, Failed, Interrupted };
    CopyResult copyFile(const InstallFile& file, TEvent& event);
    bool askInterrupt(TEvent& event);

    bool drawnOnce_ = false;
    std::vector<std::string> drivePoints_;  // the real mount point of each entry of DriveList
};
