// TNumberLine: the digit line inside TNumberInput. It takes digits only and
// keeps its cursor behind the last character, so typing always appends and
// Backspace removes the last digit.
#pragma once

#include <string>

#include "platform/ui/views/inputline.h"

class TNumberLine : public TInputLine {
public:
    TNumberLine(const TRect& bounds, int aMaxLen);

    // Passive and active text as usual; selected text in the owner's
    // colour 17 (a selected cluster item) instead of 20.
    TPalette& getPalette() const override;  // 19, 19, 17, 21
    // Printable characters other than digits are left unhandled; everything
    // else goes to the input line, after which no text is selected and the
    // cursor stands behind the text.
    void handleEvent(TEvent& event) override;

    // Replaces the text, with no selection and the cursor at its end.
    void setText(std::string text);

private:
    void cursorToEnd();
};
