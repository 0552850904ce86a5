// What both parts of the form window share: full-desktop, blue, not
// movable; Enter moves to the next line; keys that edit mark the form
// changed; the form number on the bottom frame; closing both parts
// together after the changed-form question. A part works on the state it
// is given, which lasts as long as the part.
#pragma once

#include <string>

#include "platform/ui/views/dialog.h"

struct FormState;

class TFormPart : public TDialog {
public:
    // The bounds of both parts: the whole desktop between menu bar and
    // status line.
    static TRect partBounds() { return TRect(0, 0, 80, 23); }

    TFormPart(FormState& formState, std::string aTitle);

    // The dialog, then the form number display on the bottom frame line.
    void draw() override;
    void handleEvent(TEvent& event) override;

protected:
    // The other part, destroyed when this one closes; null when absent.
    virtual TFormPart* otherPart() const = 0;
    // Sets the title anew from the state, when the form shown was replaced
    // (evFormRefresh): the number of forms may have changed.
    virtual void refreshTitle() {}

    FormState& state_;

private:
    void trackChange(const TEvent& event);
    // cmClose: false when the user kept the parts open (the event is then
    // cleared); true when the inherited handling may close this part.
    bool prepareClose(TEvent& event);
};

// The text of the form number display: "aktuelle Formularnummer: " and
// the number, cut to 30 characters.
std::string FormNumberText(long number);
