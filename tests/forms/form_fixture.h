// The program run on the headless terminal and the fake system (ShellTest),
// with form files to work on: files of numbered forms, opening one through
// the real file dialog, and a form shown as loading leaves it.
#pragma once

#include <string>
#include <vector>

#include "tests/shell/shell_fixture.h"
#include "tests/store/form_files.h"

namespace form_test {

class FormTest : public shell_test::ShellTest {
protected:
    // Puts a file of `count` forms named "Form 1", "Form 2", ... at `path`.
    void putNumberedForms(const std::string& path, int count);
    // Two steps: F3, then `path` typed into the file dialog's name line and
    // Enter. `look` runs before F3.
    void openFile(
        const std::string& path, std::function<void()> look = [] {});
    // In a step: opens `path` as the form file and shows form `number` of it
    // in the form window, as loading that form leaves the program.
    void showForm(const std::string& path, int number);

    // Whether `text` stands between the menu bar and the status line (the
    // status line names commands that dialogs carry in their titles).
    bool showsOnDesktop(const std::string& text) const {
        const shell_test::ScreenPos p = find(text);
        return p.found() && p.y >= 1 && p.y <= 23;
    }
    std::string fileBytes(const std::string& path) const { return system.fileBytes(path).value_or("<missing>"); }
    // The screen row of the form window's bottom frame line.
    static constexpr int kBottomFrameRow = 23;
};

}  // namespace form_test
