// Scroll bars: drawing of arrows, page area and thumb; clicks on the parts,
// auto-repeat, dragging the thumb, keys; the broadcasts to the owner.
#include "platform/ui/views/scrollbar.h"
#include "tests/ui/controls_support.h"

namespace controls_test {
namespace {

using namespace term;
using Kind = InputEvent::Kind;

class ScrollBarTest : public ControlsTest {
protected:
    ScrollBarTest() {
        bar = add(new TScrollBar(TRect(40, 2, 41, 12)));  // 10 rows: arrows at 0 and 9
        bar->setParams(0, 0, 100, 10, 1);
    }
    std::string column() {
        std::string s;
        for (int y = 0; y < bar->size.y; ++y) {
            const TPoint p = screenOf(bar, 0, y);
            s += screenText(p.x, p.y, 1);
        }
        return s;
    }
    TPoint at(int y) { return screenOf(bar, 0, y); }
    int changes() const {
        int n = 0;
        for (const auto& m : dialog->broadcasts) n += m.command == cmScrollBarChanged && m.infoPtr == bar;
        return n;
    }
    TScrollBar* bar;
};

TEST_F(ScrollBarTest, DrawsArrowsPageAreaAndThumb) {
    paint();
    EXPECT_EQ(column(), "\x1E\xFE\xB1\xB1\xB1\xB1\xB1\xB1\xB1\x1F");
    const TPoint top = at(0), thumb = at(1), page = at(2);
    EXPECT_EQ(attrAt(top.x, top.y), bar->mapColor(2));
    EXPECT_EQ(attrAt(thumb.x, thumb.y), bar->mapColor(3));
    EXPECT_EQ(attrAt(page.x, page.y), bar->mapColor(1));
    bar->setValue(50);
    paint();
    EXPECT_EQ(column(), "\x1E\xB1\xB1\xB1\xB1\xFE\xB1\xB1\xB1\x1F");
    bar->setValue(100);
    paint();
    EXPECT_EQ(column(), "\x1E\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xFE\x1F");
    // Without a range there is no thumb.
    bar->setRange(0, 0);
    paint();
    EXPECT_EQ(column(), "\x1E\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2\x1F");
}

TEST_F(ScrollBarTest, HorizontalBarUsesSidewaysArrows) {
    auto* h = add(new TScrollBar(TRect(2, 14, 8, 15)));
    h->setParams(3, 0, 3, 1, 1);
    paint();
    EXPECT_EQ(viewRow(h, 0), "\x11\xB1\xB1\xB1\xFE\x10");
}

TEST_F(ScrollBarTest, ClicksOnArrowsAndPageArea) {
    click(at(9).x, at(9).y);  // down arrow
    check([&] {
        EXPECT_EQ(bar->value, 1);
        EXPECT_TRUE(dialog->sawBroadcast(cmScrollBarClicked, bar));
        EXPECT_EQ(changes(), 1);
    });
    click(at(6).x, at(6).y);  // page area below the thumb
    check([&] { EXPECT_EQ(bar->value, 11); });
    click(at(0).x, at(0).y);  // up arrow
    check([&] { EXPECT_EQ(bar->value, 10); });
    click(at(0).x, at(0).y);
    run();
    EXPECT_EQ(bar->value, 9);
    EXPECT_EQ(changes(), 4);
}

TEST_F(ScrollBarTest, ValueStaysInItsRange) {
    click(at(0).x, at(0).y);  // already at the minimum
    run();
    EXPECT_EQ(bar->value, 0);
    EXPECT_EQ(changes(), 0);
    bar->setValue(500);
    EXPECT_EQ(bar->value, 100);
    bar->setParams(-5, 10, 5, 2, 1);  // a maximum below the minimum is raised to it
    EXPECT_EQ(bar->minVal, 10);
    EXPECT_EQ(bar->maxVal, 10);
    EXPECT_EQ(bar->value, 10);
}

TEST_F(ScrollBarTest, HeldArrowRepeats) {
    mouse(Kind::MouseDown, at(9).x, at(9).y);
    for (int i = 0; i < 3; ++i) mouse(Kind::MouseAuto, at(9).x, at(9).y);
    // Off the arrow the repeats do nothing.
    mouse(Kind::MouseAuto, at(5).x, at(5).y);
    mouse(Kind::MouseUp, at(9).x, at(9).y);
    run();
    EXPECT_EQ(bar->value, 4);
}

TEST_F(ScrollBarTest, DraggingTheThumb) {
    mouse(Kind::MouseDown, at(1).x, at(1).y);
    mouse(Kind::MouseMove, at(5).x, at(5).y);
    check([&] {
        // The thumb follows the mouse; the value changes on release.
        EXPECT_EQ(column(), "\x1E\xB1\xB1\xB1\xB1\xFE\xB1\xB1\xB1\x1F");
        EXPECT_EQ(bar->value, 0);
    });
    mouse(Kind::MouseUp, at(5).x, at(5).y);
    check([&] { EXPECT_EQ(bar->value, 57); });
    // Dragged onto the arrow: the thumb stops at the end of the page area.
    mouse(Kind::MouseDown, at(5).x, at(5).y);
    mouse(Kind::MouseMove, at(9).x, at(9).y);
    mouse(Kind::MouseUp, at(9).x, at(9).y);
    run();
    EXPECT_EQ(bar->value, 100);
}

TEST_F(ScrollBarTest, WindowBarTakesKeysOnlyWhenAskedTo) {
    auto* keyed = dialog->standardScrollBar(sbVertical | sbHandleKeyboard);
    keyed->setParams(0, 0, 10, 5, 1);
    sendKey(kbPgDn);  // nobody focused takes it: it reaches the bars afterwards
    EXPECT_EQ(keyed->value, 5);
    EXPECT_EQ(bar->value, 0);
}

TEST_F(ScrollBarTest, Keys) {
    struct KeyCase {
        std::uint16_t key;
        int value;
    };
    const KeyCase vertical[] = {{kbDown, 1}, {kbPgDn, 11}, {kbUp, 10}, {kbPgUp, 0}, {kbCtrlPgDn, 100}, {kbCtrlPgUp, 0}};
    for (const KeyCase& c : vertical) {
        TEvent event;
        event.what = evKeyDown;
        event.keyDown.keyCode = c.key;
        bar->handleEvent(event);
        EXPECT_EQ(event.what, evNothing) << std::hex << c.key;
        EXPECT_EQ(bar->value, c.value) << std::hex << c.key;
    }
    auto* h = add(new TScrollBar(TRect(2, 14, 20, 15)));
    h->setParams(5, 0, 20, 4, 1);
    const KeyCase horizontal[] = {{kbRight, 6},    {kbCtrlRight, 10}, {kbLeft, 9},
                                  {kbCtrlLeft, 5}, {kbEnd, 20},       {kbHome, 0}};
    for (const KeyCase& c : horizontal) {
        TEvent event;
        event.what = evKeyDown;
        event.keyDown.keyCode = c.key;
        h->handleEvent(event);
        EXPECT_EQ(h->value, c.value) << std::hex << c.key;
    }
    // Keys of the other direction are left alone.
    TEvent event;
    event.what = evKeyDown;
    event.keyDown.keyCode = kbDown;
    h->handleEvent(event);
    EXPECT_EQ(event.what, evKeyDown);
}

}  // namespace
}  // namespace controls_test
