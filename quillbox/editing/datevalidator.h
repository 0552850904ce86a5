// TDateValidator: the check of the form's date line. Typing follows the
// picture "{#[#]}.{#[#]}.{##[##]}" (day, month, a year of two or four
// digits) with the points filled in; a complete text must also be a day of
// the calendar (quillbox/store/formdate.h). A refused date offers to put
// today's date into the line.
#pragma once

#include <string>

#include "platform/ui/views/picturevalidator.h"
#include "quillbox/store/formdate.h"

namespace sys {
class System;
}
class TView;
struct QuillboxState;

class TDateValidator : public TPXPictureValidator {
public:
    // `part` is the view whose data record is a ComponentPart (the second
    // part of the form window); "heutiges ~D~atum" puts today's date from
    // `clock` into its Date and sets `state`.FormChanged.
    TDateValidator(TView& part, QuillboxState& state, sys::System& clock);

    // Empty, or complete for the picture and a day of the calendar.
    bool isValid(const std::string& s) override;
    // The "Fehler" dialog: "heutiges ~D~atum" or "~A~bbruch". Either way the
    // validation that called it has failed; the next check sees the new date.
    void error(TView& line) override;

private:
    TView& part_;
    QuillboxState& state_;
    sys::System& clock_;
};
