// Check boxes and radio buttons: layout in columns, keys, hot keys, mouse
// and the 16-bit data records.
#include <cstring>

#include "platform/ui/views/button.h"
#include "platform/ui/views/checkboxes.h"
#include "platform/ui/views/radiobuttons.h"
#include "tests/ui/controls_support.h"

namespace controls_test {
namespace {

using namespace term;

class ClusterTest : public ControlsTest {
protected:
    ClusterTest() {
        // Two rows: "Dritte" opens a second column.
        checks = add(new TCheckBoxes(TRect(2, 2, 30, 4), {"~E~rste", "~Z~weite", "~D~ritte"}));
        // One row: side by side.
        radios = add(new TRadioButtons(TRect(2, 5, 30, 6), {"LPT~1~", "LPT~2~"}));
        ok = add(new TButton(TRect(2, 7, 12, 9), "~O~K", cmOK, bfNormal));
    }
    static std::uint16_t dataOf(TCluster* c) {
        std::uint16_t v = 0xFFFF;
        c->getData(&v);
        return v;
    }
    TCheckBoxes* checks;
    TRadioButtons* radios;
    TButton* ok;
};

TEST_F(ClusterTest, DrawsItemsInColumns) {
    checks->value = 0x0001;
    paint();
    EXPECT_EQ(viewRow(checks, 0), " [X] Erste   [ ] Dritte     ");
    EXPECT_EQ(viewRow(checks, 1), " [ ] Zweite                 ");
    EXPECT_EQ(viewRow(radios, 0), " (\x07) LPT1  ( ) LPT2         ");
    const TPoint at = screenOf(checks, 0, 0);
    EXPECT_EQ(attrAt(at.x + 6, at.y), checks->mapColor(1));
    EXPECT_EQ(attrAt(at.x + 17, at.y), checks->mapColor(3));  // the hot key D
}

TEST_F(ClusterTest, CheckBoxKeys) {
    checks->focus();
    sendKey(kbSpace);
    EXPECT_EQ(checks->value, 0x0001);
    sendKey(kbDown);
    sendKey(kbSpace);
    EXPECT_EQ(checks->value, 0x0003);
    sendKey(kbSpace);
    EXPECT_EQ(checks->value, 0x0001);
    // Up from the first item wraps to the last; Left and Right go to the
    // same row of the neighbouring column, round to the other row at the ends.
    sendKey(kbUp);
    sendKey(kbUp);
    EXPECT_EQ(checks->sel, 2);
    sendKey(kbLeft);
    EXPECT_EQ(checks->sel, 0);
    sendKey(kbLeft);
    EXPECT_EQ(checks->sel, 2);
    sendKey(kbRight);
    EXPECT_EQ(checks->sel, 1);
    sendKey(kbRight);
    EXPECT_EQ(checks->sel, 0);
    // The plain hot key counts while the boxes have the focus.
    sendText("z");
    EXPECT_EQ(checks->value, 0x0003);
    EXPECT_EQ(checks->sel, 1);
    EXPECT_EQ(dataOf(checks), 0x0003);
}

TEST_F(ClusterTest, HotKeysFromElsewhere) {
    open();
    ASSERT_TRUE(ok->state & sfFocused);
    sendKey(kbAltD);
    EXPECT_EQ(checks->value, 0x0004);
    EXPECT_TRUE(checks->state & sfFocused);
    ok->focus();
    // The button passes plain letters on: they reach the clusters afterwards.
    sendText("2");
    EXPECT_EQ(radios->value, 1);
    EXPECT_TRUE(radios->state & sfFocused);
    sendText("e");
    EXPECT_EQ(checks->value, 0x0005);
}

TEST_F(ClusterTest, ArrowKeysAndSpaceNeedTheFocus) {
    sendKey(kbSpace);  // presses the focused button instead
    sendKey(kbDown);
    EXPECT_EQ(checks->value, 0);
    EXPECT_EQ(checks->sel, 0);
    EXPECT_EQ(radios->value, 0);
}

TEST_F(ClusterTest, RadioButtonsChooseByMoving) {
    radios->focus();
    sendKey(kbRight);
    EXPECT_EQ(radios->value, 1);
    sendKey(kbRight);  // round to the first
    EXPECT_EQ(radios->value, 0);
    sendKey(kbLeft);
    EXPECT_EQ(radios->value, 1);
    sendKey(kbAlt1);
    EXPECT_EQ(radios->value, 0);
    EXPECT_EQ(dataOf(radios), 0);
}

TEST_F(ClusterTest, SetDataShowsTheValue) {
    const std::uint16_t bits = 0x0006, index = 1;
    checks->setData(&bits);
    radios->setData(&index);
    EXPECT_EQ(checks->dataSize(), 2u);
    EXPECT_EQ(radios->sel, 1);
    paint();
    EXPECT_EQ(viewRow(checks, 0), " [ ] Erste   [X] Dritte     ");
    EXPECT_EQ(viewRow(checks, 1), " [X] Zweite                 ");
    EXPECT_EQ(viewRow(radios, 0), " ( ) LPT1  (\x07) LPT2         ");
}

TEST_F(ClusterTest, ClickPressesTheItemUnderTheMouse) {
    const TPoint third = screenOf(checks, 17, 0);
    click(third.x, third.y);
    const TPoint empty = screenOf(checks, 16, 1);  // below "Dritte": no item
    click(empty.x, empty.y);
    const TPoint second = screenOf(radios, 12, 0);
    click(second.x, second.y);
    run();
    EXPECT_EQ(checks->value, 0x0004);
    EXPECT_EQ(checks->sel, 2);
    EXPECT_EQ(radios->value, 1);
    EXPECT_TRUE(radios->state & sfFocused);
}

}  // namespace
}  // namespace controls_test
