// TTitleText: a static text in one colour, entry 15 of its owner's palette
// (on the application: the title line; in the dialog: the result line).
#pragma once

#include "platform/ui/views/statictext.h"

class TTitleText : public TStaticText {
public:
    using TStaticText::TStaticText;
    TPalette& getPalette() const override;
};
