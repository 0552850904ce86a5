// Buttons: pressed by Enter as the default, by Space, by the hot key and by
// the mouse; the default moving with the focus; disabled with its command;
// the look with shadow, pressed and in monochrome.
#include "platform/ui/views/button.h"
#include "platform/ui/views/inputline.h"
#include "tests/ui/controls_support.h"

namespace controls_test {
namespace {

using namespace term;
using Kind = InputEvent::Kind;

constexpr std::uint16_t cmGoOn = 100;

class ButtonTest : public ControlsTest {
protected:
    ButtonTest() {
        yes = add(new TButton(TRect(2, 2, 12, 4), "~J~a", cmYes, bfDefault));
        no = add(new TButton(TRect(14, 2, 24, 4), "~N~ein", cmNo, bfNormal));
        goOn = add(new TButton(TRect(26, 2, 38, 4), "~W~eiter", cmGoOn, bfNormal));
        line = add(new TInputLine(TRect(2, 6, 30, 7), 20));
    }
    int pressesOf(const TButton* b, std::uint16_t command) const {
        int n = 0;
        for (const auto& m : dialog->commands) n += m.command == command && m.infoPtr == b;
        return n;
    }

    TButton* yes;
    TButton* no;
    TButton* goOn;
    TInputLine* line;
};

TEST_F(ButtonTest, EnterPressesTheDefaultButton) {
    key(kbEnter);
    EXPECT_EQ(run(), cmYes);
    EXPECT_EQ(pressesOf(yes, cmYes), 1);
}

TEST_F(ButtonTest, TheFocusedButtonIsTheDefaultWhileItHasTheFocus) {
    key(kbTab);  // line -> Ja
    key(kbTab);  // -> Nein
    check([&] {
        EXPECT_TRUE(no->amDefault);
        EXPECT_FALSE(yes->amDefault);
    });
    key(kbTab);  // -> Weiter
    key(kbTab);  // -> line: Ja is the default again
    check([&] {
        EXPECT_FALSE(no->amDefault);
        EXPECT_FALSE(goOn->amDefault);
        EXPECT_TRUE(yes->amDefault);
    });
    key(kbTab);
    key(kbTab);  // Nein once more
    key(kbEnter);
    EXPECT_EQ(run(), cmNo);
    EXPECT_EQ(pressesOf(yes, cmYes), 0);
}

TEST_F(ButtonTest, SpacePressesOnlyTheFocusedButton) {
    key(' ');  // the line takes it
    key(kbTab);
    key(kbTab);
    key(kbTab);  // Weiter
    key(kbSpace);
    EXPECT_EQ(run(), cmCancel);  // the script ran out
    EXPECT_EQ(line->data, " ");
    EXPECT_EQ(pressesOf(goOn, cmGoOn), 1);
    EXPECT_EQ(dialog->commands.size(), 1u);
}

TEST_F(ButtonTest, HotKeys) {
    key(kbAltW);  // from the input line
    key('w');     // typed into the line
    key(kbTab);   // Ja has the focus and passes letters on
    key('W');
    key('n');
    EXPECT_EQ(run(), cmNo);
    EXPECT_EQ(line->data, "w");
    EXPECT_EQ(pressesOf(goOn, cmGoOn), 2);
}

TEST_F(ButtonTest, ClickPressesWhenReleasedOverTheButton) {
    const TPoint face = screenOf(goOn, 4, 0);
    click(face.x, face.y);
    // Pressed, dragged off and released elsewhere: nothing.
    mouse(Kind::MouseDown, face.x, face.y);
    mouse(Kind::MouseMove, face.x, face.y + 3);
    mouse(Kind::MouseUp, face.x, face.y + 3);
    // The margin column left of the face does not count.
    const TPoint margin = screenOf(goOn, 0, 0);
    click(margin.x, margin.y);
    run();
    EXPECT_EQ(pressesOf(goOn, cmGoOn), 1);
    // A plain button does not take the focus.
    EXPECT_TRUE(line->state & sfFocused);
}

TEST_F(ButtonTest, GrabFocusButtonTakesTheFocusWhenClicked) {
    auto* grab = add(new TButton(TRect(40, 2, 50, 4), "~G~reif", cmGoOn, bfGrabFocus));
    add(new TInputLine(TRect(2, 8, 30, 9), 20));
    const TPoint face = screenOf(grab, 3, 0);
    click(face.x, face.y);
    run();
    EXPECT_TRUE(grab->state & sfFocused);
    EXPECT_EQ(pressesOf(grab, cmGoOn), 1);
}

TEST_F(ButtonTest, DrawsTheShadowAndThePressedLook) {
    const TPoint face = screenOf(goOn, 4, 0);
    paint();
    // "~W~eiter" in 12 columns: the face is columns 1..10, the shadow column 11.
    EXPECT_EQ(viewRow(goOn, 0), "   Weiter  \xDC");
    EXPECT_EQ(viewRow(goOn, 1), "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
    const TPoint at = screenOf(goOn, 0, 0);
    EXPECT_EQ(attrAt(at.x + 3, at.y), goOn->mapColor(5));  // hot key
    EXPECT_EQ(attrAt(at.x + 4, at.y), goOn->mapColor(1));  // normal
    EXPECT_EQ(attrAt(at.x, at.y), goOn->mapColor(8));      // margin: shadow colour
    mouse(Kind::MouseDown, face.x, face.y);
    check([&] {
        // Held down: the face moves right onto the shadow, which disappears.
        EXPECT_EQ(viewRow(goOn, 0), "    Weiter  ");
        EXPECT_EQ(viewRow(goOn, 1), "            ");
    });
    mouse(Kind::MouseUp, face.x, face.y);
    check([&] { EXPECT_EQ(viewRow(goOn, 0), "   Weiter  \xDC"); });
    run();
}

TEST_F(ButtonTest, DefaultAndFocusedColours) {
    paint();
    // Column 2 is face, left of the titles.
    const TPoint yesAt = screenOf(yes, 2, 0), noAt = screenOf(no, 2, 0);
    EXPECT_EQ(attrAt(yesAt.x, yesAt.y), yes->mapColor(2));
    EXPECT_EQ(attrAt(noAt.x, noAt.y), no->mapColor(1));
    no->focus();
    paint();
    EXPECT_EQ(attrAt(noAt.x, noAt.y), no->mapColor(3));
    EXPECT_EQ(attrAt(yesAt.x, yesAt.y), yes->mapColor(1));
}

TEST_F(ButtonTest, MonochromeShowsMarkersInsteadOfTheShadow) {
    app->setScreenMode(apMonochrome);
    no->focus();
    paint();
    EXPECT_EQ(viewRow(no, 0), "\xAF[ Nein ]\xAE");
    EXPECT_EQ(viewRow(no, 1), "          ");
    EXPECT_EQ(viewRow(yes, 0), " [  Ja  ] ");
    line->focus();
    paint();
    EXPECT_EQ(viewRow(yes, 0), "\x1A[  Ja  ]\x1B");
    app->setScreenMode(apColor);
}

TEST_F(ButtonTest, DisabledWhileItsCommandIsDisabled) {
    app->disableCommand(cmGoOn);
    key(kbAltW);
    check([&] {
        EXPECT_TRUE(goOn->state & sfDisabled);
        const TPoint at = screenOf(goOn, 4, 0);
        EXPECT_EQ(attrAt(at.x, at.y), goOn->mapColor(4));
        app->enableCommand(cmGoOn);
    });
    key(kbAltW);
    run();
    EXPECT_FALSE(goOn->state & sfDisabled);
    EXPECT_EQ(pressesOf(goOn, cmGoOn), 1);
}

TEST_F(ButtonTest, TakesTheCommandSetWhenItsDialogJoinsTheProgram) {
    app->disableCommand(cmGoOn);  // after the buttons were made
    open();
    // At once, not only after the next idle pass tells the views.
    EXPECT_TRUE(goOn->state & sfDisabled);
    EXPECT_FALSE(yes->state & sfDisabled);
}

TEST_F(ButtonTest, BroadcastButtonTellsItsOwnerDirectly) {
    auto* b = add(new TButton(TRect(40, 2, 50, 4), "~B~ericht", cmGoOn, bfBroadcast));
    line->focus();
    sendKey(kbAltB);
    EXPECT_TRUE(dialog->sawBroadcast(cmGoOn, b));
    EXPECT_FALSE(dialog->sawCommand(cmGoOn));
}

}  // namespace
}  // namespace controls_test
