// Test support for the file dialog and the history lists: a program on the
// headless terminal over a fake filesystem, and a script of keys, text,
// clicks and looks at the screen that runs while a dialog is modal.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/terminal/headless/headless_terminal.h"
#include "platform/terminal/keycodes.h"
#include "platform/ui/views/application.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/filedialog.h"
#include "platform/ui/views/filelist.h"

namespace filedialog_test {

class DialogScript : public ::testing::Test {
protected:
    DialogScript() {
        app = std::make_unique<TApplication>(terminal, system);
        app->init();
    }

    // Script steps, played while run() executes a dialog.
    void key(std::uint16_t keyCode, std::uint8_t shift = 0) {
        terminal.addStep([this, keyCode, shift] { terminal.pushKey(keyCode, shift); });
    }
    void type(std::string utf8) {
        terminal.addStep([this, utf8] { terminal.pushText(utf8); });
    }
    void click(TPoint at, bool doubleClick = false) {
        using Kind = term::InputEvent::Kind;
        terminal.addStep([this, at, doubleClick] {
            terminal.pushMouse(Kind::MouseDown, at.x, at.y, term::mbLeftButton, doubleClick);
            terminal.pushMouse(Kind::MouseUp, at.x, at.y, term::mbLeftButton);
        });
    }
    void check(std::function<void()> look) { terminal.addStep(std::move(look)); }
    // Empties the focused input line (Ctrl+Y), types the text, presses Enter.
    void enterName(std::string utf8) {
        key(term::kbCtrlY);
        type(std::move(utf8));
        key(term::kbEnter);
    }

    // Runs the dialog modally on the desktop until it ends or the script is
    // used up (then it ends as cancelled).
    std::uint16_t run(TDialog* d) { return app->deskTop->execView(d); }

    // The screen as the last flush left it: code page 437 bytes.
    std::string screenText(int x, int y, int width) const {
        std::string s;
        for (int i = 0; i < width; ++i) s += static_cast<char>(terminal.cellAt(x + i, y).ch);
        return s;
    }
    std::string viewRow(const TView* view, int y) const {
        const TPoint p = view->makeGlobal({0, y});
        return screenText(p.x, p.y, view->size.x);
    }
    // Whether any row of the screen holds the text.
    bool screenShows(std::string_view cp437) const {
        for (int y = 0; y < terminal.rows(); ++y)
            if (screenText(0, y, terminal.columns()).find(cp437) != std::string::npos) return true;
        return false;
    }

    term::HeadlessTerminal terminal;
    sys::FakeSystem system;
    std::unique_ptr<TApplication> app;
};

// The tree most tests walk: mixed-case names, a hidden file, a text file,
// directories (one whose name matches the wildcard) and a nested one; the
// current directory is /daten.
class FileDialogTest : public DialogScript {
protected:
    FileDialogTest() {
        system.putFile("/daten/Kunden.DAT", std::string(4334, 'k'));
        system.putFile("/daten/alt.dat", "a");
        system.putFile("/daten/Zeta.Dat", "zz");
        system.putFile("/daten/notiz.txt", "n");
        system.putFile("/daten/.versteckt.dat", "v");
        system.putDirectory("/daten/bilder");
        system.putDirectory("/daten/ordner.dat");
        system.putFile("/daten/Archiv/alt1995.dat", "x");
        system.putFile("/daten/Archiv/liste.txt", "x");
        system.putDirectory("/daten/Archiv/Tief");
        system.putFile("/andere/b.dat", "b");
        EXPECT_EQ(system.changeDirectory("/daten"), sys::ioOk);
    }
    ~FileDialogTest() override { delete dialog; }

    TFileDialog* open(const std::string& wildCard = "*.dat", std::uint16_t options = fdOpenButton) {
        dialog = new TFileDialog(system, wildCard, "Datei laden", "~N~ame", options, 100);
        dialog->helpCtx = 3001;
        app->deskTop->insert(dialog);  // placed, so tests can point at its views
        return dialog;
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (const TSearchRec& e : dialog->fileList->entries()) names.push_back(e.shown);
        return names;
    }
    std::string chosen() const {
        std::string s;
        dialog->getFileName(s);
        return s;
    }
    // The screen cell of list entry `item` (two columns of 8 rows, 16 cells each).
    TPoint entryCell(int item) const {
        const TFileList* list = dialog->fileList;
        const int row = (item - list->topItem) % list->size.y, column = (item - list->topItem) / list->size.y;
        return list->makeGlobal({column * (list->size.x / 2 + 1) + 2, row});
    }

    TFileDialog* dialog = nullptr;
};

}  // namespace filedialog_test
