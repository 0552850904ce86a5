// TChDirDialog: changes the current directory. A name line with the full
// path of the directory (with its history), the directory tree below it and
// the buttons "~O~K" (default), "~C~hdir" (list the directory focused in the
// tree and put it into the name line), "~Z~urück" (back to the directory
// that was current when the dialog opened) and, with cdHelpButton, "Help".
// 48 x 18 cells, centred in its owner. Directories are read and changed
// through the system given.
//
// valid(cmOK) makes the name line's directory (relative names are taken from
// the listed directory) the current one; when that fails it shows "kein
// korrektes Verzeichnis" and the dialog stays open.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/views/dialog.h"

class TInputLine;
class TDirListBox;
class TButton;
namespace sys {
class System;
}

enum : std::uint16_t {
    cdNormal = 0x0000,
    cdNoLoadDir = 0x0001,   // leave the tree empty until setUpDialog is called
    cdHelpButton = 0x0002,  // "Help" -> cmHelp below "~Z~urück"
};

// The dialog's own commands.
enum : std::uint16_t {
    cmChangeDir = 1005,
    cmRevert = 1006,
};

class TChDirDialog : public TDialog {
public:
    TChDirDialog(sys::System& system, std::uint16_t aOptions, std::uint8_t histId);

    void handleEvent(TEvent& event) override;
    bool valid(std::uint16_t command) override;
    // Lists the tree of the current directory and puts it into the name line.
    void setUpDialog();
    // The name line's text as a path (UTF-8), absolute after a valid cmOK.
    std::string directoryText() const;

    static constexpr const char* invalidDirText = "kein korrektes Verzeichnis";
    // Longer than the 68 characters of the old system: real paths are.
    static constexpr int kNameLength = 255;

    TInputLine* dirInput = nullptr;
    TDirListBox* dirList = nullptr;
    TButton* okButton = nullptr;
    TButton* chDirButton = nullptr;

private:
    void showDirectory(const std::string& dir);  // tree and name line
    std::string currentDirectory() const;        // the process's, "/" when it cannot be had

    sys::System& system_;
    std::string startDir_;  // current when the dialog was built
};
