#include "quillbox/output/serialcheck.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/busywindow.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/beep.h"
#include "quillbox/common/commands.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/serialnumbers.h"

namespace {

constexpr int kDialogWidth = 72;
constexpr std::size_t kLineWidth = kDialogWidth - 4;

// A line break in a name or serial from the file would break the message's
// lines: it shows as a blank.
std::string Shown(std::string_view text) {
    std::string shown(text);
    std::replace(shown.begin(), shown.end(), '\r', ' ');
    return shown;
}

// "Monitor Ser-Nr. 4711: Formular 12, Müller GmbH". A name that does not
// fit behind the number goes on a line of its own, indented, so none of it
// is cut: the number's part has at most 59 characters, a name 63.
std::string DuplicateLine(std::span<const FormSerial> serials, const SerialDuplicate& duplicate) {
    const FormSerial& serial = serials[duplicate.serial];
    const std::string line = SerialOwnerName(*serial.field) + " Ser-Nr. " + Shown(serial.text) + ": Formular " +
                             std::to_string(duplicate.form);
    if (duplicate.name.empty()) return line;
    const std::string name = Shown(duplicate.name);
    if (line.size() + 2 + name.size() <= kLineWidth) return line + ", " + name;
    return line + ",\r  " + name;
}

int LinesOf(const std::string& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\r')); }

TBusyWindow* NewCheckWindow(TProgram& program) {
    auto* busy =
        new TBusyWindow(program, TRect(0, 0, 35, 3), TRect(1, 1, 34, 2), "\x03Seriennummern werden geprüft..."_cp437);
    // Shown over the form, whose focused line keeps the focus.
    busy->options &= static_cast<std::uint16_t>(~ofSelectable);
    return busy;
}

}  // namespace

std::string DuplicateSerialsText(std::span<const FormSerial> serials, const DuplicateSerials& found) {
    std::string text = found.count == 1 ? "\x03"
                                          "Diese Seriennummer steht schon in einem anderen Formular:\r\r"
                                        : "\x03"
                                          "Diese Seriennummern stehen schon in anderen Formularen:\r\r";
    for (const SerialDuplicate& duplicate : found.first) text += DuplicateLine(serials, duplicate) + "\r";
    const auto shown = static_cast<std::int32_t>(found.first.size());
    if (found.count > shown) text += "und " + std::to_string(found.count - shown) + " weitere\r";
    if (found.interrupted)
        text += "(Die Prüfung wurde nach Formular "_cp437 + std::to_string(found.scanned) + " abgebrochen.)\r";
    text += "\r\x03Soll das Formular trotzdem gespeichert werden?";
    return text;
}

TDuplicateSerialsDialog::TDuplicateSerialsDialog(const std::string& text)
    : TDialog(TRect(0, 0, kDialogWidth, LinesOf(text) + 5), "Achtung!") {
    options |= ofCentered;
    helpCtx = hcSaveForm;
    const int lines = LinesOf(text);
    insert(new TStaticText(TRect(2, 1, kDialogWidth - 2, 1 + lines), text));
    const int buttonsY = lines + 2;
    constexpr int kLeft = kDialogWidth / 2 - 15;
    insert(new TButton(TRect(kLeft, buttonsY, kLeft + 15, buttonsY + 2), "~S~peichern", cmYes, bfNormal));
    auto* back =
        new TButton(TRect(kLeft + 17, buttonsY, kLeft + 29, buttonsY + 2), "~Z~urück"_cp437, cmCancel, bfDefault);
    insert(back);
    back->select();
}

bool ConfirmUniqueSerials(FormState& state, std::size_t recordsPerStep) {
    if (!state.FormFileOpen || !state.FormFile || state.Program == nullptr) return true;
    const std::vector<FormSerial> serials = SerialsOf(state.WorkingForm);
    if (serials.empty()) return true;
    // The name leads to another file now: reading the old one tells
    // nothing, and the save is refused with the question to reload.
    if (CheckFormFileIdentity(state) != sys::ioOk) return true;

    TProgram& program = *state.Program;
    TBusyWindow* busy = NewCheckWindow(program);
    program.deskTop->insert(busy);
    program.flushScreen();
    const DuplicateSerials found = FindDuplicateSerials(
        state, serials, state.FormStored ? state.FormPosition : 0, kShownDuplicates,
        [&](std::int32_t scanned, std::int32_t total) { return busy->update(scanned, total); }, recordsPerStep);
    destroy(busy);
    if (found.count == 0) return true;

    Beep(program);
    // A dialog refused for low memory is never answered: the save the user
    // asked for goes on.
    std::uint16_t answer = cmYes;
    program.executeView(new TDuplicateSerialsDialog(DuplicateSerialsText(serials, found)),
                        [&answer](TDialog&, std::uint16_t command) { answer = command; });
    return answer == cmYes;
}
