// Labels: focusing the linked view by Alt+hot key, by the plain hot key
// (only when the focused view passes it on) and by a click; the lit look.
#include "platform/ui/views/button.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/label.h"
#include "tests/ui/controls_support.h"

namespace controls_test {
namespace {

using namespace term;

class LabelTest : public ControlsTest {
protected:
    LabelTest() {
        name = add(new TInputLine(TRect(12, 2, 30, 3), 20));
        nameLabel = add(new TLabel(TRect(2, 2, 11, 3), "~N~ame", name));
        street = add(new TInputLine(TRect(12, 4, 30, 5), 20));
        streetLabel = add(new TLabel(TRect(2, 4, 11, 5),
                                     "~S~tra\xE1"
                                     "e",
                                     street));
    }
    bool focused(TView* v) const { return (v->state & sfFocused) != 0; }

    TInputLine* name;
    TLabel* nameLabel;
    TInputLine* street;
    TLabel* streetLabel;
};

TEST_F(LabelTest, AltHotKeyFocusesTheLinkedLine) {
    open();
    ASSERT_TRUE(focused(street));
    sendKey(kbAltN);
    EXPECT_TRUE(focused(name));
    EXPECT_TRUE(nameLabel->light);
    EXPECT_FALSE(streetLabel->light);
    EXPECT_EQ(name->data, "");
}

TEST_F(LabelTest, PlainHotKeyGoesToTheFocusedLineFirst) {
    // The focused input line takes the letter; the label never sees it.
    sendText("n");
    EXPECT_TRUE(focused(street));
    EXPECT_EQ(street->data, "n");
}

TEST_F(LabelTest, PlainHotKeyFocusesWhenTheFocusedViewPassesItOn) {
    auto* ok = add(new TButton(TRect(40, 2, 50, 4), "O~K~", cmOK, bfNormal));
    open();
    ASSERT_TRUE(focused(ok));
    sendText("s");
    EXPECT_TRUE(focused(street));
    EXPECT_EQ(street->data, "");
    ok->focus();
    sendText("N");
    EXPECT_TRUE(focused(name));
}

TEST_F(LabelTest, ClickFocusesTheLinkedLine) {
    const TPoint p = screenOf(nameLabel, 3, 0);
    click(p.x, p.y);
    run();
    EXPECT_TRUE(focused(name));
}

TEST_F(LabelTest, LightsUpWhileTheLinkHasTheFocus) {
    paint();
    const TPoint nameAt = screenOf(nameLabel, 0, 0), streetAt = screenOf(streetLabel, 0, 0);
    // " Name": the text from column 1, the hot key in its own colour.
    EXPECT_EQ(viewRow(nameLabel, 0).substr(0, 5), " Name");
    EXPECT_EQ(attrAt(nameAt.x + 1, nameAt.y), nameLabel->mapColor(3));
    EXPECT_EQ(attrAt(nameAt.x + 2, nameAt.y), nameLabel->mapColor(1));
    EXPECT_EQ(attrAt(streetAt.x + 1, streetAt.y), streetLabel->mapColor(4));
    EXPECT_EQ(attrAt(streetAt.x + 2, streetAt.y), streetLabel->mapColor(2));
    EXPECT_NE(streetLabel->mapColor(2), streetLabel->mapColor(1));
}

}  // namespace
}  // namespace controls_test
