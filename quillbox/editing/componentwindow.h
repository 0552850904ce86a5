// The second part of the form window: the components table, date and clerk
// (ComponentPart). Its title is the heading of the table.
#pragma once

#include "quillbox/editing/formpart.h"

class TInputLine;
struct FormState;

class TComponentWindow : public TFormPart {
public:
    // Sets ComponentWindowShown.
    explicit TComponentWindow(FormState& state);
    ~TComponentWindow() override;  // clears ComponentWindowShown

    // The form part, then "Tst" above the mark column.
    void draw() override;
    // Every command must first pass valid(cmClose), which checks the date.
    void handleEvent(TEvent& event) override;

    TInputLine* DateLine = nullptr;  // owned as a subview

protected:
    TFormPart* otherPart() const override;
};
