// TStaticText: a fixed text in a dialog. Character 13 ("\r") breaks a line;
// character 3 at the start of a line centres that line and the lines it wraps
// into. Words wrap at the view's width; lines below its height are not shown.
#pragma once

#include <string>

#include "platform/ui/views/view.h"

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string aText);

    void draw() override;
    TPalette& getPalette() const override;  // 1 entry: the text (dialog entry 6)
    virtual void getText(std::string& s) const;

protected:
    std::string text;
};
