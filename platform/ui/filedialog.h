// TFileDialog: picks a file name. A name input line with its history, the
// list of the current directory (the files matching the wildcard, then the
// subdirectories and the parent), an info pane for the focused entry and the
// buttons the options ask for.
//
// The name line accepts a file name (ends the dialog), a directory or a path
// to one (changes into it and keeps the wildcard) or a new wildcard (lists the
// directory again with it). Relative names are taken from the dialog's
// directory, which starts at the process's current directory.
//
// valid(cmFileOpen) and the other ending commands hold only for a real file
// name (existing or not): a directory or wildcard is acted on instead, an
// unreadable or missing directory gives "Falsches Laufwerk oder
// Verzeichnis!", an unusable name "Invalid file name.".
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/dialog.h"

class TFileInputLine;
class TFileList;

// Options of TFileDialog: which buttons it has. The first one named is the
// default button; fdNoLoadDir leaves the list empty until the owner reads a
// directory (readDirectory).
enum : std::uint16_t {
    fdOKButton = 0x0001,       // "O~K~" -> cmFileOpen
    fdOpenButton = 0x0002,     // "~L~aden" -> cmFileOpen
    fdReplaceButton = 0x0004,  // "~E~rsetzen" -> cmFileReplace
    fdClearButton = 0x0008,    // "~L~\x94schen" -> cmFileClear
    fdHelpButton = 0x0010,     // "Hilfe" -> cmHelp
    fdNoLoadDir = 0x0100,
};

// Commands the dialog ends with, and its broadcasts.
enum : std::uint16_t {
    cmFileOpen = 1001,
    cmFileReplace = 1002,
    cmFileClear = 1003,
    cmFileInit = 1004,           // the dialog has just been shown
    cmFileFocused = 102,         // broadcast: infoPtr is the focused entry (a TSearchRec)
    cmFileDoubleClicked = 103,   // broadcast: an entry was chosen in the list
};

class TFileDialog : public TDialog {
public:
    // aWildCard: the pattern listed first ("*.dat"); it may hold a directory
    // part ("/home/x/*.dat"), which becomes the starting directory.
    // inputName: the label of the name line ("~N~ame"); histId: its history.
    TFileDialog(const std::string& aWildCard, std::string aTitle, std::string inputName,
                std::uint16_t aOptions, std::uint8_t histId);
    ~TFileDialog() override;

    // The full, normalised absolute path of the name in the name line
    // (after the dialog ended with cmFileOpen: the chosen file).
    void getFileName(std::string& s) const;

    void handleEvent(TEvent& event) override;
    bool valid(std::uint16_t command) override;
    void shutDown();

    // Lists `directory` with `wildCard` again (after fdNoLoadDir, or to refresh).
    void readDirectory();

    std::string wildCard;   // the pattern without a directory part
    std::string directory;  // absolute, no trailing '/' except the root
    TFileInputLine* fileName = nullptr;
    TFileList* fileList = nullptr;
};
