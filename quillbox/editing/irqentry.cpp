/*
 * Edits one record in place by passing it as a block through the dialog's input lines: the
 * constructor loads it, and OK copies the lines back and raises the caller's flag. Both are held
 * by reference, so they must outlive the dialog.
 */
#include "quillbox/editing/irqentry.h"

#include "platform/ui/views/button.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/commands.h"
#include "quillbox/store/irqline.h"

TIrqEntryDialog::TIrqEntryDialog(IrqEntryRecord& entry, bool& changed)
    : TDialog(TRect(0, 0, 30, 12), "Eingabe"), entry_(entry), changed_(changed) {
    options |= ofCentered;
    helpCtx = hcIrqEntry;
    // The maximum lengths are the widths of the line's columns.
    insert(new TStaticText(TRect(2, 1, 28, 2), "Bezeichnung"));
    insert(new TInputLine(TRect(2, 2, 28, 3), 24));
    insert(new TStaticText(TRect(2, 4, 11, 5), "    IRQ"));
    insert(new TInputLine(TRect(12, 4, 16, 5), 2));
    insert(new TStaticText(TRect(2, 5, 11, 6), "    DMA"));
    insert(new TInputLine(TRect(12, 5, 16, 6), 2));
    insert(new TStaticText(TRect(2, 6, 11, 7), "    I/O"));
    insert(new TInputLine(TRect(12, 6, 17, 7), 3));
    insert(new TStaticText(TRect(2, 7, 11, 8), "   Base"));
    insert(new TInputLine(TRect(12, 7, 18, 8), 4));
    insert(new TButton(TRect(2, 9, 12, 11), "~O~K", cmOK, bfGrabFocus));
    insert(new TButton(TRect(16, 9, 27, 11), "~A~bbruch", cmCancel, bfNormal));
    // The record passes through the input lines in the order they were inserted, so that order
    // must match the order of its fields.
    setData(&entry_);
    selectNext(false);
}

void TIrqEntryDialog::handleEvent(TEvent& event) {
    // Done before the base class sees cmOK, which ends the modal dialog and uses up the event. On
    // any other command the record keeps its old values.
    if (event.what == evCommand && event.message.command == cmOK) {
        getData(&entry_);
        changed_ = true;
    }
    TDialog::handleEvent(event);
    clearEvent(event);
}
