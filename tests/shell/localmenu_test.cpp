// The menu of the right mouse button: where it opens and what it sends.
#include "tests/shell/shell_fixture.h"

#include "quillbox/common/commands.h"
#include "quillbox/shell/localmenu.h"

namespace shell_test {
namespace {

using namespace term;

TEST(LocalMenuPosition, FollowsTheMouseAndAvoidsTheEdges) {
    const TPoint box{24, 13};
    struct Case {
        TPoint mouse;
        TPoint at;  // desktop coordinates of the box
    } cases[] = {
        {{10, 5}, {11, 4}},                         // right of and below the mouse
        {{51, 11}, {52, 10}},                       // the last position that still opens that way
        {{52, 5}, {27, 4}},                         // near the right edge: to the left of the mouse
        {{79, 5}, {54, 4}},   {{10, 12}, {11, 0}},  // bottom half: above the mouse
        {{10, 20}, {11, 8}},  {{10, 0}, {11, 0}},   // top line: one line lower
        {{10, 23}, {11, 10}},                       // line 23: above the mouse and one line higher
        {{60, 23}, {35, 10}},
    };
    for (const Case& c : cases) {
        const TPoint at = LocalMenuPosition(c.mouse, box);
        EXPECT_EQ(at, c.at) << "mouse " << c.mouse.x << "," << c.mouse.y;
    }
}

TEST_F(ShellTest, RightClickOpensTheLocalMenuAndQueuesTheChoice) {
    terminal.addStep([&] { terminal.pushMouse(InputEvent::Kind::MouseDown, 10, 5, term::mbRightButton); });
    step(
        [&] {
            // Box at desktop (11,4), i.e. screen (11,5); its frame starts one
            // column in, after the box's margin.
            const ScreenPos p = find("Laden/Drucken");
            ASSERT_TRUE(p.found());
            EXPECT_EQ(p.y, 6);
            EXPECT_GT(p.x, 11);
            EXPECT_LT(p.x, 15);
            EXPECT_TRUE(shows("Memo") && shows("Shift+F6"));
            EXPECT_EQ(terminal.cellAt(12, 5).ch, 0xDA);  // the frame's top left corner
            EXPECT_EQ(terminal.cellAt(10, 5).ch, 0xB0);  // desktop left of the box
        },
        {kbEsc});
    step([&] { EXPECT_FALSE(shows("Laden/Drucken")); }, {kbAltX});
    run();
}

TEST_F(ShellTest, LocalMenuChoiceReachesTheDispatch) {
    // An open, empty form file: the search the local menu queues reports it.
    step([&] {
        std::unique_ptr<sys::File> file;
        ASSERT_EQ(system.open("/app/LEER.DAT", sys::OpenMode::Create, file), sys::ioOk);
        state().FormFile = std::move(file);
        state().FormFileOpen = true;
        app().enableCommand(cmSearch);
    });
    terminal.addStep([&] { terminal.pushMouse(InputEvent::Kind::MouseDown, 40, 18, term::mbRightButton); });
    step([&] { EXPECT_TRUE(shows("Suchen")); }, {kbAltU});
    step([&] { EXPECT_TRUE(shows("Die Datei ist leer!")); }, {kbEnter, kbAltX});
    run();
}

}  // namespace
}  // namespace shell_test
