// TFileInputLine: the name line of a file dialog. While it does not have the
// focus it follows the file list: a focused file puts its name into the
// line, a focused directory its name with '/' and the dialog's wildcard, an
// empty list the wildcard alone.
//
// The line holds code page 437; realText() gives the name as the system
// spells it (UTF-8): the real name of the entry the line was filled from, as
// long as the text was not changed, otherwise the text converted.
#pragma once

#include <string>

#include "platform/ui/views/inputline.h"

class TFileInputLine : public TInputLine {
public:
    TFileInputLine(const TRect& bounds, int aMaxLen);

    void handleEvent(TEvent& event) override;
    // Shows `shown` (code page 437) standing for `real` (UTF-8).
    void setName(std::string shown, std::string real);
    std::string realText() const;

private:
    std::string filledShown_;  // the text setName put in, and the real name it stands for
    std::string filledReal_;
};
