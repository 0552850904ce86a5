#include "quillbox/editing/datevalidator.h"

#include <charconv>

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

// A run of 1..4 decimal digits as a number; nothing for anything else.
std::optional<int> number(std::string_view digits) {
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// The text before the next point, read as a number; it and the point are
// removed from `rest`.
std::optional<int> takeField(std::string_view& rest) {
    const std::size_t point = rest.find('.');
    if (point == std::string_view::npos) return std::nullopt;
    const std::optional<int> value = number(rest.substr(0, point));
    rest.remove_prefix(point + 1);
    return value;
}

bool februaryDayValid(int day, int year) {
    // Leap years counted from 1900 in steps of four, without exceptions.
    if (year < 1900) return false;
    return day <= 28 || (day == 29 && (year - 1900) % 4 == 0);
}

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

std::optional<FormDate> ReadFormDate(std::string_view text, int currentYear) {
    std::string_view rest = text;
    const std::optional<int> day = takeField(rest);
    const std::optional<int> month = takeField(rest);
    const std::optional<int> year = number(rest);
    if (!day || !month || !year) return std::nullopt;
    FormDate date{*day, *month, *year};
    if (rest.size() == 2) date.year += currentYear < 2000 ? 1900 : 2000;
    return date;
}

bool CalendarDayExists(const FormDate& date) {
    switch (date.month) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12: return date.day <= 31;
        case 4:
        case 6:
        case 9:
        case 11: return date.day <= 30;
        case 2: return februaryDayValid(date.day, date.year);
        default: return false;
    }
}

bool CalendarDateValid(std::string_view text, int currentYear) {
    const std::optional<FormDate> date = ReadFormDate(text, currentYear);
    return date && CalendarDayExists(*date);
}

bool FormDateAccepted(std::string_view text, int currentYear) {
    if (text.empty()) return true;
    TPXPictureValidator picture(kDatePicture, true);
    return picture.TPXPictureValidator::isValid(std::string(text)) && CalendarDateValid(text, currentYear);
}

TDateValidator::TDateValidator(TView& part, QuillboxState& state, sys::System& clock)
    : TPXPictureValidator(kDatePicture, true), part_(part), state_(state), clock_(clock) {}

bool TDateValidator::isValid(const std::string& s) {
    if (s.empty()) return true;
    return TPXPictureValidator::isValid(s) && CalendarDateValid(s, clock_.now().year);
}

void TDateValidator::error(TView&) {
    TDialog* dialog = newDateErrorDialog();
    const std::uint16_t answer = state_.Program->deskTop->execView(dialog);
    destroy(dialog);
    if (answer != cmOK) return;

    // Only the date changes: the rest of the part's data goes back as it was.
    ComponentPart scratch;
    if (!part_.getData(&scratch)) return;
    scratch.Date.setZeroPadded(FormDateText(clock_.now()));
    part_.setData(&scratch);
    state_.FormChanged = true;
}
