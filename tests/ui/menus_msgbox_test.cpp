// Message boxes: title and buttons per option, the answer per key, and the
// standard size on the desktop.
#include <gtest/gtest.h>

#include "platform/ui/views/msgbox.h"
#include "tests/ui/menus_app.h"

namespace menus_test {
namespace {

using MessageBoxTest = MenuTest;

// One part of the options picks the title and the other the buttons, and the two combine freely.
// The step is queued before the call because MessageBox returns only once the box has been
// answered.
TEST_F(MessageBoxTest, TitleAndButtonsFollowTheOptions) {
    const struct {
        std::uint16_t options;
        const char* title;
        std::vector<const char*> buttons;  // left to right
        std::vector<const char*> absent;
    } cases[] = {
        {mfWarning | mfOKButton, "Achtung", {"OK"}, {"Ja", "Nein", "Abbruch"}},
        {mfError | mfOKButton, "Fehler", {"OK"}, {"Abbruch"}},
        {mfInformation | mfOKCancel, "Information", {"OK", "Abbruch"}, {"Ja"}},
        {mfConfirmation | mfYesNoCancel, "Bestätigung", {"Ja", "Nein", "Abbruch"}, {"OK"}},
        {mfConfirmation | mfYesButton | mfNoButton, "Bestätigung", {"Ja", "Nein"}, {"Abbruch", "OK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        SetUp();
        step([&] {
            // The standard box: 40x9 in the middle of the desktop (rows 1..23).
            const int top = 1 + (23 - 9) / 2, left = (80 - 40) / 2;
            EXPECT_NE(text(left, top, 40).find(c.title), std::string::npos) << text(left, top, 40);
            EXPECT_NE(text(left, top + 2, 40).find("Nachricht"), std::string::npos);
            const std::string buttons = text(left, top + 6, 40);
            std::size_t at = 0;
            for (const char* b : c.buttons) {
                // Searching from the place of the previous button checks the order as well as the
                // presence. A missing button leaves the start unchanged, so the remaining ones are
                // still looked for.
                std::size_t pos = buttons.find(b, at);
                EXPECT_NE(pos, std::string::npos) << b << " in " << buttons;
                at = pos == std::string::npos ? at : pos;
            }
            for (const char* b : c.absent) EXPECT_EQ(buttons.find(b), std::string::npos) << b;
            key(kbEsc);
        });
        // Esc answers cmCancel in every case, also where the box has no "Abbruch" button.
        EXPECT_EQ(MessageBox(*app, "Nachricht", c.options), cmCancel);
        TearDown();
    }
}

TEST_F(MessageBoxTest, AnswersFollowTheKeys) {
    const struct {
        const char* what;
        std::uint16_t options;
        std::uint16_t key;
        std::uint16_t answer;
    } cases[] = {
        {"Enter: the first button", mfConfirmation | mfYesNoCancel, kbEnter, cmYes},
        {"Enter with OK first", mfInformation | mfOKCancel, kbEnter, cmOK},
        {"Esc", mfConfirmation | mfYesNoCancel, kbEsc, cmCancel},
        {"Esc with only OK", mfWarning | mfOKButton, kbEsc, cmCancel},
        {"hot key letter", mfConfirmation | mfYesNoCancel, 'n', cmNo},
        {"Alt+hot key", mfConfirmation | mfYesNoCancel, kbAltJ, cmYes},
        {"Tab moves on from the first button", mfConfirmation | mfYesNoCancel, kbTab, cmNo},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        key(c.key);
        // Tab only moves the focus from "Ja" to "Nein" and does not answer. Space then presses the
        // focused button; without it the box would stay open.
        if (c.key == kbTab) key(kbSpace);
        EXPECT_EQ(MessageBox(*app, "Frage?", c.options), c.answer);
        TearDown();
    }
}

TEST_F(MessageBoxTest, RectBoxStandsWhereItIsToldInDesktopCoordinates) {
    step([&] {
        // Desktop (15,5,65,15) is screen (15,6)..(64,15).
        EXPECT_EQ(text(15, 6, 1), "╔");
        EXPECT_EQ(text(64, 15, 1), "╝");
        EXPECT_NE(text(15, 8, 50).find("Zeile eins"), std::string::npos);
        EXPECT_NE(text(15, 9, 50).find("Zeile zwei"), std::string::npos);
        key(kbEnter);
    });
    // The carriage return separates the lines, and the message starts two rows below the top edge,
    // as in the standard box. A hex escape takes in every hex digit that follows it; "Z" ends it
    // here, but a text starting with a letter from A to F would need the literal split.
    EXPECT_EQ(MessageBoxRect(*app, TRect(15, 5, 65, 15), "\x03Zeile eins\r\x03Zeile zwei", mfWarning | mfOKButton),
              cmOK);
}

TEST_F(MessageBoxTest, LongTextsMakeTheStandardBoxTaller) {
    std::string text8;
    // The separator goes before each line except the first, so the text has exactly 8 lines and no
    // empty one at either end.
    for (int i = 1; i <= 8; ++i) text8 += std::string(i > 1 ? "\r" : "") + "Zeile " + std::to_string(i);
    step([&] {
        // 8 lines + 5 for frame, gap and buttons: 13 rows, centred on the desktop.
        const int top = 1 + (23 - 13) / 2;
        EXPECT_EQ(text(20, top, 1), "╔");
        EXPECT_EQ(text(20, top + 12, 1), "╚");
        EXPECT_NE(text(20, top + 9, 40).find("Zeile 8"), std::string::npos);
        key(kbEnter);
    });
    EXPECT_EQ(MessageBox(*app, text8, mfInformation | mfOKButton), cmOK);
}

}  // namespace
}  // namespace menus_test
