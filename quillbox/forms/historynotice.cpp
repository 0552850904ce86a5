/*
 * Builds the German messages about the history file and shows those still pending after a write.
 * The message texts take the history's name from HistoryShownName, so it looks the same in each.
 * TellHistoryTrouble reads two fields of FormState, shows a box for each one that is set, and then
 * resets both.
 */
#include "quillbox/forms/historynotice.h"

#include "platform/system/path.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/text/shownname.h"
#include "platform/ui/views/msgbox.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/history/historyfile.h"
#include "quillbox/store/uppercase.h"

std::string HistoryShownName(const std::string& formFileName) {
    return UpperCase(shownFileName(hist::HistoryFileName(formFileName)));
}

std::string HistoryFaultText(const std::string& formFileName, sys::IoResult code) {
    return "Der Verlauf [" + HistoryShownName(formFileName) + "] konnte nicht geschrieben werden (Fehler " +
           std::to_string(static_cast<int>(code)) + "). Das Formular wurde gespeichert, fehlt aber im Verlauf."_cp437;
}

std::string HistoryRefusedDeleteText(const std::string& formFileName, sys::IoResult code) {
    return "Der Verlauf [" + HistoryShownName(formFileName) + "] konnte nicht geschrieben werden (Fehler " +
           std::to_string(static_cast<int>(code)) + "). Das Formular wurde nicht gelöscht."_cp437;
}

std::string HistoryKeptAsideText(const std::string& formFileName, const std::string& backupPath) {
    // Only the file name of the backup is shown, without its directory. Pieces with an umlaut need
    // _cp437 to reach the screen in its code page.
    return "Der Verlauf [" + HistoryShownName(formFileName) + "] war beschädigt und wurde als ["_cp437 +
           UpperCase(shownFileName(sys::fileNameOf(backupPath))) +
           "] aufbewahrt. Seine lesbaren Einträge stehen im neuen Verlauf."_cp437;
}

void TellHistoryTrouble(FormState& state) {
    // Without a program no box can be shown; returning before the reset keeps the notices pending.
    if (state.Program == nullptr) return;
    if (!state.HistoryKeptAside.empty())
        MessageBox(*state.Program, HistoryKeptAsideText(state.FormFileName, state.HistoryKeptAside),
                   mfWarning | mfOKButton);
    // Not an else branch: one write can leave both notices, and then two boxes follow each other.
    if (state.HistoryFault != sys::ioOk)
        MessageBox(*state.Program, HistoryFaultText(state.FormFileName, state.HistoryFault), mfWarning | mfOKButton);
    state.HistoryKeptAside.clear();
    state.HistoryFault = sys::ioOk;
}
