// Opening an existing form file: the file dialog, then the checks that
// must pass before the chosen file replaces the open one.
#pragma once

#include <optional>
#include <string>

struct FormState;

// The framework's file dialog for `wildCard`: title "Datei laden", input
// label "~N~ame", only the open button, history list 100, help context
// 3001. The full path of the chosen file, or nullopt when cancelled.
std::optional<std::string> RunFormFileDialog(const std::string& wildCard);

// The open-file operation. Asks for a file with the dialog above, then,
// each failure with its message
// and leaving the open form file as it was:
//   - the write test: "qbtst.$$$" is created in the file's directory, closed
//     and erased (a failure of any of the three: ShowIOError with its code);
//   - the extension must be ".DAT" in any case ("Keine Quillbox-Datei!");
//   - the file must open for reading and writing (ShowIOError: 5 for a
//     read-only file);
//   - its size must be a multiple of 2167 (a beep and "Keine Quillbox-Datei!").
// Then the open form file is closed and the handle of the chosen one takes
// its place (position 0). Finally the command state for an open or no open file.
// Returns whether it opened a form file (the application's OpenResult).
bool OpenFormFile(FormState& state, const std::string& wildCard);
