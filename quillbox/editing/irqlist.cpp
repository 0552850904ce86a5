/*
 * Shows the working form's IRQ table as a sorted collection in a list box and edits that
 * collection, not the table. Changing a line splits it into a record, runs the entry dialog on it
 * and puts the rebuilt line back. Only saveList copies the lines to the table, on cmOK or when the
 * question on cancelling is answered with yes. IrqListChanged, set by the entry dialog, decides
 * whether that question is asked.
 */
#include "quillbox/editing/irqlist.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/data/stringcollection.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/listbox.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/scrollbar.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/commands.h"
#include "quillbox/editing/irqentry.h"
#include "quillbox/forms/appstate.h"

namespace {

// The list's items: a sorted collection that keeps equal lines (the blank
// ones), room for exactly the 14 lines.
TStringCollection* newIrqLines(const IrqTable& table) {
    auto* lines = new TStringCollection(static_cast<int>(kIrqLineCount), 0);
    // Must be set before the first insert: without it a second equal line would be dropped and the
    // list would hold fewer lines than the table.
    lines->duplicates = true;
    for (const IrqLine& line : table) lines->insert(line.get());
    return lines;
}

}  // namespace

TIrqListDialog::TIrqListDialog(FormState& formState)
    : TDialog(TRect(0, 0, 53, 20), "IRQ/Adressen - Liste"), state_(formState) {
    options |= ofCentered;
    helpCtx = hcIrqList;
    insert(new TStaticText(TRect(2, 1, 49, 2), "Bezeichnung               IRQ   DMA  I/O  Base "));
    auto* scrollBar = new TScrollBar(TRect(49, 2, 50, 16));
    insert(scrollBar);
    ListBox = new TListBox(TRect(2, 2, 49, 16), 1, scrollBar);
    insert(ListBox);
    insert(new TButton(TRect(3, 17, 15, 19), "Ä~n~dern"_cp437, cmChangeEntry, bfDefault | bfGrabFocus));
    insert(new TButton(TRect(18, 17, 33, 19), "~S~peichern", cmOK, bfGrabFocus));
    insert(new TButton(TRect(36, 17, 49, 19), "~A~bbruch", cmCancel, bfNormal));
    ListBox->newList(newIrqLines(state_.WorkingForm.IrqTable));
    selectNext(false);
}

TIrqListDialog::~TIrqListDialog() {
    // The list box leaves its collection to its creator.
    ListBox->newList(nullptr);
}

void TIrqListDialog::handleEvent(TEvent& event) {
    if (event.what == evCommand) {
        switch (event.message.command) {
            // These run before the base class handles the command, because cmOK and cmCancel end
            // the modal dialog there and the list box must still hold its lines.
            case cmChangeEntry: changeEntry(); break;
            case cmOK: saveList(); break;
            case cmCancel: cancelList(); break;
            default: break;
        }
    }
    TDialog::handleEvent(event);
    clearEvent(event);
}

void TIrqListDialog::changeEntry() {
    TListBoxRec rec;
    ListBox->getData(&rec);
    // Guards at() and atPut() below against a missing list, and against a selection with no line
    // behind it, as in an empty list where 0 >= 0.
    if (!rec.items || rec.selection >= rec.items->count()) return;

    IrqEntry = SplitIrqLine(rec.items->at(rec.selection));
    // The entry dialog writes through these two references. After a cancel IrqEntry still holds
    // the split line and IrqListChanged keeps its value, so an earlier confirmed edit is not
    // forgotten.
    program()->executeDialog(new TIrqEntryDialog(IrqEntry, IrqListChanged));

    // Rebuilt whatever the entry dialog's answer; the edited line keeps its
    // place until the list is built again.
    rec.items->atPut(rec.selection, BuildIrqLine(IrqEntry));
    // The line was exchanged inside the collection, so the box has to be told to redraw it.
    ListBox->drawView();
}

void TIrqListDialog::saveList() {
    TListBoxRec rec;
    ListBox->getData(&rec);
    // Set even when no line was edited, since storing the sorted order can by itself rearrange the
    // table.
    state_.FormChanged = true;
    if (rec.items) {
        IrqTable& table = state_.WorkingForm.IrqTable;
        // Bounded by both sizes: with fewer items than table lines, the remaining table lines keep
        // their old text.
        for (int i = 0; i < rec.items->count() && i < static_cast<int>(table.size()); ++i)
            table[static_cast<std::size_t>(i)].set(rec.items->at(i));
    }
    IrqListChanged = false;
}

void TIrqListDialog::cancelList() {
    // The \x03 at the start of a line centres it. Any answer but yes drops the edits.
    if (IrqListChanged && MessageBox(*state_.Program,
                                     "\x03"
                                     "Die Liste wurde geändert.\r\x03"
                                     "Soll sie gesichert werden?"_cp437,
                                     mfConfirmation | mfYesButton | mfNoButton) == cmYes)
        saveList();
    // Comes after saveList, which still reads the lines from the box.
    ListBox->newList(nullptr);
    IrqListChanged = false;
}

void RunIrqListDialog(FormState& state) { state.Program->executeDialog(new TIrqListDialog(state)); }
