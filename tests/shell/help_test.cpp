// The help keys in the running program: the topic of the focused control or
// the highlighted menu entry, the index, help on help and the last topic,
// the keys inside the help window, its colours, finding the help file and
// the message when it cannot be opened.
#include "tests/shell/shell_fixture.h"

#include "platform/ui/data/helpformat.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/output/searchdialog.h"
#include "quillbox/output/searchresultlist.h"
#include "quillbox/store/formfile.h"
#include "tests/store/form_bytes.h"

namespace shell_test {
namespace {

using namespace term;

// Each topic names its context; 0 leads to the index and the new-file
// topic, the index to the new-file topic, 3026 to the index.
std::string helpFile() {
    return EncodeHelpFile({
        {{0}, "Thema 0 siehe Index und Neue Datei", {{14, 5, 3020}, {24, 10, 3002}}},
        {{3002}, "Thema 3002 neue Datei", {}},
        {{3019}, "Thema 3019 Hilfe zur Hilfe", {}},
        {{3020}, "Thema 3020 Index und Neue Datei", {{21, 10, 3002}}},
        {{3026}, "Thema 3026 Formular l\x94schen, siehe Index", {{35, 5, 3020}}},
    });
}

constexpr const char* kOpenError = "Hilfe-Datei läßt sich nicht öffnen!";

class HelpTest : public ShellTest {
protected:
    HelpTest() { system.putFile("/app/QUILB.HLP", helpFile()); }
    bool showsTopic(int context) const { return shows("Thema " + std::to_string(context) + " "); }
};

// F1 pressed while the search reads the file is not lost: the help opens
// once the search is done, over its results.
TEST_F(HelpTest, F1PressedDuringASearchOpensTheHelpAfterIt) {
    FormRecord form = form_bytes::BlankFormRecord();
    form.CustomerPart.Name.set("Kunde");
    std::string file;
    for (int n = 0; n < 12; ++n) file += form_bytes::RecordBytes(form);
    system.putFile("/app/KUNDEN.DAT", file);
    step(
        [&] {
            ASSERT_EQ(OpenFormFileAt(state(), "/app/KUNDEN.DAT"), sys::ioOk);
            ApplyCommandState(app(), OpenFileCommandState(true));
        },
        {kbF7});
    step(
        [&] {
            auto* dialog = dynamic_cast<TSearchDialog*>(app().topView);
            ASSERT_NE(dialog, nullptr);
            dialog->RecordsPerStep = 4;
            terminal.pushText("kunde");
        },
        {kbAltU});
    step([&] { EXPECT_FALSE(state().HelpInUse); }, {kbF1});  // after 4 forms
    step([&] { EXPECT_FALSE(state().HelpInUse) << "not while the search runs"; });
    step(
        [&] {
            EXPECT_TRUE(state().HelpInUse);
            EXPECT_TRUE(shows("═ Hilfe ═"));
        },
        {kbEsc});
    step(
        [&] {
            auto* dialog = dynamic_cast<TSearchDialog*>(app().topView);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->ResultList->range, 12) << "the search ran to its end";
        },
        {kbEsc, kbAltX});
    expectEnd();
    run();
    EXPECT_TRUE(endedByItself());
}

TEST_F(HelpTest, F1InTheNameFieldOfTheNewFileDialogOpensItsTopic) {
    step([] {}, {kbCtrlF3});
    step([&] { ASSERT_TRUE(shows("Neue Datei")); }, {kbF1});
    step(
        [&] {
            EXPECT_TRUE(showsTopic(3002));
            EXPECT_TRUE(state().HelpInUse);
            EXPECT_TRUE(shows("═ Hilfe ═"));
            // The status line of the help window's context.
            EXPECT_EQ(
                row(24).rfind(" F1 Hilfe Benutzung  Shift+F1 Index  Alt+F1 vorheriges Thema  F5 Zoom  Abbruch", 0), 0u)
                << row(24);
        },
        {kbEsc});
    step(
        [&] {
            EXPECT_FALSE(showsTopic(3002));
            EXPECT_FALSE(state().HelpInUse);
            EXPECT_TRUE(shows("Neue Datei"));
            EXPECT_EQ(state().LastHelpTopic, 3002);
        },
        {kbEsc, kbAltX});
    expectEnd();
    run();
    EXPECT_TRUE(endedByItself());
}

TEST_F(HelpTest, F1OnAHighlightedMenuEntryOpensItsTopic) {
    step(
        [&] {
            state().FormFileOpen = true;
            ApplyCommandState(app(), OpenFileCommandState(true));
        },
        {kbF10, kbRight, kbDown, kbDown, kbDown, kbDown});
    step([&] { ASSERT_TRUE(shows("Löschen eines Formulares")); }, {kbF1});
    step([&] { EXPECT_TRUE(showsTopic(3026)); }, {kbEsc});
    step(
        [&] {
            EXPECT_FALSE(showsTopic(3026));
            EXPECT_TRUE(shows("Löschen eines Formulares"));  // back in the menu
        },
        {kbEsc, kbEsc, kbAltX});
    expectEnd();
    run();
    EXPECT_TRUE(endedByItself());
}

TEST_F(HelpTest, AltF1ReopensTheTopicShownWhenHelpWasLastClosed) {
    // Before any help: topic 0. Follow its reference to the index, close.
    step([] {}, {kbAltF1});
    step([&] { EXPECT_TRUE(showsTopic(0)); }, {kbEnter});
    step([&] { EXPECT_TRUE(showsTopic(3020)); }, {kbEsc});
    step(
        [&] {
            EXPECT_FALSE(showsTopic(3020));
            EXPECT_EQ(state().LastHelpTopic, 3020);
        },
        {kbAltF1});
    // A fresh history of one entry: Alt+F1 in the window stays there.
    step([&] { EXPECT_TRUE(showsTopic(3020)); }, {kbAltF1});
    step([&] { EXPECT_TRUE(showsTopic(3020)); }, {kbEsc, kbAltX});
    expectEnd();
    run();
    EXPECT_TRUE(endedByItself());
}

TEST_F(HelpTest, KeysInsideTheHelpWindow) {
    step([] {}, {kbShiftF1});
    step([&] { EXPECT_TRUE(showsTopic(3020)); }, {kbF1});  // F1 is help on help here
    step([&] { EXPECT_TRUE(showsTopic(3019)); }, {kbShiftF1});
    step([&] { EXPECT_TRUE(showsTopic(3020)); }, {kbEnter});  // follows "Neue Datei"
    step([&] { EXPECT_TRUE(showsTopic(3002)); }, {kbAltF1});
    step([&] { EXPECT_TRUE(showsTopic(3020)); }, {kbAltF1});
    step([&] { EXPECT_TRUE(showsTopic(3019)); }, {kbF5});
    step(
        [&] {
            // The window runs on the application itself, so zoomed it covers
            // the whole screen: the text starts in the top left.
            const ScreenPos p = find("Thema 3019");
            EXPECT_EQ(p.x, 2);
            EXPECT_EQ(p.y, 1);
        },
        {kbEsc});
    step([&] { EXPECT_FALSE(showsTopic(3019)); }, {kbAltX});
    expectEnd();
    run();
    EXPECT_TRUE(endedByItself());
}

TEST_F(HelpTest, HelpWindowColoursInEachScreenMode) {
    struct Case {
        const char* parameter;
        std::uint8_t text, reference, selected, frame;
    } cases[] = {
        {"", 0x20, 0x2F, 0xF9, 0x2F},
        {"/BW", 0x07, 0x0F, 0x70, 0x0F},
        {"/MONO", 0x07, 0x0F, 0x70, 0x0F},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        HeadlessTerminal t;
        sys::FakeSystem fake;
        fake.putFile("/app/QUILB.HLP", helpFile());
        // Topic 0, "Thema 0 siehe Index und Neue Datei", references at 14 and 24.
        t.addStep([&] { t.pushKey(kbAltF1); });
        t.addStep([&] {
            EXPECT_EQ(t.attrAt(17 + 6, 4), c.text);
            EXPECT_EQ(t.attrAt(17 + 14, 4), c.selected);
            EXPECT_EQ(t.attrAt(17 + 24, 4), c.reference);
            EXPECT_EQ(t.attrAt(17 + 40, 4), c.text);
            EXPECT_EQ(t.attrAt(15, 3), c.frame);  // the active frame
            t.pushKey(kbTab);
        });
        t.addStep([&] {
            EXPECT_EQ(t.attrAt(17 + 14, 4), c.reference);
            EXPECT_EQ(t.attrAt(17 + 24, 4), c.selected);
            t.pushKey(kbEsc);
            t.pushKey(kbAltX);
        });
        std::vector<std::string> args{"quillbox"};
        if (*c.parameter) args.emplace_back(c.parameter);
        runOn(t, fake, args);
        EXPECT_EQ(t.remainingSteps(), 0u);
    }
}

// Where the help file is, in which letter case, and whether it can be read.
struct FileCase {
    const char* what;
    std::function<void(sys::FakeSystem&)> setUp;
    bool opens;
};

TEST(HelpFileSearch, FindsTheFileOrReportsThatItCannotBeOpened) {
    const FileCase cases[] = {
        {"in the program directory", [](sys::FakeSystem& s) { s.putFile("/app/QUILB.HLP", helpFile()); }, true},
        {"in lower case", [](sys::FakeSystem& s) { s.putFile("/app/quilb.hlp", helpFile()); }, true},
        {"read-only", [](sys::FakeSystem& s) { s.putFile("/app/Quilb.Hlp", helpFile(), true); }, true},
        {"on the PATH",
         [](sys::FakeSystem& s) {
             s.putFile("/usr/share/qb/QUILB.HLP", helpFile());
             s.setEnvironment("PATH", "/bin:/usr/share/qb");
         },
         true},
        {"nowhere", [](sys::FakeSystem& s) { s.setEnvironment("PATH", "/bin"); }, false},
        {"empty", [](sys::FakeSystem& s) { s.putFile("/app/QUILB.HLP", ""); }, false},
        {"not a help file", [](sys::FakeSystem& s) { s.putFile("/app/QUILB.HLP", "QBHF\x02\x00junk"); }, false},
        {"a directory", [](sys::FakeSystem& s) { s.putDirectory("/app/QUILB.HLP"); }, false},
        {"unreadable",
         [](sys::FakeSystem& s) {
             s.putFile("/app/QUILB.HLP", helpFile());
             s.addFailure({sys::Operation::Open, "/app/QUILB.HLP", sys::ioAccessDenied, -1});
         },
         false},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessTerminal t;
        sys::FakeSystem fake;
        TFormApp* app = nullptr;  // while it runs
        c.setUp(fake);
        auto shows = [&](const std::string& text) {
            for (int y = 0; y < t.rows(); ++y)
                if (t.rowText(y).find(text) != std::string::npos) return true;
            return false;
        };
        // Each help key that opens the window outside it.
        for (std::uint16_t key : {kbF1, kbShiftF1, kbAltF1}) {
            t.addStep([&, key] { t.pushKey(key); });
            t.addStep([&] {
                EXPECT_EQ(shows("Thema "), c.opens);
                EXPECT_EQ(shows(kOpenError), !c.opens);
                EXPECT_EQ(fake.beeps().empty(), c.opens);
                t.pushKey(c.opens ? kbEsc : kbEnter);  // close the window or the message
            });
        }
        t.addStep([&] {
            EXPECT_FALSE(shows("Thema ") || shows(kOpenError));
            EXPECT_FALSE(app->state.HelpInUse);
            t.pushKey(kbAltX);
        });
        RunQuillbox(t, fake, {"quillbox"}, [&](TFormApp& running) { app = &running; });
        EXPECT_EQ(t.remainingSteps(), 0u);
    }
}

}  // namespace
}  // namespace shell_test
