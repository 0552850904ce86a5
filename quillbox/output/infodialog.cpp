#include "quillbox/output/infodialog.h"

#include <string>

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/dac.h"
#include "quillbox/common/state.h"
#include "quillbox/common/version.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/output/infopulse.h"

namespace {

// Indexes into the dialog's palette: the box in the info-pane colour, the
// name in the list colour (both show text colour 3, which pulses).
constexpr std::uint8_t kBoxColour = 30, kNameColour = 26;

// The three rows of the double-sided box around the name, 31 characters each.
std::string BoxRow(char left, char fill, char right) {
    return std::string(4, ' ') + left + std::string(21, fill) + right + std::string(4, ' ');
}

// The DAC register that shows text colour 3.
constexpr int kPulsedRegister = EgaDefaultPalette[3];

}  // namespace

TInfoDialog::TInfoDialog(const InfoValues& values, QuillboxState& quillboxState, ColourPulse& pulse)
    : TDialog(TRect(0, 0, 45, 16), "INFO"), state_(quillboxState), pulse_(pulse) {
    options |= ofCentered;
    helpCtx = hcInfo;
    // Rows 1 and 2 of the text stay empty below the box.
    insert(new TStaticText(TRect(1, 5, 43, 12), "\r\r" + InfoValueLines(values)));
    insert(new TButton(TRect(5, 13, 15, 15), "Ok", cmCancel, bfNormal));
    if (TProgram* program = state_.Program) {
        terminal_ = &program->terminal();
        savedPollTimeoutMs_ = program->pollTimeoutMs;
    }
}

TInfoDialog::~TInfoDialog() {
    if (!pulsed_) return;
    if (terminal_) RestoreDacColours(*terminal_, state_.SavedDacColours);
    if (state_.Program) state_.Program->pollTimeoutMs = savedPollTimeoutMs_;
}

void TInfoDialog::draw() {
    TDialog::draw();
    writeStr(7, 1, BoxRow(term::cp437Char(U'╓'), term::cp437Char(U'─'), term::cp437Char(U'╖')), kBoxColour);
    writeStr(7, 2, BoxRow(term::cp437Char(U'║'), ' ', term::cp437Char(U'║')), kBoxColour);
    writeStr(7, 3, BoxRow(term::cp437Char(U'╙'), term::cp437Char(U'─'), term::cp437Char(U'╜')), kBoxColour);
    // The name fills the 21 cells inside the box.
    writeStr(12, 2, "   Quillbox  V " + std::string(kProgramVersion) + "   ", kNameColour);
}

void TInfoDialog::handleEvent(TEvent& event) {
    TDialog::handleEvent(event);
    if (state_.ColourDacAvailable) pulseStep();
}

// The pause between two steps is the program's wait for input before its
// next idle round, so a key still answers at once and nothing sleeps.
void TInfoDialog::pulseStep() {
    if (!terminal_) return;
    const ColourPulse::Step step = pulse_.step();
    terminal_->setColour(kPulsedRegister, term::DacColour{step.red, 0, 0});
    state_.Program->pollTimeoutMs = step.waitMs;
    pulsed_ = true;
}

void RunInfoDialog(FormState& state) {
    TProgram* app = state.Program;
    auto* dialog = new TInfoDialog(CollectInfoValues(state, app->system()), state, ProgramPulse(*app));
    app->executeDialog(dialog);
}
