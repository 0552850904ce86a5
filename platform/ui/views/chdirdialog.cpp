/*
 * Lets the user browse to a directory or type its name, and changes the process's directory only
 * when cmOK is validated. Listings go through showDirectory, which fills the tree and the name
 * line together. The tree works in UTF-8 paths while the line holds code page 437 text, so text is
 * converted on its way in and out. On cmOK, valid() resolves the line against the listed directory
 * and asks the system to change to it.
 */
#include "platform/ui/views/chdirdialog.h"

#include "platform/system/path.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/text/cp437.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/dirlistbox.h"
#include "platform/ui/views/history.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/label.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/scrollbar.h"

TChDirDialog::TChDirDialog(sys::System& system, std::uint16_t aOptions, std::uint8_t histId)
    : TDialog(TRect(16, 2, 64, 20), "Verzeichniswechsel"), system_(system) {
    options |= ofCentered;

    dirInput = new TInputLine(TRect(3, 3, 30, 4), kNameLength);
    insert(dirInput);
    insert(new TLabel(TRect(2, 2, 20, 3), "Verzeichnis~n~ame", dirInput));
    insert(new THistory(TRect(30, 3, 33, 4), dirInput, histId));

    auto* bar = new TScrollBar(TRect(32, 6, 33, 16));
    insert(bar);
    dirList = new TDirListBox(TRect(3, 6, 32, 16), bar, system_);
    insert(dirList);
    insert(new TLabel(TRect(2, 5, 20, 6), "Verzeichnis~b~aum", dirList));

    okButton = new TButton(TRect(35, 6, 46, 8), "~O~K", cmOK, bfDefault);
    insert(okButton);
    chDirButton = new TButton(TRect(35, 9, 46, 11), "~C~hdir", cmChangeDir, bfNormal);
    insert(chDirButton);
    insert(new TButton(TRect(35, 12, 46, 14), "~Z~urück"_cp437, cmRevert, bfNormal));
    if (aOptions & cdHelpButton) insert(new TButton(TRect(35, 15, 46, 17), "Help", cmHelp, bfNormal));

    // Recorded even with cdNoLoadDir, so that cmRevert has a directory to return to.
    startDir_ = currentDirectory();
    // setUpDialog writes to both dirList and dirInput, so it can run only after they have been
    // created.
    if (!(aOptions & cdNoLoadDir)) setUpDialog();
    selectNext(false);
}

std::string TChDirDialog::currentDirectory() const {
    std::string dir = "/";
    if (system_.currentDirectory(dir) != sys::ioOk) dir = "/";
    return dir;
}

void TChDirDialog::setUpDialog() { showDirectory(currentDirectory()); }

void TChDirDialog::showDirectory(const std::string& dir) {
    dirList->newDirectory(dir);
    // Cut after the conversion, when each character is one byte, so that no UTF-8 sequence is
    // split.
    std::string text = term::utf8ToCp437(dir);
    if (text.size() > static_cast<std::size_t>(kNameLength)) text.resize(static_cast<std::size_t>(kNameLength));
    dirInput->data = text;
    dirInput->selectAll(false);
    dirInput->drawView();
}

std::string TChDirDialog::directoryText() const { return term::cp437ToUtf8(dirInput->data); }

void TChDirDialog::handleEvent(TEvent& event) {
    // The base class goes first; an event it has cleared matches neither branch below.
    TDialog::handleEvent(event);
    if (event.what == evCommand) {
        switch (event.message.command) {
            // pathOf returns a copy, which matters because newDirectory clears the entries the
            // path came from.
            case cmChangeDir: showDirectory(dirList->pathOf(dirList->focused)); break;
            // Only the listing goes back; the process's directory is not changed here.
            case cmRevert: showDirectory(startDir_); break;
            default: return;
        }
        clearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmListItemSelected &&
               event.message.infoPtr == dirList) {
        showDirectory(dirList->pathOf(dirList->focused));
        clearEvent(event);
    }
}

bool TChDirDialog::valid(std::uint16_t command) {
    if (command != cmOK) return TDialog::valid(command);
    std::string text = directoryText();
    while (text.size() > 1 && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
    // A line of three blanks is cut to one by the first loop and to none by the second, then
    // counts as ".", the listed directory. With cdNoLoadDir nothing may be listed yet, hence the
    // fallback.
    const std::string path = sys::normalizePath(text.empty() ? std::string(".") : text,
                                                dirList->dir.empty() ? currentDirectory() : dirList->dir);
    if (system_.changeDirectory(path) != sys::ioOk) {
        if (TProgram* p = program()) MessageBox(*p, invalidDirText, mfError | mfOKButton);
        dirInput->select();
        return false;
    }
    // The line now holds the resolved path, so directoryText() gives an absolute one even if a
    // relative name was typed.
    dirInput->data = term::utf8ToCp437(path);
    return TDialog::valid(command);
}
