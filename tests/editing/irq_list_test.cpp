// The IRQ/address list dialog in the running program (Shift+F6 on the form
// window): the sorted list, editing a line in place through the entry
// dialog, saving the lines in the order shown, and the question when a
// confirmed entry would be cancelled.
#include "tests/shell/shell_fixture.h"

#include <cstring>

#include "quillbox/common/commandstate.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/store/formfile.h"

namespace shell_test {
namespace {

using namespace term;

const std::string kBlankLine(47, ' ');
const std::string kNetworkLine = "Netzwerkkarte           05    03  300  D000  ";
const std::string kCom1Line = "COM1" + std::string(22, ' ') + "5     1   3F8  D800  ";

// A form whose stored IRQ line 0 is the network card and the others blank:
// the list shows the card last.
FormRecord Form() {
    FormRecord form;
    std::memset(&form, 0, sizeof form);
    for (IrqLine& line : form.IrqTable) line.set(kBlankLine);
    form.IrqTable[0].set(kNetworkLine);
    form.CustomerPart.Name.set("Kunde 1");
    form.ComponentPart.Date.set("5.3.1994");
    return form;
}

std::vector<std::string> Lines(const IrqTable& table) {
    std::vector<std::string> lines;
    for (const IrqLine& line : table) lines.push_back(line.get());
    return lines;
}

// The stored order after saving the untouched list: sorted, blanks first.
std::vector<std::string> SortedLines() {
    std::vector<std::string> lines(13, kBlankLine);
    lines.push_back(kNetworkLine);
    return lines;
}

class IrqListTest : public ShellTest {
protected:
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), 0u) << "steps that never ran"; }

    // Form 1 of a one-form file in the form window, as after loading it.
    void show() {
        const FormRecord form = Form();
        system.putFile("/app/EINS.DAT", std::string(reinterpret_cast<const char*>(&form), sizeof form));
        ASSERT_EQ(OpenFormFileAt(state(), "/app/EINS.DAT"), sys::ioOk);
        ApplyCommandState(app(), OpenFileCommandState(true));
        state().WorkingForm = form;
        state().FormStored = true;
        state().FormPosition = 1;
        ShowFormWindows(state());
    }
    void quit() {
        step([&] { state().FormChanged = false; }, {kbAltX});
        run();
    }
    bool listShown() const { return shows("IRQ/Adressen - Liste"); }
    bool questionShown() const { return shows("Die Liste wurde geändert."); }
};

// The dialog is centred on the desktop: its corner at screen column 13, row 2.
constexpr int kListX = 13, kListY = 2;

TEST_F(IrqListTest, EditedFirstLineIsStoredAsLineZero) {
    step([&] { show(); }, {kbShiftF6});
    step(
        [&] {
            ASSERT_TRUE(listShown());
            EXPECT_EQ(find("Bezeichnung               IRQ   DMA  I/O  Base").x, kListX + 2);
            EXPECT_EQ(find("Bezeichnung               IRQ   DMA  I/O  Base").y, kListY + 1);
            // Sorted: thirteen blank lines, then the card stored as line 0.
            EXPECT_EQ(find("Netzwerkkarte").y, kListY + 2 + 13);
            EXPECT_EQ(find("Netzwerkkarte").x, kListX + 3);
            const ScreenPos buttons = find("Ändern");
            EXPECT_EQ(buttons.y, kListY + 17);
            EXPECT_TRUE(shows("Speichern"));
        },
        {kbEnter});  // the default button edits the focused (first) line
    step([&] {
        EXPECT_TRUE(shows("Eingabe"));
        EXPECT_TRUE(shows("    IRQ"));
        EXPECT_TRUE(shows("   Base"));
        // The focus is on the description, its single blank selected.
        terminal.pushText("COM1\t5\t1\t3F8\tD800");
        terminal.pushKey(kbAltO);
    });
    step(
        [&] {
            EXPECT_FALSE(shows("Eingabe"));
            // In place: the edited line stays first although it sorts after blanks.
            EXPECT_EQ(find("COM1").y, kListY + 2);
            EXPECT_EQ(find("Netzwerkkarte").y, kListY + 2 + 13);
            EXPECT_EQ(Lines(state().WorkingForm.IrqTable), Lines(Form().IrqTable)) << "nothing stored before saving";
        },
        {kbAltS});
    step([&] {
        EXPECT_FALSE(listShown());
        EXPECT_FALSE(questionShown());
        std::vector<std::string> expected = SortedLines();
        expected[0] = kCom1Line;
        EXPECT_EQ(Lines(state().WorkingForm.IrqTable), expected);
        EXPECT_TRUE(state().FormChanged);
    });
    quit();
}

// Each case opens the list, gives the key steps, and looks at the end.
struct CloseCase {
    const char* name;
    std::vector<std::vector<std::uint16_t>> keySteps;
    bool asks;   // the question "Die Liste wurde geändert." was shown
    bool saved;  // the lines were stored (sorted) and the form marked changed
};

TEST_F(IrqListTest, SavingCancellingAndTheQuestion) {
    const CloseCase cases[] = {
        {"save untouched", {{kbAltS}}, false, true},
        {"cancel untouched", {{kbEsc}}, false, false},
        {"entry cancelled, list cancelled", {{kbEnter}, {kbEsc}, {kbEsc}}, false, false},
        {"entry confirmed unchanged, then No", {{kbEnter}, {kbAltO}, {kbEsc}, {kbAltN}}, true, false},
        {"entry confirmed unchanged, then Yes", {{kbEnter}, {kbAltO}, {kbEsc}, {kbAltJ}}, true, true},
        {"confirmed, saved, then cancelled: no question", {{kbEnter}, {kbAltO}, {kbAltS}}, false, true},
    };
    step([&] { show(); });
    for (const CloseCase& c : cases) {
        auto asked = std::make_shared<bool>(false);
        step(
            [&] {
                state().WorkingForm.IrqTable = Form().IrqTable;
                state().FormChanged = false;
            },
            {kbShiftF6});
        for (const auto& keys : c.keySteps)
            step(
                [&, asked, name = c.name] {
                    SCOPED_TRACE(name);
                    EXPECT_TRUE(listShown());
                    if (questionShown()) *asked = true;
                },
                keys);
        step([&, asked, c = &c] {
            SCOPED_TRACE(c->name);
            EXPECT_FALSE(listShown());
            EXPECT_EQ(*asked, c->asks);
            EXPECT_EQ(Lines(state().WorkingForm.IrqTable), c->saved ? SortedLines() : Lines(Form().IrqTable));
            EXPECT_EQ(state().FormChanged, c->saved);
        });
    }
    quit();
}

}  // namespace
}  // namespace shell_test
