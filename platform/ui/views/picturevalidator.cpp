/*
 * Runs each text through one matcher and turns the result into a verdict on a keystroke, on a
 * finished text, or into a message box.
 */
#include "platform/ui/views/picturevalidator.h"

#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"

TPXPictureValidator::TPXPictureValidator(std::string_view aPic, bool aAutoFill) : autoFill(aAutoFill), matcher_(aPic) {}

TPicResult TPXPictureValidator::picture(std::string& input, bool fill) {
    const TPicResult result = matcher_.match(input, fill);
    // Folding prAmbiguous here spares isValid a test for it.
    return result == prAmbiguous ? prComplete : result;
}

bool TPXPictureValidator::isValidInput(std::string& s, bool suppressFill) {
    std::string text = s;
    const TPicResult result = picture(text, autoFill && !suppressFill);
    if (result == prError) return false;
    // With a faulty picture the text stays as typed; otherwise the caller gets the matched,
    // perhaps filled-in, text.
    if (result != prSyntax) s = text;
    return true;
}

bool TPXPictureValidator::isValid(const std::string& s) {
    // picture() may write to its argument, so it gets a copy.
    std::string text = s;
    const TPicResult result = picture(text, false);
    return result == prComplete || result == prEmpty;
}

void TPXPictureValidator::error(TView& line) {
    TProgram* program = line.program();
    if (program == nullptr) return;
    // A faulty picture gets its own message, since no input could satisfy it.
    if (!syntaxCheck()) {
        MessageBox(*program, "Fehler im Eingabeformat:\r" + pic(), mfError | mfOKButton);
        return;
    }
    MessageBox(*program, "Eingabe entspricht nicht dem Format:\r" + pic(), mfError | mfOKButton);
}
