// The picture validator in an input line: typing a date fills in the points
// and refuses what cannot become a date; leaving an incomplete date shows
// the message naming the picture.
#include <gtest/gtest.h>

#include "platform/ui/views/inputline.h"
#include "platform/ui/views/picturevalidator.h"
#include "tests/ui/controls_support.h"

namespace {

using controls_test::ControlsTest;

class PictureInputLineTest : public ControlsTest {
protected:
    PictureInputLineTest() {
        line = add(new TInputLine(TRect(2, 2, 14, 3), 10));
        line->setValidator(new TPXPictureValidator("{#[#]}.{#[#]}.{##[##]}", true));
    }
    std::string screen() const {
        std::string all;
        for (int y = 0; y < 25; ++y) all += screenText(0, y, 80) + "\n";
        return all;
    }
    TInputLine* line;
};

TEST_F(PictureInputLineTest, TypingADateFillsInThePoints) {
    sendText("1");
    EXPECT_EQ(line->data, "1");
    sendText("2");
    EXPECT_EQ(line->data, "12.");
    sendText("3x");  // the letter is refused
    EXPECT_EQ(line->data, "12.3");
    sendText(".19934");  // a fifth year digit is refused
    EXPECT_EQ(line->data, "12.3.1993");
    EXPECT_TRUE(line->valid(cmOK));
}

TEST_F(PictureInputLineTest, AnIncompleteDateIsReportedWithThePicture) {
    sendText("12.3");
    bool boxShown = false;
    check([&] {
        boxShown = true;
        const std::string s = screen();
        EXPECT_NE(s.find("Fehler"), std::string::npos) << s;
        EXPECT_NE(s.find("Eingabe entspricht nicht dem"), std::string::npos) << s;
        EXPECT_NE(s.find("{#[#]}.{#[#]}.{##[##]}"), std::string::npos) << s;
    });
    key(term::kbEnter);
    EXPECT_FALSE(line->valid(cmOK));
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(line->data, "12.3");
}

}  // namespace
