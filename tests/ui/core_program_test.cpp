// The program object: its event queue and the conversion of terminal input,
// idle processing, the screen flush (only changed cells, the cursor), and
// terminals that are resized, too small, or gone.
#include <string>
#include <vector>

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/statusline.h"
#include "platform/ui/views/window.h"
#include "tests/ui/core_support.h"

namespace core_test {
namespace {

using Kind = term::InputEvent::Kind;

// Shows one character; records the events it gets.
class Probe : public TView {
public:
    explicit Probe(const TRect& r) : TView(r) {
        // Selectable, so that the probe can take the focus and get keys; with ofFirstClick the
        // click that selects it also reaches it as an event.
        options |= ofSelectable | ofFirstClick;
        // Moves, repeats and releases of the mouse must get through as well, not just presses.
        eventMask = 0xFFFF;
    }
    void draw() override { writeChar(0, 0, shown, 1, size.x); }
    // The base class goes first so that a click can select the view. The event is copied before
    // clearEvent, which would wipe its type. Commands and broadcasts stay uncleared and can travel
    // on to the application's hook.
    void handleEvent(TEvent& event) override {
        TView::handleEvent(event);
        if (event.what & (evMouse | evKeyDown)) received.push_back(event);
        if (event.what & (evMouse | evKeyDown)) clearEvent(event);
    }
    std::uint8_t shown = 'x';
    std::vector<TEvent> received;
};

using ProgramTest = CoreTest;

TEST_F(ProgramTest, QueuedEventsComeFirstAndInOrder) {
    std::vector<std::uint16_t> seen;
    app->onEvent = [&](TEvent& event) {
        if (event.what == evCommand) seen.push_back(event.message.command);
        if (event.what == evKeyDown) seen.push_back(event.keyDown.keyCode);
    };
    // The step runs while the program is asking the terminal for input, so the commands enter the
    // queue from inside the running loop, ahead of the F5 in the next step.
    terminal.check([&] {
        for (std::uint16_t c : {200, 201, 202}) {
            TEvent e;
            e.what = evCommand;
            e.message.command = c;
            app->putEvent(e);
        }
    });
    terminal.key(term::kbF5);
    run();
    EXPECT_EQ(seen, (std::vector<std::uint16_t>{200, 201, 202, term::kbF5}));
}

TEST_F(ProgramTest, TerminalInputBecomesEventsInScreenCoordinates) {
    // Row 5 of the desktop is row 6 of the screen, so the mouse events at (12, 6) and (13, 6) hit
    // this one-row view.
    auto* probe = new Probe(TRect(10, 5, 20, 6));
    app->deskTop->insert(probe);
    terminal.key(term::kbCtrlLeft, kbCtrlShift);
    terminal.mouse(Kind::MouseDown, 12, 6, term::mbRightButton, true);
    terminal.mouse(Kind::MouseAuto, 12, 6, term::mbRightButton);
    terminal.mouse(Kind::MouseMove, 13, 6, term::mbRightButton);
    terminal.mouse(Kind::MouseUp, 13, 6, term::mbRightButton);
    run();
    ASSERT_EQ(probe->received.size(), 5u);
    const TEvent& key = probe->received[0];
    EXPECT_EQ(key.what, evKeyDown);
    EXPECT_EQ(key.keyDown.keyCode, term::kbCtrlLeft);
    EXPECT_EQ(key.keyDown.controlKeyState, kbCtrlShift);
    const TEvent& down = probe->received[1];
    EXPECT_EQ(down.what, evMouseDown);
    // The position stays in screen coordinates; in the probe's own it would be (2, 0).
    EXPECT_EQ(down.mouse.where, (TPoint{12, 6}));
    EXPECT_EQ(down.mouse.buttons, mbRightButton);
    EXPECT_EQ(down.mouse.eventFlags, meDoubleClick);
    EXPECT_EQ(probe->received[2].what, evMouseAuto);
    EXPECT_EQ(probe->received[3].what, evMouseMove);
    EXPECT_EQ(probe->received[3].mouse.eventFlags, meMouseMoved);
    EXPECT_EQ(probe->received[4].what, evMouseUp);
    // The script sent the release with the right button set, but the event reports no button as
    // held.
    EXPECT_EQ(probe->received[4].mouse.buttons, 0);
}

// Long work looks at the keyboard between its pieces (escapePressed): what
// the user types or clicks meanwhile acts after the work, in order, also
// behind events the program had queued; only Esc ends the work, and a
// held button's repeats are left out.
TEST_F(ProgramTest, InputDuringLongWorkArrivesAfterItInOrder) {
    auto* probe = new Probe(TRect(10, 5, 20, 6));
    app->deskTop->insert(probe);
    int pieces = 0;
    bool stoppedByEsc = false;
    // Command 300 stands for the long work. It is marked as handled before the loop starts, and
    // every escapePressed() that returns false counts as one finished piece.
    app->onEvent = [&](TEvent& event) {
        if (event.what != evCommand || event.message.command != 300) return;
        event.what = evNothing;
        while (!(stoppedByEsc = app->escapePressed())) ++pieces;
    };
    terminal.check([&] {
        // The second command tests the order: it was queued before any of the input, so it must be
        // handled before the input that the work put aside.
        TEvent work, later;
        work.what = later.what = evCommand;
        work.message.command = 300;
        later.message.command = 301;
        app->putEvent(work);
        app->putEvent(later);  // queued before the work began
    });
    // Looked at during the work, one at each look at the keyboard.
    terminal.key(term::kbF5);
    terminal.mouse(Kind::MouseDown, 12, 6);
    terminal.mouse(Kind::MouseAuto, 12, 6);
    terminal.mouse(Kind::MouseUp, 12, 6);
    terminal.check([] {});  // a look that finds nothing
    terminal.key('a');
    terminal.key(term::kbEsc);
    std::vector<std::uint16_t> commands;
    // The first hook is copied before it is replaced, otherwise the new one would call itself. The
    // new hook notes the command before passing the event on, because the first hook sets 300 to
    // evNothing.
    auto handler = app->onEvent;
    app->onEvent = [&](TEvent& event) {
        if (event.what == evCommand) commands.push_back(event.message.command);
        handler(event);
    };
    run();
    EXPECT_TRUE(stoppedByEsc);
    // Six looks find no Esc: F5, press, repeat, release, the empty step and 'a'. The seventh finds
    // it and is not counted.
    EXPECT_EQ(pieces, 6);
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{300, 301}));
    ASSERT_EQ(probe->received.size(), 4u) << "F5, the click and 'a'; the repeat and Esc are not kept";
    EXPECT_EQ(probe->received[0].keyDown.keyCode, term::kbF5);
    EXPECT_EQ(probe->received[1].what, evMouseDown);
    EXPECT_EQ(probe->received[2].what, evMouseUp);
    EXPECT_EQ(probe->received[3].keyDown.keyCode, 'a');
}

TEST_F(ProgramTest, QuitEndsTheProgramLoop) {
    terminal.check([&] {
        TEvent quit;
        quit.what = evCommand;
        quit.message.command = cmQuit;
        app->putEvent(quit);
    });
    terminal.key(term::kbF5);  // never read
    EXPECT_EQ(run(), cmQuit);
    // The unread F5 shows that cmQuit ended the loop and not the hangup that follows a used-up
    // script.
    EXPECT_FALSE(terminal.scriptDone());
}

TEST_F(ProgramTest, IdleBroadcastsAChangedCommandSetOnce) {
    auto* probe = new RecordView(TRect(0, 0, 1, 1), 0, 'p');
    app->deskTop->insert(probe);
    // Clearing inside the loop drops the broadcasts from the time before. The change is announced
    // when the program is next idle, which is before the following step runs.
    terminal.check([&] {
        probe->broadcasts.clear();
        app->disableCommand(cmCopy);
    });
    terminal.check([&] {
        EXPECT_EQ(probe->broadcasts, (std::vector<std::uint16_t>{cmCommandSetChanged}));
        EXPECT_FALSE(app->commandSetChanged);
        // The command is already disabled, so the flag stays false and the list checked after
        // run() still has one entry.
        app->disableCommand(cmCopy);  // no change: nothing to tell
    });
    run();
    EXPECT_EQ(probe->broadcasts, (std::vector<std::uint16_t>{cmCommandSetChanged}));
}

// A status line that turns F3 into cmOK (and records what it saw first).
class ProbeStatusLine : public TStatusLine {
public:
    explicit ProbeStatusLine(const TRect& r) : TStatusLine(r, *new TStatusDef(0, 0xFFFF)) {}
    // The key is recorded before F3 is rewritten in place. Whoever handles the event next then
    // sees a command instead of a key. The base class is not called, so no other status line
    // behaviour interferes.
    void handleEvent(TEvent& event) override {
        if (event.what == evKeyDown) keys.push_back(event.keyDown.keyCode);
        if (event.what == evKeyDown && event.keyDown.keyCode == term::kbF3) {
            event.what = evCommand;
            event.message.command = cmOK;
        }
    }
    std::vector<std::uint16_t> keys;
};

class StatusApp : public TestApp {
public:
    using TestApp::TestApp;
    TStatusLine* initStatusLine(const TRect& r) override {
        // Takes the bottom row of the given area: for 80x25 that is (0, 24, 80, 25).
        return new ProbeStatusLine(TRect(r.a.x, r.b.y - 1, r.b.x, r.b.y));
    }
};

// Needs its own application class and so does without the fixture. Terminal and system are
// declared before the application so that they outlive it.
TEST(ProgramStatusLine, SeesEveryKeyFirstAlsoInsideADialog) {
    ScriptTerminal terminal;
    sys::FakeSystem system;
    StatusApp app(terminal, system);
    app.init();
    // The cast holds because initStatusLine creates exactly this type; init() has to run first.
    auto* status = static_cast<ProbeStatusLine*>(app.statusLine);
    terminal.key(term::kbF5);
    terminal.key(term::kbF3);  // becomes cmOK, which ends the dialog
    TDialog* dialog = makeDialog(10, 5, 30, 8);
    // execView runs the dialog's own event loop, so this shows that the status line is also asked
    // there. The dialog still exists afterwards and is destroyed by the test.
    EXPECT_EQ(app.deskTop->execView(dialog), cmOK);
    EXPECT_EQ(status->keys, (std::vector<std::uint16_t>{term::kbF5, term::kbF3}));
    destroy(dialog);
}

TEST_F(ProgramTest, AFlushSendsOnlyTheCellsThatChanged) {
    auto* probe = new Probe(TRect(10, 5, 14, 6));
    app->deskTop->insert(probe);
    paint();
    EXPECT_EQ(terminal.cellsPut, 80u * 25u) << "the first flush sends the whole screen";
    EXPECT_EQ(terminal.text(10, 6, 4), "xxxx");

    terminal.cellsPut = 0;
    // All views draw again, but the result is compared with what the terminal already has.
    app->requestRepaint();
    paint();
    EXPECT_EQ(terminal.cellsPut, 0u) << "a repaint that changes nothing sends nothing";

    probe->shown = 'y';
    // Changing the character alone alters nothing on the screen; drawView() has to draw it. The
    // cell count is still 0 from the check before.
    probe->drawView();
    paint();
    EXPECT_EQ(terminal.cellsPut, 4u);
    EXPECT_EQ(terminal.text(9, 6, 6), "\xB0yyyy\xB0");

    terminal.cellsPut = 0;
    // The view moves from columns 10..13 to 11..14. Column 10 becomes background and 14 becomes
    // 'y', while 11..13 keep their content and are not sent.
    probe->moveTo(11, 5);  // one cell uncovered, one newly covered
    paint();
    EXPECT_EQ(terminal.cellsPut, 2u);
    EXPECT_EQ(terminal.text(10, 6, 6), "\xB0yyyy\xB0");
}

TEST_F(ProgramTest, TheCursorIsShownWhereTheFocusedViewWantsItUnlessCovered) {
    auto* window = new TWindow(TRect(10, 5, 40, 15), "W", 1);
    auto* field = new Probe(TRect(2, 2, 20, 3));
    window->insert(field);
    app->deskTop->insert(window);
    field->showCursor();
    field->setCursor(4, 0);
    paint();
    EXPECT_TRUE(terminal.cursorVisible());
    EXPECT_EQ(terminal.cursorX(), 10 + 2 + 4);
    EXPECT_EQ(terminal.cursorY(), 1 + 5 + 2);
    EXPECT_FALSE(terminal.cursorInsertShape());
    field->blockCursor();
    paint();
    EXPECT_TRUE(terminal.cursorInsertShape());

    // The field is 18 cells wide, so its columns are 0..17.
    field->setCursor(18, 0);  // just outside the field
    paint();
    EXPECT_FALSE(terminal.cursorVisible());

    field->setCursor(4, 0);
    // In desktop coordinates the cursor is at (16, 7), inside the cover's columns 14..19 and rows
    // 6..9.
    auto* cover = new TView(TRect(14, 6, 20, 10));  // over the cursor cell, in the desktop
    app->deskTop->insert(cover);
    paint();
    EXPECT_FALSE(terminal.cursorVisible()) << "under a view in front";
    // The cover has to go first, otherwise the last check would pass without hideCursor() having
    // any effect.
    destroy(cover);
    field->hideCursor();
    paint();
    EXPECT_FALSE(terminal.cursorVisible());
}

TEST_F(ProgramTest, BelowTheMinimumSizeOnlyANoticeShowsUntilTheTerminalGrows) {
    std::vector<std::uint16_t> keys;
    app->onEvent = [&](TEvent& event) {
        if (event.what == evKeyDown) keys.push_back(event.keyDown.keyCode);
    };
    auto* window = new TWindow(TRect(10, 5, 40, 15), "W", 1);
    app->deskTop->insert(window);
    terminal.resize(60, 20);
    terminal.check([&] {
        EXPECT_TRUE(app->screenTooSmall());
        // The notice has 51 characters, which leaves 9 of 60 columns: 4 on the left and 5 on the
        // right.
        EXPECT_EQ(terminal.row(10), "    Das Fenster ist zu klein: mindestens 80x25 Zeichen.     ");
        EXPECT_EQ(terminal.row(0), std::string(60, ' '));
        EXPECT_FALSE(terminal.cursorVisible());
        EXPECT_EQ(app->size, (TPoint{80, 25})) << "the views keep the minimum size";
    });
    terminal.key(term::kbF5);  // swallowed
    terminal.mouse(Kind::MouseDown, 20, 6);
    terminal.mouse(Kind::MouseUp, 20, 6);
    terminal.resize(100, 30);
    terminal.check([&] {
        EXPECT_FALSE(app->screenTooSmall());
        // Two of the 30 rows lie outside the desktop, one above and one below it.
        EXPECT_EQ(app->deskTop->size, (TPoint{100, 28}));
        EXPECT_EQ(terminal.ch(99, 28), 0xB0) << "the desktop fills the larger screen";
        EXPECT_EQ(terminal.text(13, 7, 2), "\xC9\xCD") << "the window is back, moved in proportion";
    });
    terminal.key(term::kbF6);
    run();
    EXPECT_EQ(keys, (std::vector<std::uint16_t>{term::kbF6}));
    // 80x23 -> 100x28: 10 * 100 / 80 and 5 * 28 / 23, rounded.
    EXPECT_EQ(window->getBounds(), TRect(13, 6, 50, 18));
}

TEST_F(ProgramTest, TheNoticeIsWrappedToANarrowWindow) {
    terminal.resize(40, 10);
    terminal.check([&] {
        std::vector<std::string> screen;
        for (int y = 0; y < 10; ++y) screen.push_back(terminal.row(y));
        const std::string blank(40, ' ');
        // The first line ends after 36 characters, as the next word would make it 42. The lines
        // are centred separately, with 2 and 13 blanks on either side, and together fill the
        // middle rows 4 and 5.
        EXPECT_EQ(screen,
                  (std::vector<std::string>{blank, blank, blank, blank, "  Das Fenster ist zu klein: mindestens  ",
                                            "             80x25 Zeichen.             ", blank, blank, blank, blank}));
    });
    run();
}

TEST_F(ProgramTest, CtrlLWritesTheWholeScreenAgain) {
    auto* window = new TWindow(TRect(10, 5, 40, 15), "W", 1);
    app->deskTop->insert(window);
    std::vector<std::uint16_t> keys;
    app->onEvent = [&](TEvent& event) {
        if (event.what == evKeyDown) keys.push_back(event.keyDown.keyCode);
    };
    std::string before;
    // The row is read inside the loop, once the first flush has drawn it. scribble() then changes
    // the terminal without the program's knowledge, so a flush that compares cells would find
    // nothing to send.
    terminal.check([&] {
        before = terminal.row(6);
        terminal.scribble(0, 6, "$ Ausgabe eines anderen Programms");
        terminal.scribble(0, 24, "$");
    });
    terminal.key(term::kbCtrlL);
    terminal.check([&] {
        EXPECT_EQ(terminal.row(6), before);
        EXPECT_EQ(terminal.ch(0, 24), ' ');
        EXPECT_EQ(terminal.redrawCount(), 1);
    });
    run();
    EXPECT_TRUE(keys.empty()) << "Ctrl+L is the program's own, no view sees it";
}

TEST_F(ProgramTest, AResizeKeepsDialogsOnTheDesktop) {
    terminal.resize(120, 40);
    TDialog* centred = nullptr;
    TDialog* placed = nullptr;
    // Created inside a step because the resize takes effect when the loop reads it. The pointers
    // live outside so that later steps can use them.
    terminal.check([&] {
        centred = new TDialog(TRect(0, 0, 40, 10), "Mitte");
        centred->options |= ofCentered;
        app->deskTop->insert(centred);
        placed = new TDialog(TRect(70, 25, 110, 35), "Rechts unten");
        app->deskTop->insert(placed);
        // The desktop is 120x38 here: (120 - 40) / 2 = 40 and (38 - 10) / 2 = 14.
        EXPECT_EQ(centred->getBounds(), TRect(40, 14, 80, 24));
    });
    terminal.resize(80, 25);
    terminal.check([&] {
        EXPECT_EQ(centred->getBounds(), TRect(20, 6, 60, 16)) << "still centred";
        // At 80x23 the right edge 110 and the bottom edge 35 stick out, so the dialog moves to 80
        // - 40 = 40 and 23 - 10 = 13 and keeps its size.
        EXPECT_EQ(placed->getBounds(), TRect(40, 13, 80, 23)) << "moved in just far enough";
    });
    terminal.resize(100, 30);
    terminal.check([&] { EXPECT_EQ(centred->getBounds(), TRect(30, 9, 70, 19)); });
    run();
}

// The help window runs on the program itself, not on the desktop, and as a
// window it grows in proportion to its owner: shrinking the terminal made it
// smaller than it was made for.
TEST_F(ProgramTest, AResizeKeepsWindowsOnTheProgramAtTheirSize) {
    terminal.resize(130, 45);
    TWindow* centred = nullptr;
    TWindow* zoomed = nullptr;
    terminal.check([&] {
        centred = new TWindow(TRect(0, 0, 50, 18), "Hilfe", wnNoNumber);
        centred->options |= ofCentered;
        app->insert(centred);
        zoomed = new TWindow(TRect(0, 0, 50, 18), "Gross", wnNoNumber);
        zoomed->options |= ofCentered;
        app->insert(zoomed);
        zoomed->zoom();
        // Centred on the whole screen, not on the desktop: (130 - 50) / 2 = 40 and (45 - 18) / 2 =
        // 13, rounded down.
        EXPECT_EQ(centred->getBounds(), TRect(40, 13, 90, 31));
        EXPECT_EQ(zoomed->getBounds(), TRect(0, 0, 130, 45));
    });
    terminal.resize(80, 25);
    terminal.check([&] {
        EXPECT_EQ(centred->getBounds(), TRect(15, 3, 65, 21)) << "its own size, centred";
        EXPECT_EQ(zoomed->getBounds(), TRect(0, 0, 80, 25)) << "a zoomed window fills the screen again";
    });
    terminal.resize(100, 30);
    terminal.check([&] {
        EXPECT_EQ(centred->getBounds(), TRect(25, 6, 75, 24));
        EXPECT_EQ(zoomed->getBounds(), TRect(0, 0, 100, 30));
        zoomed->zoom();
        // The remembered bounds would end at row 31 of a screen with 30 rows. The size 50x18 is
        // kept and the position worked out anew.
        EXPECT_EQ(zoomed->getBounds(), TRect(25, 6, 75, 24))
            << "zoomed at 130x45, where it stood at (40,13): it comes back on the screen, centred";
    });
    run();
}

// A window grows with a larger terminal; made on a large one, it must not
// shrink below the size it was made for when the terminal gets smaller
// (the installer's file viewer, 80x23, opened at 120x30, became 53x19).
TEST_F(ProgramTest, AWindowMadeOnALargeScreenKeepsItsSizeWhenTheScreenShrinks) {
    terminal.resize(120, 40);
    TWindow* window = nullptr;
    terminal.check([&] {
        window = new TWindow(TRect(60, 20, 100, 35), "W", 1);
        app->deskTop->insert(window);
    });
    terminal.resize(80, 25);
    // In proportion the width would drop from 40 to about 27. Instead 40x15 is kept and placed
    // against the right and bottom edges of the 80x23 desktop.
    terminal.check([&] { EXPECT_EQ(window->getBounds(), TRect(40, 8, 80, 23)) << "its size, moved in"; });
    terminal.resize(120, 40);
    // Growth starts from the current bounds, not from the original ones: 40 * 120 / 80 = 60 and 8
    // * 38 / 23 = 13. The window ends up at 60x25, larger than it was made.
    terminal.check([&] { EXPECT_EQ(window->getBounds(), TRect(60, 13, 120, 38)) << "grown in proportion"; });
    run();
}

TEST_F(ProgramTest, ATinyTerminalDoesNotBreakAnything) {
    // With no cells at all there is nowhere to put the notice, and the program still has to keep
    // running.
    terminal.resize(0, 0);
    terminal.check([&] { EXPECT_TRUE(app->screenTooSmall()); });
    terminal.resize(3, 1);
    // Even the first word just fits three columns, and the rest of the notice has no row left.
    terminal.check([&] { EXPECT_EQ(terminal.row(0), "Das"); });
    terminal.resize(80, 25);
    // Row 1 is the desktop's first row, so its background shows that the normal screen is back.
    terminal.check([&] { EXPECT_EQ(terminal.ch(0, 1), 0xB0); });
    run();
}

}  // namespace
}  // namespace core_test
