/*
 * Builds a modal dialog around one input line, runs it and hands the edited text back through `s`.
 * InputBox works out a centred rectangle and passes it to InputBoxRect, which does the rest. The
 * text travels both ways through one length-prefixed record, which is read back only if the dialog
 * did not end with cmCancel.
 */
#include "platform/ui/views/inputbox.h"

#include <algorithm>
#include <vector>

#include "platform/ui/views/button.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/dialog.h"
#include "platform/ui/views/drawbuffer.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/label.h"
#include "platform/ui/views/program.h"

std::uint16_t InputBoxRect(TProgram& program, const TRect& r, const std::string& title, const std::string& label,
                           std::string& s, std::uint8_t limit) {
    auto* dialog = new TDialog(r, title);
    // The label on row 2 from column 2, the input line right after it (two
    // cells wider than the text for its scroll arrows, at most to the frame).
    const int x = 4 + cstrlen(label);
    // A label of 4 cells gives x = 8; with limit 20 and a width of 60 the line spans columns 8 to
    // 30, short of the cap at 57.
    auto* input = new TInputLine(TRect(x, 2, std::min(x + limit + 2, dialog->size.x - 3), 3), limit);
    dialog->insert(input);
    dialog->insert(new TLabel(TRect(2, 2, 3 + cstrlen(label), 3), label, input));
    const int w = dialog->size.x, h = dialog->size.y;
    dialog->insert(new TButton(TRect(w - 24, h - 4, w - 14, h - 2), "~O~K", cmOK, bfDefault));
    dialog->insert(new TButton(TRect(w - 12, h - 4, w - 2, h - 2), "Abbruch", cmCancel, bfNormal));
    input->select();

    // The dialog's data record is the input line's: a length byte and `limit` bytes.
    std::vector<char> record(static_cast<std::size_t>(limit) + 1, 0);
    const std::size_t length = std::min<std::size_t>(s.size(), limit);
    record[0] = static_cast<char>(length);
    std::copy_n(s.begin(), length, record.begin() + 1);

    const std::uint16_t result = program.executeDialog(dialog, std::as_writable_bytes(std::span(record)));
    if (result != cmCancel) {
        // The cast to unsigned char keeps lengths of 128 to 255 from turning negative.
        const auto got = std::min<std::size_t>(static_cast<unsigned char>(record[0]), limit);
        s.assign(record.begin() + 1, record.begin() + 1 + static_cast<std::ptrdiff_t>(got));
    }
    return result;
}

std::uint16_t InputBox(TProgram& program, const std::string& title, const std::string& label, std::string& s,
                       std::uint8_t limit) {
    TRect area(0, 0, TProgram::kMinWidth, TProgram::kMinHeight - 2);
    if (program.deskTop != nullptr) area = program.deskTop->getExtent();
    // Starts at the origin, so the move below is the final position: a desktop of 80 by 23 puts
    // the box at (10, 7).
    TRect r(0, 0, 60, 8);
    r.move((area.b.x - r.b.x) / 2, (area.b.y - r.b.y) / 2);
    return InputBoxRect(program, r, title, label, s, limit);
}
