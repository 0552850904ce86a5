// TIrqEntryDialog ("Eingabe"): edits one line of the IRQ/address list as
// five input lines: description, IRQ, DMA, I/O address, base address.
#pragma once

#include "platform/ui/views/dialog.h"

struct IrqEntryRecord;

class TIrqEntryDialog : public TDialog {
public:
    // Loaded from `entry`, the focus on the description. "~O~K" reads the
    // lines back into `entry` and sets `changed`, whether or not anything
    // was edited; "~A~bbruch" leaves both alone.
    TIrqEntryDialog(IrqEntryRecord& entry, bool& changed);

    // Every event is handled here: after the dialog's own handling it is
    // cleared.
    void handleEvent(TEvent& event) override;

private:
    IrqEntryRecord& entry_;
    bool& changed_;
};
