#include "quillbox/editing/formpart.h"

#include "platform/terminal/keycodes.h"
#include "quillbox/common/commands.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/savechanges.h"

namespace {

constexpr std::size_t kNumberTextLength = 30;
constexpr std::uint8_t kLeftHalfBlock = 221, kRightHalfBlock = 222;
constexpr std::uint8_t kActiveFrameColor = 2, kStaticTextColor = 6;

// Whether a key edits the form: every key with a character except Tab,
// Enter and Esc; of the keys without one (function and cursor keys) only
// Del. Whether the focused line took the key does not matter.
bool editsForm(const KeyDownEvent& key) {
    switch (key.charCode()) {
        case 0: return key.keyCode == term::kbDel;
        case '\t':
        case '\r':
        case 0x1B: return false;
        default: return true;
    }
}

}  // namespace

std::string FormNumberText(long number) {
    std::string text = "aktuelle Formularnummer: " + std::to_string(number);
    if (text.size() > kNumberTextLength) text.resize(kNumberTextLength);
    return text;
}

TFormPart::TFormPart(FormState& formState, std::string aTitle)
    : TDialog(partBounds(), std::move(aTitle)), state_(formState) {
    helpCtx = hcEditForm;
    flags &= static_cast<std::uint8_t>(~wfMove);
    palette = dpBlueDialog;
}

void TFormPart::draw() {
    TDialog::draw();
    const int bottom = size.y - 1;
    const std::string text = FormNumberText(state_.FormPosition);
    writeChar(3, bottom, kLeftHalfBlock, kActiveFrameColor, 1);
    writeStr(4, bottom, text, kStaticTextColor);
    writeChar(4 + static_cast<int>(text.size()), bottom, kRightHalfBlock, kActiveFrameColor, 1);
}

void TFormPart::trackChange(const TEvent& event) {
    if (event.what == evKeyDown && editsForm(event.keyDown)) state_.FormChanged = true;
}

bool TFormPart::prepareClose(TEvent& event) {
    // Unchanged: nothing to ask. Changed: saved or dropped goes on, a
    // cancelled question or a given-up save keeps both parts.
    if (AskSaveChanges(state_, event) != SaveChangesAnswer::GoOn) {
        clearEvent(event);
        return false;
    }
    if (TFormPart* other = otherPart()) destroy(other);
    return true;
}

void TFormPart::handleEvent(TEvent& event) {
    // Enter moves on like Tab, from the last line round to the first.
    if (event.what == evKeyDown && event.keyDown.keyCode == term::kbEnter) event.keyDown.keyCode = term::kbTab;
    trackChange(event);
    if (event.what == evFormRefresh) {
        refreshTitle();
        drawView();
    }
    if (event.what == evCommand && event.message.command == cmClose &&
        (event.message.infoPtr == nullptr || event.message.infoPtr == this) && !prepareClose(event))
        return;
    // May close (and delete) this part: nothing may follow.
    TDialog::handleEvent(event);
}
