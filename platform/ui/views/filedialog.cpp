#include "platform/ui/views/filedialog.h"

#include <utility>
#include <vector>

#include "platform/system/path.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/ui/data/fileentries.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/fileinfopane.h"
#include "platform/ui/views/fileinputline.h"
#include "platform/ui/views/filelist.h"
#include "platform/ui/views/history.h"
#include "platform/ui/views/label.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/scrollbar.h"

namespace {

// The longest text the name line holds; real paths may be longer than the
// 79 characters of the old system, names picked in the list are joined to the
// directory without passing through the line.
constexpr int kNameLength = 255;

std::string startDirectory(sys::System& system) {
    std::string dir = "/";
    if (system.currentDirectory(dir) != sys::ioOk) dir = "/";
    return dir;
}

std::string trimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

int labelWidth(const std::string& text) {
    int width = 0;
    for (char c : text)
        if (c != '~') ++width;
    return width;
}

}  // namespace

TFileDialog::TFileDialog(sys::System& system, const std::string& aWildCard, std::string aTitle, std::string inputName,
                         std::uint16_t aOptions, std::uint8_t histId)
    : TDialog(TRect(15, 1, 64, 20), std::move(aTitle)), system_(system) {
    options |= ofCentered;

    // The wildcard's directory part, if any, is where the dialog starts.
    directory = startDirectory(system_);
    const std::string pattern = aWildCard.empty() ? std::string("*") : aWildCard;
    if (pattern.find('/') != std::string::npos) {
        const std::string full = sys::normalizePath(pattern, directory);
        directory = sys::directoryOf(full);
        wildCard = sys::fileNameOf(full);
    } else {
        wildCard = pattern;
    }
    if (wildCard.empty()) wildCard = "*";

    fileName = new TFileInputLine(TRect(3, 3, 31, 4), kNameLength);
    fileName->setName(shownFileName(wildCard), wildCard);
    insert(fileName);
    const TRect labelBounds(2, 2, 3 + labelWidth(inputName), 3);
    insert(new TLabel(labelBounds, std::move(inputName), fileName));
    insert(new THistory(TRect(31, 3, 34, 4), fileName, histId));

    auto* bar = new TScrollBar(TRect(3, 14, 34, 15));
    insert(bar);
    fileList = new TFileList(TRect(3, 6, 34, 14), bar);
    insert(fileList);
    insert(new TLabel(TRect(2, 5, 9, 6), "~D~atei", fileList));

    // The buttons down the right side; the first one asked for is the default.
    TRect r(35, 3, 46, 5);
    std::uint8_t buttonFlags = bfDefault;
    auto addButton = [&](const char* buttonTitle, std::uint16_t command) {
        insert(new TButton(r, buttonTitle, command, buttonFlags));
        if (buttonFlags == bfDefault) defaultCommand_ = command;
        buttonFlags = bfNormal;
        r.a.y += 3;
        r.b.y += 3;
    };
    if (aOptions & fdOpenButton) addButton("~L~aden", cmFileOpen);
    if (aOptions & fdOKButton) addButton("~O~K", cmFileOpen);
    if (aOptions & fdReplaceButton) addButton("~E~rsetzen", cmFileReplace);
    if (aOptions & fdClearButton) addButton("Lö~s~chen"_cp437, cmFileClear);
    addButton("Abbruch", cmCancel);
    if (aOptions & fdHelpButton) addButton("~H~ilfe", cmHelp);

    infoPane = new TFileInfoPane(TRect(1, 16, 48, 18));
    insert(infoPane);

    selectNext(false);  // from the last button round to the name line
    if (!(aOptions & fdNoLoadDir)) readDirectory();
}

void TFileDialog::readDirectory() {
    std::vector<TSearchRec> entries;
    // A directory that cannot be read shows what was read of it.
    (void)readFileEntries(system_, directory, wildCard, entries);
    fileList->newList(std::move(entries));
}

std::string TFileDialog::nameText() const { return trimBlanks(fileName->realText()); }

void TFileDialog::getFileName(std::string& s) const {
    s = resolvedPath(nameText());
    if (system_.exists(s)) return;
    // A bare name gets the wildcard's extension, as long as that is a plain
    // one and no file of the bare name exists.
    const std::string defaultExt = sys::splitPath(wildCard).ext;
    if (sys::splitPath(s).ext.empty() && !defaultExt.empty() && !hasWildcard(defaultExt))
        s = sys::resolvePathAnyCase(system_, s + defaultExt);
}

std::string TFileDialog::resolvedPath(const std::string& text) const {
    const std::string path = sys::normalizePath(text, directory);
    // Letter case never mattered for these files' names: a typed name that
    // does not exist as spelt stands for one that does in another case.
    return sys::resolvePathAnyCase(system_, path);
}

void TFileDialog::changeTo(const std::string& dir, const std::string& aWildCard) {
    std::vector<TSearchRec> entries;
    if (readFileEntries(system_, dir, aWildCard, entries) != sys::ioOk) {
        refuse(wrongDirectoryText);
        return;
    }
    directory = dir;
    wildCard = aWildCard;
    // The list takes the focus first, so the name line follows its entries.
    fileList->select();
    fileList->newList(std::move(entries));
    infoPane->drawView();
}

bool TFileDialog::acceptName() {
    const std::string text = nameText();
    if (text.empty() || text.find('\0') != std::string::npos) {
        refuse(invalidFileText);
        return false;
    }
    const bool endsInSlash = text.back() == '/';
    const std::string path = resolvedPath(text);
    const std::string namePart = endsInSlash ? std::string() : sys::fileNameOf(text);
    if (hasWildcard(namePart)) {
        changeTo(sys::directoryOf(path), namePart);
        return false;
    }
    if (system_.isDirectory(path)) {
        changeTo(path, wildCard);
        return false;
    }
    if (endsInSlash) {
        // "name/" for something that is there but no directory cannot be a
        // file name; for something missing the directory is wrong.
        refuse(system_.exists(path) ? invalidFileText : wrongDirectoryText);
        return false;
    }
    if (!system_.isDirectory(sys::directoryOf(path))) {
        refuse(wrongDirectoryText);
        return false;
    }
    return true;
}

void TFileDialog::refuse(const char* text) {
    if (TProgram* p = program()) MessageBox(*p, text, mfError | mfOKButton);
}

bool TFileDialog::valid(std::uint16_t command) {
    if (!TDialog::valid(command)) return false;
    if (command == cmValid || command == cmCancel || command == cmReleasedFocus || command == cmClose) return true;
    return acceptName();
}

void TFileDialog::handleEvent(TEvent& event) {
    TDialog::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
            case cmFileOpen:
            case cmFileReplace:
            case cmFileClear:
                if (state & sfModal) {
                    endModal(event.message.command);
                    clearEvent(event);
                }
                break;
            default: break;
        }
    } else if (event.what == evBroadcast && event.message.command == cmFileDoubleClicked) {
        // As if the default button had been pressed: a file ends the dialog,
        // a directory is entered.
        event.what = evCommand;
        event.message.command = defaultCommand_;
        event.message.infoPtr = nullptr;
        putEvent(event);
        clearEvent(event);
    }
}
