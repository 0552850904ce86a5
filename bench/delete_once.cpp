// Deletes one form from a form file as a user does it on the screen, and
// ends: the whole program runs on the real system and a terminal without a
// screen that is fed the keys a user types. The file is opened as "Öffnen"
// leaves it; then "Lösch~e~n..." of the Formular menu (Alt+F, E), the
// form's number, Enter, "~J~a" to the question, and Alt+X once the dialog
// has closed. So the checks before the dialog (free space, the trial
// temporary file), the dialog's preview, the busy window with its looks at
// the keyboard between the copy's steps, the notes step and the rewrite
// (temporary file, pushed to the medium, renamed over the old one, the
// directory pushed) are the user's. For bench/delete_vs_cp.sh to time like
// `cp` and `sync`.
//
// Usage: delete_once FILE NUMBER
// Exits 1 unless the file then holds one form fewer and, at NUMBER, the
// form that followed it.
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "platform/system/posix_system.h"
#include "platform/terminal/headless/headless_terminal.h"
#include "platform/terminal/keycodes.h"
#include "platform/ui/views/desktop.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/editing/deleteform.h"
#include "quillbox/shell/app.h"
#include "quillbox/store/formfile.h"

namespace {

// Forms in the file; -1 if it cannot be read.
std::int64_t FormsIn(sys::System& system, const std::string& path) {
    std::unique_ptr<sys::File> file;
    std::int64_t bytes = 0;
    if (system.open(path, sys::OpenMode::Read, file) != sys::ioOk || file->size(bytes) != sys::ioOk) return -1;
    return bytes / static_cast<std::int64_t>(kFormRecordSize);
}

// Form `number` (from 1) of the file as it is on disk; empty if unreadable.
std::string StoredForm(sys::System& system, const std::string& path, std::int32_t number) {
    std::unique_ptr<sys::File> file;
    if (system.open(path, sys::OpenMode::Read, file) != sys::ioOk) return {};
    std::string bytes(kFormRecordSize, '\0');
    std::size_t got = 0;
    const auto offset = static_cast<std::int64_t>(number - 1) * static_cast<std::int64_t>(kFormRecordSize);
    if (file->readAt(offset, bytes.data(), bytes.size(), got) != sys::ioOk || got != bytes.size()) return {};
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE NUMBER\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    const std::int32_t number = std::atoi(argv[2]);
    sys::PosixSystem system;
    const std::int64_t forms = FormsIn(system, path);
    const std::string following = StoredForm(system, path, number + 1);
    if (number < 1 || number >= forms || following.empty()) {
        std::fprintf(stderr, "%s: no form %d with one after it\n", path.c_str(), number);
        return 2;
    }

    term::HeadlessTerminal terminal;
    TFormApp* app = nullptr;
    terminal.addStep([&] {
        if (OpenFormFileAt(app->state, path) != sys::ioOk) return;  // nothing pushed: the program ends
        ApplyCommandState(*app, OpenFileCommandState(true));
        terminal.pushKey(term::kbAltF);
    });
    terminal.addStep([&] { terminal.pushText("e"); });
    terminal.addStep([&] { terminal.pushText(std::to_string(number)); });
    terminal.addStep([&] { terminal.pushKey(term::kbEnter); });
    terminal.addStep([&] { terminal.pushKey(term::kbAltJ); });
    // The deletion looks at the keyboard between its steps, and each look
    // runs a step: this one waits (pushes nothing) until the dialog is gone.
    std::function<void()> quitWhenDone = [&] {
        if (dynamic_cast<TDeleteDialog*>(app->deskTop->current) != nullptr) {
            terminal.addStep(quitWhenDone);
            return;
        }
        terminal.pushKey(term::kbAltX);
    };
    terminal.addStep(quitWhenDone);
    RunQuillbox(terminal, system, {"quillbox"}, [&](TFormApp& running) { app = &running; });

    const bool deleted = FormsIn(system, path) == forms - 1 && StoredForm(system, path, number) == following;
    if (!deleted) std::fprintf(stderr, "%s: form %d was not deleted\n", path.c_str(), number);
    return deleted ? 0 : 1;
}
