// The status line: the definition for the current help context, its keys,
// the mouse, and the hint after the items.
#include <gtest/gtest.h>

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/dialog.h"
#include "platform/ui/views/window.h"
#include "tests/ui/menus_app.h"

namespace menus_test {
namespace {

enum { kNormal = 2, kDisabled = 3, kShortcut = 4, kSelected = 5, kShortcutSelected = 7 };

class StatusLineTest : public MenuTest {
protected:
    // A window on the desktop whose context the status line follows.
    void SetUp() override {
        MenuTest::SetUp();
        window = new TWindow(TRect(10, 3, 50, 13), "Test", wnNoNumber);
        app->deskTop->insert(window);
    }
    void showContext(std::uint16_t ctx) {
        window->helpCtx = ctx;
        app->statusLine->update();
        paint();
    }

    TWindow* window = nullptr;
};

TEST_F(StatusLineTest, TheFirstDefinitionHoldingTheContextApplies) {
    const struct {
        std::uint16_t ctx;
        const char* line;
    } cases[] = {
        {0, " F3 Datei laden  F10 Menü  Alt+X Ende"},
        {1, " F1 Hilfe"},
        {2000, " F1 Hilfe"},
        {2001, ""},  // no definition holds it: no items
        {3000, ""},
        {3001, " F1 Hilfe │ Formulardatei aus Liste laden"},
        {3003, " F1 Hilfe │ Programm beenden"},
        {3025, " F1 Hilfe │ Kopie eines Formulares"},
        {3027, " F1 Hilfe"},  // its own definition (with an invisible item) comes first
        {3028, " F1 Hilfe"},
        {65535, " F1 Hilfe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ctx);
        showContext(c.ctx);
        EXPECT_EQ(row(24), c.line);
    }
}

TEST_F(StatusLineTest, ItemsShowTheirHotKeysAndGreyWhenDisabled) {
    showContext(0);
    EXPECT_EQ(attr(0, 24), appColor(kNormal));
    EXPECT_EQ(attr(1, 24), appColor(kShortcut));  // "F3"
    EXPECT_EQ(attr(2, 24), appColor(kShortcut));
    EXPECT_EQ(attr(3, 24), appColor(kNormal));
    EXPECT_EQ(attr(4, 24), appColor(kNormal));  // "Datei"
    app->disableCommand(cmOpen);
    paint();
    EXPECT_EQ(attr(1, 24), appColor(kDisabled));
    EXPECT_EQ(attr(4, 24), appColor(kDisabled));
    EXPECT_EQ(attr(17, 24), appColor(kShortcut));  // "F10" stays
}

TEST_F(StatusLineTest, KeysOfTheCurrentDefinitionBecomeCommands) {
    struct Case {
        std::uint16_t ctx;
        std::uint16_t key;
        std::vector<std::uint16_t> commands;
    };
    const Case cases[] = {
        {0, kbF3, {cmOpen}},
        {0, kbF1, {cmHelp}},             // an item without text acts on its key
        {0, kbDel, {}},                  // not in this definition
        {3027, kbDel, {cmDeleteEntry}},  // the invisible item of 3027
        {3028, kbDel, {}},
        {1, kbF3, {cmOpen}},  // not a status key here, but the menu item's key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ctx << " key " << c.key);
        SetUp();
        showContext(c.ctx);
        key(c.key);
        run();
        EXPECT_EQ(app->commands, c.commands);
        TearDown();
    }
}

TEST_F(StatusLineTest, DisabledItemsDoNothing) {
    app->disableCommand(cmHelp);
    showContext(1);
    key(kbF1);
    run();
    EXPECT_TRUE(app->commands.empty());
}

TEST_F(StatusLineTest, KeysActInsideAModalDialog) {
    // A dialog that notes the commands it receives.
    class RecordingDialog : public TDialog {
    public:
        using TDialog::TDialog;
        void handleEvent(TEvent& event) override {
            if (event.what == evCommand && event.message.command == cmDeleteEntry) {
                seen.push_back(event.message.command);
                clearEvent(event);
            }
            TDialog::handleEvent(event);
        }
        std::vector<std::uint16_t> seen;
    };
    auto* dialog = new RecordingDialog(TRect(20, 5, 60, 15), "Liste");
    dialog->helpCtx = hcList;
    step([&] {
        EXPECT_EQ(row(24), " F1 Hilfe");
        key(kbDel);
        key(kbEsc);
    });
    EXPECT_EQ(app->deskTop->execView(dialog), cmCancel);
    EXPECT_EQ(dialog->seen, std::vector<std::uint16_t>{cmDeleteEntry});
    destroy(dialog);
}

TEST_F(StatusLineTest, MousePressHighlightsTheItemAndReleaseOverItFires) {
    showContext(0);
    mouse(InputEvent::Kind::MouseDown, 5, 24);  // " F3 Datei laden " spans columns 0..15
    step([&] {
        EXPECT_EQ(attr(1, 24), appColor(kShortcutSelected));
        EXPECT_EQ(attr(5, 24), appColor(kSelected));
        EXPECT_EQ(attr(16, 24), appColor(kNormal));
        mouse(InputEvent::Kind::MouseUp, 15, 24);
    });
    step([&] {
        EXPECT_EQ(attr(5, 24), appColor(kNormal));
        EXPECT_EQ(app->commands, std::vector<std::uint16_t>{cmOpen});
        // Dragged to "F10 Menü" before the release: that one fires and opens the menu bar.
        mouse(InputEvent::Kind::MouseDown, 5, 24);
        mouse(InputEvent::Kind::MouseMove, 20, 24);
        mouse(InputEvent::Kind::MouseUp, 20, 24);
    });
    step([&] {
        EXPECT_EQ(attr(1, 0), appColor(kSelected));
        key(kbF10);  // closes the box
        key(kbF10);  // and the bar
    });
    step([&] {
        // Released beside the items: nothing.
        mouse(InputEvent::Kind::MouseDown, 5, 24);
        mouse(InputEvent::Kind::MouseMove, 60, 24);
        mouse(InputEvent::Kind::MouseUp, 60, 24);
        // Nor when the terminal reports no movement before the release.
        mouse(InputEvent::Kind::MouseDown, 5, 24);
        mouse(InputEvent::Kind::MouseUp, 60, 24);
    });
    run();
    EXPECT_EQ(app->commands, std::vector<std::uint16_t>{cmOpen});
}

}  // namespace
}  // namespace menus_test
