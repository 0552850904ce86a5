// The input box: its text goes in and, unless cancelled, comes back.
#include <gtest/gtest.h>

#include "platform/ui/views/inputbox.h"
#include "tests/ui/menus_app.h"

namespace menus_test {
namespace {

using InputBoxTest = MenuTest;

TEST_F(InputBoxTest, ShowsLabelAndTextAndReturnsWhatWasTyped) {
    std::string s = "alt";
    step([&] {
        // 60x8 centred on the desktop: screen rows 8..15, columns 10..69.
        EXPECT_NE(text(10, 8, 60).find("Name"), std::string::npos) << text(10, 8, 60);
        const std::string line = text(10, 10, 60);
        EXPECT_NE(line.find("Datei"), std::string::npos) << line;
        EXPECT_NE(line.find("alt"), std::string::npos) << line;
        terminal.pushText("neu");  // the whole text is selected: typing replaces it
        key(kbEnter);
    });
    EXPECT_EQ(InputBox(*app, "Name", "~D~atei", s, 8), cmOK);
    EXPECT_EQ(s, "neu");
}

TEST_F(InputBoxTest, CancelKeepsTheOldTextAndTheLimitHolds) {
    std::string s = "alt";
    terminal.pushText("neu");
    key(kbEsc);
    EXPECT_EQ(InputBox(*app, "Name", "~D~atei", s, 8), cmCancel);
    EXPECT_EQ(s, "alt");

    terminal.pushText("123456789");
    key(kbEnter);
    EXPECT_EQ(InputBox(*app, "Name", "~D~atei", s, 5), cmOK);
    EXPECT_EQ(s, "12345");
}

}  // namespace
}  // namespace menus_test
