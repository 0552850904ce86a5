// Opening an existing form file: the file dialog, then the checks that
// must pass before the chosen file replaces the open one.
#pragma once

#include <optional>
#include <string>

struct FormState;
class TProgram;

// The framework's file dialog for `wildCard`: title "Datei laden", input
// label "~N~ame", only the open button, history list 100, help context
// 3001. The full path of the chosen file, or nullopt when cancelled.
std::optional<std::string> RunFormFileDialog(TProgram& program, const std::string& wildCard);

// The open-file operation. Asks for a file with the dialog above, then,
// each failure with its message
// and leaving the open form file as it was:
//   - the write test: a temporary file is created beside the file (where a
//     link to it leads) the safe way, closed and erased (a failure of any
//     of the three: ShowIOError with its code);
//   - the extension must be ".DAT" in any case ("Keine Quillbox-Datei!");
//   - the file must open for reading and writing (ShowIOError: 5 for a
//     read-only file);
//   - its size must be a multiple of 2167 (a beep and "Keine Quillbox-Datei!").
// Then the open form file is closed and the handle of the chosen one takes
// its place (position 0); when another instance has it open as well, an
// information box says so once. Finally the command state for an open or
// no open file.
// Returns whether it opened a form file (the application's OpenResult).
bool OpenFormFile(FormState& state, const std::string& wildCard);
