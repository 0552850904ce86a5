// TPXPictureValidator: checks an input line's text against a picture (the
// language is in picturesyntax.h, the matching rules in picturematcher.h).
// While the user types, a keystroke that cannot lead to a complete text is
// refused and, with auto-fill, literal characters are filled in; the text
// is valid when it is empty or complete.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/data/picturematcher.h"
#include "platform/ui/views/validator.h"

class TPXPictureValidator : public TValidator {
public:
    TPXPictureValidator(std::string_view aPic, bool aAutoFill);

    // The matching result; `input` receives the matched text (see
    // picture::Matcher::match). A complete text that could go on counts as
    // complete here.
    virtual TPicResult picture(std::string& input, bool fill);

    // Refuses only texts that cannot become complete; a picture with a
    // syntax error refuses nothing while typing (and accepts nothing as valid).
    bool isValidInput(std::string& s, bool suppressFill) override;
    // An empty text, or one the picture takes as complete.
    bool isValid(const std::string& s) override;
    // A message box naming the picture, in the line's program.
    void error(TView& line) override;

    bool syntaxCheck() const { return matcher_.syntaxOk(); }
    const std::string& pic() const { return matcher_.pic(); }

    bool autoFill;

private:
    picture::Matcher matcher_;
};
