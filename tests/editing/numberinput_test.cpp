// The number control in a dialog on the running program's desktop: keys,
// mouse columns and the rule that undoes every change that leaves no number
// within the bounds; each accepted change is announced with cmNumberChanged.
#include "tests/shell/shell_fixture.h"

#include <optional>

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/dialog.h"
#include "quillbox/editing/numberinput.h"
#include "quillbox/editing/numberline.h"

namespace shell_test {
namespace {

using namespace term;

// A dialog holding one number input that counts the announcements it gets.
class TNumberProbe : public TDialog {
public:
    TNumberProbe(std::int16_t max) : TDialog(TRect(10, 5, 40, 10), "Probe") {
        input = new TNumberInput(TRect(2, 2, 12, 3), 1, max);
        insert(input);
    }
    void handleEvent(TEvent& event) override {
        if (event.what == evCommand && event.message.command == cmNumberChanged) ++announcements;
        TDialog::handleEvent(event);
    }
    TNumberInput* input;
    int announcements = 0;
};

// One input: text typed, a key, or a click held for `repeats` auto-repeats
// on a column of the control.
struct Input {
    std::string text;
    std::uint16_t key = 0;
    int column = -1;
    int repeats = 0;
};
Input Type(std::string text) { return {std::move(text)}; }
Input Key(std::uint16_t key) { return {"", key}; }
Input Click(int column, int repeats = 0) { return {"", 0, column, repeats}; }

// A string of the data record of the line (length byte first).
std::string Record(const std::string& text) { return static_cast<char>(text.size()) + text; }

class NumberInputTest : public ShellTest {
protected:
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), 0u) << "steps that never ran"; }
    void push(const Input& in, TPoint origin) {
        if (!in.text.empty()) terminal.pushText(in.text);
        if (in.key) terminal.pushKey(in.key);
        if (in.column >= 0) {
            const int x = origin.x + in.column, y = origin.y;
            terminal.pushMouse(InputEvent::Kind::MouseDown, x, y, ::mbLeftButton);
            for (int i = 0; i < in.repeats; ++i) terminal.pushMouse(InputEvent::Kind::MouseAuto, x, y, ::mbLeftButton);
            terminal.pushMouse(InputEvent::Kind::MouseUp, x, y, 0);
        }
    }
};

TEST_F(NumberInputTest, KeysMouseColumnsAndUndo) {
    struct Case {
        const char* name;
        std::int16_t max;
        std::optional<std::string> setData;  // what the owner puts in; else the line keeps Min
        std::vector<Input> inputs;
        std::string text;  // afterwards
        int announced;
    } cases[] = {
        // One form: every step stays at 1 and is announced all the same.
        {"max 1: up", 1, {}, {Key(kbUp)}, "1", 1},
        {"max 1: down", 1, {}, {Key(kbDown)}, "1", 1},
        {"max 1: page up", 1, {}, {Key(kbPgUp)}, "1", 1},
        {"max 1: page down", 1, {}, {Key(kbPgDn)}, "1", 1},
        {"max 1: outer and inner arrows", 1, {}, {Click(0), Click(1), Click(9), Click(10)}, "1", 4},
        {"max 1: typed 2 is undone", 1, {}, {Type("2")}, "1", 0},
        // The proposed number is selected: the first digit replaces it, the
        // next ones append.
        {"typed number", 250, "1", {Type("25")}, "25", 2},
        {"typed past the maximum", 250, "1", {Type("251")}, "25", 2},
        {"typed zero", 250, "1", {Type("0")}, "1", 0},
        {"letters and space", 250, "1", {Type("a Z.5")}, "5", 1},
        {"backspace to empty", 250, "1", {Key(kbBack)}, "1", 0},
        // Backspace is no announcing key.
        {"backspace one digit", 250, "1", {Type("25"), Key(kbBack)}, "2", 2},
        {"step from a typed number", 250, "1", {Type("25"), Key(kbUp)}, "26", 3},
        {"up", 250, {}, {Key(kbUp), Key(kbUp)}, "3", 2},
        {"down at the minimum", 250, {}, {Key(kbDown)}, "1", 1},
        {"page up, down", 250, {}, {Key(kbPgUp), Key(kbDown)}, "249", 2},
        {"page up, up at the maximum", 250, {}, {Key(kbPgUp), Key(kbUp)}, "250", 2},
        {"page down", 250, "17", {Key(kbPgDn)}, "1", 1},
        {"outer right, inner left", 250, {}, {Click(10), Click(1)}, "249", 2},
        {"outer left", 250, "17", {Click(0)}, "1", 1},
        {"inner right held", 250, {}, {Click(9, 2)}, "4", 3},
        {"on the number itself", 250, "17", {Click(2), Click(5), Click(8)}, "17", 0},
        // A text put in from outside stays until a change makes it valid.
        {"outside text: letters", 250, "300", {Type("x")}, "300", 0},
        {"outside text: down", 250, "300", {Key(kbDown)}, "300", 0},
        {"outside text: page down", 250, "300", {Key(kbPgDn)}, "1", 1},
        {"outside text: empty, up", 250, "", {Key(kbUp)}, "1", 1},
    };

    TNumberProbe* probe = nullptr;
    const Case* previous = nullptr;
    auto check = [&] {
        if (!previous) return;
        SCOPED_TRACE(previous->name);
        EXPECT_EQ(probe->input->Line->data, previous->text);
        EXPECT_EQ(probe->announcements, previous->announced);
        std::string record(6, '\0');
        probe->getData(std::as_writable_bytes(std::span(record)));
        EXPECT_EQ(record.substr(0, previous->text.size() + 1), Record(previous->text));
        destroy(probe);
    };
    for (const Case& c : cases) {
        step([&, c = &c] {
            check();
            probe = new TNumberProbe(c->max);
            app().deskTop->insert(probe);
            if (c->setData) {
                std::string record = Record(*c->setData);
                record.resize(probe->dataSize());  // a whole record: the rest is never read
                probe->setData(std::as_bytes(std::span(record)));
            }
            const TPoint origin = probe->input->makeGlobal({0, 0});
            for (const Input& in : c->inputs) push(in, origin);
            previous = c;
        });
    }
    step([&] { check(); }, {kbAltX});
    run();
}

TEST_F(NumberInputTest, ArrowsAroundTheLineInTheOwnersClusterColour) {
    step([&] {
        auto* probe = new TNumberProbe(250);
        app().deskTop->insert(probe);
        probe->input->Line->setText("123");
    });
    step(
        [&] {
            const ScreenPos at = find("◄▼");
            ASSERT_TRUE(at.found());
            EXPECT_EQ(row(at.y).substr(row(at.y).find("◄▼")),
                      "◄▼ 123   ▲►" + row(at.y).substr(row(at.y).find("▲►") + 6));
            // Colour 17 of a gray dialog is application entry 48.
            const std::uint8_t cluster = app().getPalette()[48];
            for (int x : {0, 1, 9, 10}) EXPECT_EQ(terminal.attrAt(at.x + x, at.y), cluster) << "column " << x;
        },
        {kbAltX});
    run();
}

}  // namespace
}  // namespace shell_test
