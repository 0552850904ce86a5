// TFormApp's dispatch: every command that is still an evCommand after the
// framework's handling is led to the function that carries it out.
#include <algorithm>

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/menubox.h"
#include "platform/ui/views/msgbox.h"
#include "quillbox/common/beep.h"
#include "quillbox/common/commands.h"
#include "quillbox/editing/copyform.h"
#include "quillbox/editing/defaultlist.h"
#include "quillbox/editing/deleteform.h"
#include "quillbox/editing/formcommands.h"
#include "quillbox/editing/irqlist.h"
#include "quillbox/editing/notewindow.h"
#include "quillbox/forms/changenotice.h"
#include "quillbox/forms/newfile.h"
#include "quillbox/forms/savechanges.h"
#include "quillbox/forms/writeform.h"
#include "quillbox/output/historydialog.h"
#include "quillbox/output/infodialog.h"
#include "quillbox/output/loadform.h"
#include "quillbox/output/searchcommand.h"
#include "quillbox/shell/app.h"
#include "quillbox/shell/localmenu.h"
#include "quillbox/shell/menus.h"
#include "quillbox/store/notesmove.h"

void TFormApp::dispatch(TEvent& event) {
    switch (event.message.command) {
        // What reads forms first notices a change another program made.
        case cmPrevForm:
        case cmNextForm:
        case cmInfo:
        case cmLoadForm:
        case cmSearch:
        case cmCopyForm:
        case cmHistory: NoticeFormFileChange(state); break;
        default: break;
    }
    switch (event.message.command) {
        case cmSaveForm: saveFormCommand(); break;
        case cmPrevForm: prevFormCommand(event); break;
        case cmNextForm: nextFormCommand(event); break;
        case cmOpenFile: openFileCommand(event); break;
        case cmNewFile: newFileCommand(); break;
        case cmNewForm: newFormCommand(event); break;
        case cmInfo: infoCommand(); break;
        case cmLoadForm: loadFormCommand(); break;
        case cmSearch: searchCommand(event); break;
        case cmIrqList: irqListCommand(); break;
        case cmCopyForm: copyFormCommand(); break;
        case cmDeleteForm: deleteFormCommand(); break;
        case cmHistory: HistoryCommand(state); break;
        case cmDefaultList: defaultListCommand(); break;
        case cmNotes: notesCommand(); break;
        case cmLocalMenu: localMenuCommand(event); break;
        default: return;
    }
    clearEvent(event);
}

void TFormApp::saveFormCommand() { WriteCurrentFormUntilSettled(state); }

// The form file store: stepping through the forms, opening and creating
// form files, starting a new form.
void TFormApp::prevFormCommand(TEvent& event) { PrevFormCommand(state, event); }
void TFormApp::nextFormCommand(TEvent& event) { NextFormCommand(state, event); }
void TFormApp::openFileCommand(TEvent& event) { OpenResult = OpenFileCommand(state, event); }
void TFormApp::newFileCommand() {
    OpenResult = NewFormFile(state);
    // Notes DOS left beside the program under the new file's name are
    // another form file's. Should the empty notes file that keeps them there
    // not be made, they are moved to this one when it is next opened, and
    // the user is told so then.
    if (OpenResult && state.FormFileOpen) (void)ClaimNotesOfNewFormFile(system(), state);
}
void TFormApp::newFormCommand(TEvent& event) { NewFormCommand(state, event); }

void TFormApp::infoCommand() { RunInfoDialog(state); }

void TFormApp::loadFormCommand() {
    if (!state.FormFileOpen) {
        // Without a form file the file dialog comes first.
        putCommand(cmOpenFile);
        return;
    }
    LoadFormCommand(state);
}

void TFormApp::searchCommand(TEvent& event) {
    if (FormRecordCount(state) < 1) {
        MessageBox(*this,
                   "\x03"
                   "Die Datei ist leer!\r\x03"
                   "Eine Suche ist nicht erforderlich.",
                   mfInformation | mfOKButton);
        return;
    }
    const std::int32_t startPosition = state.FormPosition;
    if (state.FormWindowShown() && state.FormChanged && AskSaveChanges(state, event) != SaveChangesAnswer::GoOn) return;
    runSearchDialog();
    if (state.SearchLoadRequest)
        showSearchResult();
    else
        state.FormPosition = startPosition;
}

void TFormApp::runSearchDialog() { RunSearchDialog(state); }
void TFormApp::showSearchResult() { ShowSearchResult(state); }

void TFormApp::irqListCommand() { RunIrqListDialog(state); }

void TFormApp::copyFormCommand() { CopyFormCommand(state); }
void TFormApp::deleteFormCommand() { DeleteFormCommand(state); }

void TFormApp::defaultListCommand() {
    if (!state.FormWindowShown()) return;
    if (currentContext_ < hcFirstDefaultList) {
        Beep(*this);
        MessageBox(*this,
                   "Für diese Eingabezeile existiert keine Vorgabenliste und es kann auch keine angelegt werden."_cp437,
                   mfInformation | mfOKButton);
        return;
    }
    RunDefaultList(state, currentContext_);
}

void TFormApp::notesCommand() {
    if (state.FormWindowShown()) RunNoteWindow(state);
}

void TFormApp::localMenuCommand(const TEvent& event) {
    const TPoint mouse = makeLocal(event.mouse.where);
    TMenu* menu = NewLocalMenu();
    auto* box = new TMenuBox(TRect(0, 0, 80, 24), menu, nullptr);
    const TPoint at = LocalMenuPosition(mouse, box->size);
    box->moveTo(at.x, at.y);
    const std::uint16_t chosen = executeView(box);
    delete menu;
    if (std::find(kLocalMenuCommands.begin(), kLocalMenuCommands.end(), chosen) != kLocalMenuCommands.end()) {
        putCommand(chosen);
    }
}
