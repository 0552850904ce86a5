/*
 * Runs the search dialog and later shows the form it loaded, with SearchLoadRequest carrying the
 * outcome between the two.
 */
#include "quillbox/output/searchcommand.h"

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/program.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/output/searchdialog.h"

void RunSearchDialog(FormState& state) {
    // The dialog only sets this, so an old request would survive a cancel.
    state.SearchLoadRequest = false;
    state.Program->executeDialog(new TSearchDialog(state));
}

void ShowSearchResult(FormState& state) {
    if (state.FormWindowShown()) DisposeFormWindows(state);
    state.SearchLoadRequest = false;
    state.FormStored = true;
    ShowFormWindows(state);
    QueueFormRefresh(state);
}
