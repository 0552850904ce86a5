// TLabel: the caption of another view, with a "~x~" hot key. Clicking it, its
// Alt+hot key, or the plain hot key when the focused view does not take the
// character, focuses the linked view. It lights up while the link has the
// focus.
#pragma once

#include <string>

#include "platform/ui/views/statictext.h"

class TLabel : public TStaticText {
public:
    TLabel(const TRect& bounds, std::string aText, TView* aLink);

    void draw() override;
    TPalette& getPalette() const override;  // 4 entries: normal, selected, normal hot key,
                                            // selected hot key (dialog 7, 8, 9, 9)
    void handleEvent(TEvent& event) override;

    TView* link;         // not owned; null for a label of nothing
    bool light = false;  // true while the link has the focus

private:
    void focusLink(TEvent& event);
};
