/*
 * Asks for a name, builds a path in the current directory and creates an empty form file there,
 * with a question first if that would overwrite one. The dialogs only collect an answer;
 * NewFormFile carries out the steps and changes FormState. It closes the open file once the name
 * is accepted, so the old path is remembered beforehand and opened again if the user declines to
 * overwrite. The result tells whether creation was attempted, not whether it succeeded.
 */
#include "quillbox/forms/newfile.h"

#include <memory>
#include <optional>

#include "platform/system/path.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/text/cp437.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/label.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/beep.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/common/errors.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formfileopen.h"

namespace {

constexpr int kNameLength = 8;
// Longer than the 8 characters the dialog accepts, so a typed name is tested in full.
constexpr std::size_t kBlankTestLength = 12;

// The typed name, or nullopt when the dialog was not ended with "ANLEGEN".
std::optional<std::string> askName(TProgram& program) {
    // The input line's record is a length byte followed by the characters: "ABC" arrives as 3,
    // 'A', 'B', 'C', with no terminator to rely on.
    unsigned char data[kNameLength + 1] = {};
    if (program.executeDialog(new TNewFileDialog, std::as_writable_bytes(std::span(data))) != cmOK) return std::nullopt;
    // The length is capped at 8, so the copy stays within the 9 bytes of the array.
    return std::string(reinterpret_cast<const char*>(data + 1), std::min<std::size_t>(data[0], kNameLength));
}

// Whether the file should be created: yes when it does not exist (or cannot
// be opened), otherwise after the overwrite question.
bool confirmCreate(TProgram& program, const std::string& path) {
    if (!FormFileWouldBeOverwritten(program.system(), path)) return true;
    Beep(program);
    return program.executeDialog(new TOverwriteDialog) == cmOK;
}

}  // namespace

bool HasBlank(std::string_view s) { return s.substr(0, kBlankTestLength).find(' ') != std::string_view::npos; }

std::string NewFormFileName(std::string_view typed) { return sys::splitPath(sys::fileNameOf(typed)).name + ".DAT"; }

TNewFileDialog::TNewFileDialog() : TDialog(TRect(0, 0, 28, 7), "Neue Datei") {
    options |= ofCentered;
    helpCtx = hcNewFile;
    insert(new TStaticText(TRect(18, 2, 22, 3), ".DAT"));
    auto* name = new TInputLine(TRect(8, 2, 18, 3), kNameLength);
    insert(name);
    insert(new TLabel(TRect(2, 2, 7, 3), "Name", name));
    insert(new TButton(TRect(2, 4, 13, 6), "ANLEGEN", cmOK, bfDefault | bfGrabFocus));
    insert(new TButton(TRect(14, 4, 25, 6), "Abbruch", cmCancel, bfNormal));
    // Comes after the last insert, as it chooses among the views already in the dialog.
    selectNext(false);
}

TOverwriteDialog::TOverwriteDialog() : TDialog(TRect(0, 0, 35, 8), "Achtung!") {
    options |= ofCentered;
    helpCtx = hcOverwriteFile;
    insert(new TStaticText(TRect(2, 2, 34, 4),
                           "\x03"
                           "Die Datei existiert bereits! Überschreiben?"_cp437));
    insert(new TButton(TRect(5, 5, 15, 7), "~J~a", cmOK, bfNormal));
    // "Nein" is the default, so pressing Enter without reading keeps the existing file.
    insert(new TButton(TRect(19, 5, 29, 7), "~N~ein", cmCancel, bfDefault));
}

bool NewFormFile(FormState& state) {
    TProgram& program = *state.Program;
    sys::System& system = program.system();
    bool openResult = false;
    // FormFileDir ends with '/', so joining the two gives the full path. An empty string means
    // there is no file to return to.
    const std::string previous = state.FormFileOpen ? state.FormFileDir + state.FormFileName : std::string();

    const std::optional<std::string> typed = askName(program);
    // Typed in code page 437; the name on disk is in the system's UTF-8.
    const std::string name = typed ? NewFormFileName(term::cp437ToUtf8(*typed)) : std::string();
    // Input without a name part passes the empty test but comes out as just ".DAT", hence the
    // third condition.
    if (typed && (typed->empty() || HasBlank(*typed) || name == ".DAT")) {
        Beep(program);
    } else if (typed) {
        CloseFormFile(state);
        std::string dir;
        if (system.currentDirectory(dir) != sys::ioOk) dir = "/";
        const std::string path = NewFormFilePath(system, dir, name);
        if (confirmCreate(program, path)) {
            openResult = true;  // after a failed creation the open-file dialog follows
            if (const sys::IoResult io = CreateFormFile(system, state, path); io != sys::ioOk) ShowIOError(program, io);
        }
    }

    // After a cancelled dialog or a rejected name the old file was not closed, so neither branch
    // runs and its handle stays in use.
    if (openResult) {
        program.putCommand(cmLoadForm);
    } else if (!previous.empty() && !state.FormFileOpen) {
        // Back to the file that was open; should that fail, no file is open.
        if (const sys::IoResult io = OpenFormFileAt(state, previous); io != sys::ioOk) ShowIOError(program, io);
    }
    // Every path ends here, cancelling included, so the commands match the final FormFileOpen.
    ApplyCommandState(*state.Program, OpenFileCommandState(state.FormFileOpen));
    return openResult;
}
