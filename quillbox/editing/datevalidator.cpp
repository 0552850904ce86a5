/*
 * Checks the text of a date line and, when it is refused, offers to put today's date in its place.
 * A text must pass the picture first and the calendar second. The replacement travels through the
 * part's whole data record, so the view handed in must exchange a ComponentPart.
 */
#include "quillbox/editing/datevalidator.h"

#include "platform/system/system.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/dialog.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/state.h"
#include "quillbox/store/blankform.h"
#include "quillbox/store/formrecord.h"

namespace {

constexpr const char* kDatePicture = "{#[#]}.{#[#]}.{##[##]}";

TDialog* newDateErrorDialog() {
    auto* d = new TDialog(TRect(0, 0, 47, 10), "Fehler");
    d->options |= ofCentered;
    d->insert(new TStaticText(TRect(2, 2, 45, 6),
                              "Das Datum hat kein gültiges Format!\r"
                              "gültig wären z.B.: 12.3.1993 oder 2.11.93\r"
                              "Sie können das heutige Datum einfügen oder \r"
                              "abbrechen und es manuell eingeben."_cp437));
    d->insert(new TButton(TRect(5, 7, 23, 9), "heutiges ~D~atum", cmOK, bfNormal));
    d->insert(new TButton(TRect(27, 7, 38, 9), "~A~bbruch", cmCancel, bfGrabFocus));
    return d;
}

}  // namespace

TDateValidator::TDateValidator(TView& part, QuillboxState& state, sys::System& clock)
    : TPXPictureValidator(kDatePicture, true), part_(part), state_(state), clock_(clock) {}

bool TDateValidator::isValid(const std::string& s) {
    if (s.empty()) return true;
    // The order matters: 31.2.93 fits the picture and is refused by the calendar, while 31-2-93
    // fails the picture and never reaches the calendar check.
    return TPXPictureValidator::isValid(s) && CalendarDateValid(s, clock_.now().year);
}

void TDateValidator::error(TView&) {
    if (state_.Program->executeDialog(newDateErrorDialog()) != cmOK) return;

    // Only the date changes: the rest of the part's data goes back as it was.
    ComponentPart scratch;
    // Without the part's current data, writing scratch back would overwrite the other lines with a
    // fresh record.
    if (!part_.getData(&scratch)) return;
    scratch.Date.setZeroPadded(FormDateText(clock_.now()));
    part_.setData(&scratch);
    state_.FormChanged = true;
}
