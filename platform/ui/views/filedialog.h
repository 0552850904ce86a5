// TFileDialog: picks a file name. A name input line with its history, the
// list of the current directory (the files matching the wildcard, then the
// parent and the subdirectories, see fileentries.h), an info pane for the
// focused entry and the buttons the options ask for.
//
// The name line accepts a file name (ends the dialog), a directory or a path
// to one (changes into it and keeps the wildcard) or a new wildcard, also
// behind a path (lists that directory with it). Relative names are taken
// from the dialog's directory, which starts at the process's current
// directory. Enter or a double click on a directory in the list enters it.
//
// Directories are listed and names looked up through the system given.
//
// valid() holds for an ending command only with a real file name (existing
// or not; the caller checks the rest): a directory or wildcard is acted on
// instead; a directory that cannot be read or does not exist gives "Falsches
// Laufwerk oder Verzeichnis!", an unusable name "Invalid file name.".
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/views/dialog.h"

class TFileInputLine;
class TFileList;
class TFileInfoPane;
namespace sys {
class System;
}

// Options of TFileDialog: which buttons it has, top to bottom. The first is
// the default button; "Abbruch" (cmCancel) always follows them. fdNoLoadDir
// leaves the list empty until readDirectory is called.
enum : std::uint16_t {
    fdOKButton = 0x0001,       // "~O~K" -> cmFileOpen
    fdOpenButton = 0x0002,     // "~L~aden" -> cmFileOpen
    fdReplaceButton = 0x0004,  // "~E~rsetzen" -> cmFileReplace
    fdClearButton = 0x0008,    // "Lö~s~chen" -> cmFileClear
    fdHelpButton = 0x0010,     // "~H~ilfe" -> cmHelp, below "Abbruch"
    fdNoLoadDir = 0x0100,
};

// Commands the dialog ends with, and the broadcasts of its list.
enum : std::uint16_t {
    cmFileOpen = 1001,
    cmFileReplace = 1002,
    cmFileClear = 1003,
    cmFileFocused = 102,        // broadcast: infoPtr is the focused TSearchRec
    cmFileDoubleClicked = 103,  // broadcast: an entry was chosen in the list (infoPtr: its TSearchRec)
};

class TFileDialog : public TDialog {
public:
    // aWildCard: the pattern listed first ("*.dat"); a directory part in front
    // of it ("/home/x/*.dat", "data/*.dat") sets the starting directory.
    // inputName: the label of the name line ("~N~ame"); histId: its history.
    // 49 x 19 cells, centred in its owner.
    TFileDialog(sys::System& system, const std::string& aWildCard, std::string aTitle, std::string inputName,
                std::uint16_t aOptions, std::uint8_t histId);

    // The full, normalised absolute path of the name in the name line; after
    // the dialog ended with cmFileOpen (or another ending command): the file
    // chosen. A name without an extension gets the wildcard's extension
    // ("kunden" with "*.dat": "kunden.dat") unless a file of that very name
    // exists.
    void getFileName(std::string& s) const;

    void handleEvent(TEvent& event) override;
    bool valid(std::uint16_t command) override;

    // Lists `directory` with `wildCard` again (after fdNoLoadDir, or to
    // refresh); a directory that cannot be read gives an empty list.
    void readDirectory();

    std::string wildCard;   // the pattern without a directory part (UTF-8)
    std::string directory;  // absolute, no trailing '/' except the root (UTF-8)
    TFileInputLine* fileName = nullptr;
    TFileList* fileList = nullptr;
    TFileInfoPane* infoPane = nullptr;

    static constexpr const char* wrongDirectoryText = "Falsches Laufwerk oder Verzeichnis!";
    static constexpr const char* invalidFileText = "Invalid file name.";

private:
    std::string nameText() const;  // the name line's real text without surrounding blanks
    // The absolute path of a typed text, each part in the letter case it has on disk.
    std::string resolvedPath(const std::string& text) const;
    bool acceptName();  // valid()'s check of the name line
    void changeTo(const std::string& dir, const std::string& aWildCard);
    void refuse(const char* text);  // the error box, in the program the dialog runs in

    sys::System& system_;

    std::uint16_t defaultCommand_ = cmCancel;  // the first button's command: a double click presses it
};
