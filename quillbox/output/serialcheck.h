// The check before a form is saved that its serial numbers stand in no
// other form of the file. It reads the file with the search's scan, under
// a busy window as the search does; when it finds some, a message names
// them, and the user saves anyway or goes back to the form.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "platform/ui/views/dialog.h"
#include "quillbox/store/duplicateserials.h"
#include "quillbox/store/searchscan.h"

struct FormState;

// The duplicates the message names in full; the rest are counted.
inline constexpr std::size_t kShownDuplicates = 5;

// The message's text, one line per duplicate found ("Monitor Ser-Nr.
// 4711: Formular 12, Müller GmbH"), then "und N weitere", a line when the
// check was ended before the last form, and the question.
std::string DuplicateSerialsText(std::span<const FormSerial> serials, const DuplicateSerials& found);

// "Achtung!" with that text; "~S~peichern" (cmYes) and "~Z~urück" (cmCancel,
// the default and focused, as Esc).
class TDuplicateSerialsDialog : public TDialog {
public:
    explicit TDuplicateSerialsDialog(const std::string& text);
};

// The check for the working form as the window holds it (the caller has
// taken the window's data). True to save: no serial number stands in
// another form, the user chose "~S~peichern", or there is nothing to
// compare (no open file, no serial number, a file that is no longer the
// one of its name, whose save is refused anyway). False: the user went
// back to the form. A stored form is not compared with its own record.
// Esc during the scan ends the check: the duplicates found until then
// are asked about, and without any the form is saved. A file that cannot
// be read to its end is compared as far as it reads; its save reports
// what is wrong with it.
bool ConfirmUniqueSerials(FormState& state, std::size_t recordsPerStep = kScanRecordsPerStep);
