// The status line of the program: the framework's, with the program's hints.
#pragma once

#include "platform/ui/views/statusline.h"

class TFormStatusLine : public TStatusLine {
public:
    using TStatusLine::TStatusLine;
    std::string hint(std::uint16_t aHelpCtx) override;
};
