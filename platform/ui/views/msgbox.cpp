#include "platform/ui/views/msgbox.h"

#include <algorithm>
#include <vector>

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/dialog.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/statictext.h"

namespace {

// Texts are code page 437, converted while compiling.
const char* const kTitles[] = {"Achtung", "Fehler", "Information", "Bestätigung"_cp437};

struct ButtonKind {
    std::uint16_t flag;
    const char* title;
    std::uint16_t command;
};
constexpr ButtonKind kButtons[] = {
    {mfYesButton, "~J~a", cmYes},
    {mfNoButton, "~N~ein", cmNo},
    {mfOKButton, "~O~K", cmOK},
    {mfCancelButton, "Abbruch", cmCancel},
};

constexpr int kButtonWidth = 10, kButtonHeight = 2, kButtonGap = 2;
constexpr int kStdWidth = 40, kStdHeight = 9;
// The text stands from column 3 to two before the right frame, from row 2
// to three above the bottom (the buttons' row and the frame).
constexpr int kTextLeft = 3, kTextTop = 2, kTextRightGap = 2, kTextBottomGap = 3;

// How many lines a static text of `width` columns needs for `msg`: "\r"
// breaks a line, "\x03" (centre) takes no room, long lines wrap at blanks.
int textLines(const std::string& msg, int width) {
    if (width <= 0) return 0;
    int lines = 0;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = msg.find('\r', start);
        std::string line = msg.substr(start, end == std::string::npos ? std::string::npos : end - start);
        line.erase(std::remove(line.begin(), line.end(), '\x03'), line.end());
        int len = static_cast<int>(line.size());
        std::size_t pos = 0;
        do {
            ++lines;
            if (len - static_cast<int>(pos) <= width) break;
            std::size_t cut = line.rfind(' ', pos + width);
            if (cut == std::string::npos || cut <= pos) cut = pos + width;
            pos = cut;
            while (pos < line.size() && line[pos] == ' ') ++pos;
        } while (pos < line.size());
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::uint16_t MessageBoxRect(TProgram& program, const TRect& r, const std::string& msg, std::uint16_t options) {
    auto* dialog = new TDialog(r, kTitles[options & 0x3]);
    dialog->insert(new TStaticText(
        TRect(kTextLeft, kTextTop, dialog->size.x - kTextRightGap, dialog->size.y - kTextBottomGap), msg));

    std::vector<TButton*> buttons;
    for (const ButtonKind& kind : kButtons) {
        if ((options & kind.flag) == 0) continue;
        const std::uint8_t flags = buttons.empty() ? bfDefault : bfNormal;
        buttons.push_back(new TButton(TRect(0, 0, kButtonWidth, kButtonHeight), kind.title, kind.command, flags));
    }
    // The buttons stand centred in one row above the bottom frame.
    int rowWidth = -kButtonGap;
    for (TButton* b : buttons) rowWidth += b->size.x + kButtonGap;
    int x = (dialog->size.x - rowWidth) / 2;
    for (TButton* b : buttons) {
        dialog->insert(b);
        b->moveTo(x, dialog->size.y - 3);
        x += b->size.x + kButtonGap;
    }
    // The last inserted control has the focus; Tab order wraps to the first button.
    if (!buttons.empty()) buttons.front()->select();

    return program.executeDialog(dialog);
}

std::uint16_t MessageBox(TProgram& program, const std::string& msg, std::uint16_t options) {
    TRect area(0, 0, TProgram::kMinWidth, TProgram::kMinHeight - 2);
    if (program.deskTop != nullptr) area = program.deskTop->getExtent();
    const int width = std::min(kStdWidth, area.b.x);
    const int needed = textLines(msg, width - kTextLeft - kTextRightGap) + kTextTop + kTextBottomGap;
    const int height = std::min(std::max(kStdHeight, needed), area.b.y);
    TRect r(0, 0, width, height);
    r.move((area.b.x - width) / 2, (area.b.y - height) / 2);
    return MessageBoxRect(program, r, msg, options);
}
