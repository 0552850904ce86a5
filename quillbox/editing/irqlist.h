// TIrqListDialog ("IRQ/Adressen - Liste"): the 14 lines of the working
// form's IRQ/address list, sorted, one at a time edited in the entry
// dialog. The list writes straight into the working form's IrqTable; the
// file gets it with the next save of the form.
#pragma once

#include "platform/ui/views/dialog.h"
#include "quillbox/store/irqline.h"

class TListBox;
struct FormState;

class TIrqListDialog : public TDialog {
public:
    // The working form's lines, sorted (lines of blanks first), the focus
    // on the list.
    explicit TIrqListDialog(FormState& state);
    ~TIrqListDialog() override;  // frees the list's lines

    // "Ä~n~dern" (cmChangeEntry, also Enter in the list) edits the focused
    // line in place; "~S~peichern" (cmOK) stores the 14 lines in the order
    // shown and marks the form changed; cmCancel asks first when an entry
    // was confirmed. Every event is cleared after the dialog's handling.
    void handleEvent(TEvent& event) override;

    TListBox* ListBox = nullptr;  // owned as a subview; its list holds the 14 lines shown
    // The entry dialog's record for the line being edited, split from it
    // before each edit.
    IrqEntryRecord IrqEntry{};
    // An entry dialog was confirmed since the list was built or saved.
    bool IrqListChanged = false;

private:
    void changeEntry();
    void saveList();
    void cancelList();

    FormState& state_;
};

// The cmIrqList command: the list dialog, run by the program's executeDialog.
void RunIrqListDialog(FormState& state);
