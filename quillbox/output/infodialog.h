// TInfoDialog: "INFO", the program information. A box with the program's
// name and version, then free memory, the open form file with its number of
// forms, its filesystem and the free space there, as they were when the
// dialog was built. While it is open and the terminal's colours may be
// changed, text colour 3 pulses in red; closing it restores the colours.
#pragma once

#include "platform/terminal/terminal.h"
#include "platform/ui/views/dialog.h"
#include "quillbox/output/infovalues.h"

struct ColourPulse;
struct FormState;
struct QuillboxState;

class TInfoDialog : public TDialog {
public:
    // `pulse` outlives the dialog; the colours come back from the state's
    // saved registers.
    TInfoDialog(const InfoValues& values, QuillboxState& state, ColourPulse& pulse);
    ~TInfoDialog() override;  // restores the colours and the program's input wait

    void draw() override;  // the dialog, then the name box
    // The inherited handling, then one pulse step for every event that
    // reaches the dialog, the empty events of idle times included.
    void handleEvent(TEvent& event) override;

private:
    void pulseStep();

    QuillboxState& state_;
    ColourPulse& pulse_;
    term::Terminal* terminal_ = nullptr;  // of the running program; null without one
    int savedPollTimeoutMs_ = 0;
    bool pulsed_ = false;  // a step changed the palette or the input wait
};

// cmInfo: builds the dialog from the values of this moment, runs it on the
// desktop and disposes of it.
void RunInfoDialog(FormState& state);
