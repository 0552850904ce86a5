// The default-list dialog in the running program (F8 on a line of the form
// window): its layout, taking an entry over into the focused line, new,
// changed and deleted entries, the entry commands following the list, the
// closing question, and saves that fail without costing the stored list.
#include "tests/editing/formwindow_fixture.h"

#include <functional>
#include <memory>

#include "platform/system/path.h"
#include "platform/ui/views/group.h"
#include "platform/ui/views/view.h"
#include "quillbox/common/commands.h"
#include "quillbox/editing/componentwindow.h"
#include "quillbox/editing/customerwindow.h"
#include "quillbox/editing/defaultlist.h"
#include "quillbox/editing/formwindow.h"

namespace form_test {
namespace {

using namespace term;

// A list file as the program writes it: sorted entries, limit 10 (or the
// count), delta 2, no duplicates.
std::string ListBytes(const std::vector<std::string>& sortedEntries) {
    const auto word = [](std::size_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; };
    std::string bytes =
        word(51) + word(sortedEntries.size()) + word(std::max<std::size_t>(10, sortedEntries.size())) + word(2);
    for (const std::string& e : sortedEntries) bytes += static_cast<char>(e.size()) + e;
    return bytes + '\0';
}

const std::string kMonitors = ListBytes({"Eizo", "NEC"});

// The dialog's corner on the screen (centred on the desktop below the menu
// bar) and where its list shows the entries.
constexpr int kListX = 4, kListY = 4;
constexpr int kEntryX = kListX + 3, kEntryY = kListY + 2;

class DefaultListTest : public FormWindowTest {
protected:
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), 0u) << "steps that never ran"; }

    // In a step: a new form in the form window, the focus on the first
    // line with `context`, its part in front.
    void showFormAt(std::uint16_t context) {
        newFormIn("/app/KUNDEN.DAT");
        TGroup* part =
            context < 2018 ? static_cast<TGroup*>(FindCustomerWindow(state())) : FindComponentWindow(state());
        part->select();
        TView* line = part->firstThat([&](TView* v) { return v->helpCtx == context; });
        ASSERT_NE(line, nullptr);
        line->select();
    }
    void quit() {
        step([&] { state().FormChanged = false; }, {kbAltX});
        run();
    }
    bool listShown() const { return showsOnDesktop("Vorgaben-Liste"); }
    bool questionShown() const { return shows("Die Liste wurde geändert. Soll Sie"); }
    bool saveErrorShown() const { return shows("Die Änderungen in der Liste"); }
    // The entry shown in row `i` of the list.
    std::string entryRow(int i) const { return textAt(kEntryX, kEntryY + i, 20); }
    bool entryCommandsEnabled() {
        return app().commandEnabled(cmTakeEntry) && app().commandEnabled(cmChangeEntry) &&
               app().commandEnabled(cmDeleteEntry);
    }
    bool entryCommandsDisabled() {
        return !app().commandEnabled(cmTakeEntry) && !app().commandEnabled(cmChangeEntry) &&
               !app().commandEnabled(cmDeleteEntry);
    }
};

TEST_F(DefaultListTest, OpensCentredWithTheEntriesAndTheFocusOnTheList) {
    system.putFile("/app/2011.vgb", kMonitors);
    step([&] { showFormAt(2011); }, {kbF8});
    step(
        [&] {
            ASSERT_TRUE(listShown());
            EXPECT_EQ(textAt(kListX, kListY, 8), "╔═[■]═══");
            EXPECT_EQ(find("Vorgaben-Liste").y, kListY);
            EXPECT_EQ(entryRow(0), shell_test::padded("Eizo", 20));
            EXPECT_EQ(entryRow(1), shell_test::padded("NEC", 20));
            EXPECT_EQ(textAt(kListX + 69, kEntryY, 1), "▲");
            EXPECT_EQ(textAt(kListX + 69, kListY + 12, 1), "▼");
            EXPECT_EQ(textAt(kListX + 3, kListY + 14, 67),
                      "Übernehmen ▄   Neu ▄   Ändern ▄   Löschen ▄   Sichern ▄   Abbruch ▄");
            // The focused entry stands out: the list has the focus.
            EXPECT_NE(attrOf("Eizo"), attrOf("NEC"));
            EXPECT_TRUE(entryCommandsEnabled());
        },
        {kbEsc});
    step([&] {
        EXPECT_FALSE(listShown());
        EXPECT_FALSE(state().FormChanged);
    });
    quit();
}

// How an entry is taken over: the button, Space, or a double click.
enum class Take { Button, Space, DoubleClick };

// Each group of lines takes over into the line that was focused, from the
// file of its group, whatever the letter case of the file's name.
TEST_F(DefaultListTest, TakingOverWritesTheFocusedLine) {
    struct Case {
        const char* name;
        std::uint16_t context;
        const char* file;
        std::string entry;
        Take take;
        std::function<std::string(const FormRecord&)> field;  // what the window's data shows of it
        std::string expected;
    };
    const Case cases[] = {
        {"Anderes2 from the shared file", 2016, "/app/2015.vgb", "Scanner", Take::Button,
         [](const FormRecord& f) {
             const CustomerPart& c = f.CustomerPart;
             return c.Other1.get() + "|" + c.Other2.get() + "|" + c.Other3.get();
         },
         "|Scanner|"},
        {"the memory row's supplier", 2032, "/app/2030.vgb", "Computer-Shop", Take::Space,
         [](const FormRecord& f) {
             const ComponentPart& c = f.ComponentPart;
             return c.MemoryRow.Supplier.get() + "|" + c.CaseRow.Supplier.get() + "|" + c.GraphicsRow.Supplier.get();
         },
         "Computer-Shop||"},
        {"an address without commas", 2009, "/app/2009.VGB", "Meier GmbH", Take::DoubleClick,
         [](const FormRecord& f) {
             const CustomerPart& c = f.CustomerPart;
             return c.Name.get() + "|" + c.City.get() + "|" + c.Street.get() + "|" + c.Phone.get() + "|" + c.Fax.get();
         },
         "||||Meier GmbH"},
        {"a designation cut to its field", 2018, "/app/2018.vgb", std::string(67, 'L'), Take::Button,
         [](const FormRecord& f) { return f.ComponentPart.CaseRow.Designation.get(); }, std::string(24, 'L')},
    };
    for (const Case& c : cases) {
        step(
            [&] {
                system.putFile(c.file, ListBytes({c.entry}));
                if (!state().FormWindowShown()) {
                    showFormAt(c.context);
                } else {
                    SetFormWindowsData(state(), FormRecord{});
                    TGroup* part = c.context < 2018 ? static_cast<TGroup*>(FindCustomerWindow(state()))
                                                    : FindComponentWindow(state());
                    part->select();
                    part->firstThat([&](TView* v) { return v->helpCtx == c.context; })->select();
                }
                state().FormChanged = false;
            },
            {kbF8});
        step([&] {
            SCOPED_TRACE(c.name);
            ASSERT_TRUE(listShown());
            EXPECT_EQ(find(c.entry.substr(0, 20)).y, kEntryY);
            switch (c.take) {
                case Take::Button: terminal.pushKey(kbAltB); break;
                case Take::Space: terminal.pushText(" "); break;
                case Take::DoubleClick:
                    terminal.pushMouse(InputEvent::Kind::MouseDown, kEntryX, kEntryY, term::mbLeftButton);
                    terminal.pushMouse(InputEvent::Kind::MouseUp, kEntryX, kEntryY, 0);
                    terminal.pushMouse(InputEvent::Kind::MouseDown, kEntryX, kEntryY, term::mbLeftButton, true);
                    terminal.pushMouse(InputEvent::Kind::MouseUp, kEntryX, kEntryY, 0);
                    break;
            }
        });
        step([&] {
            SCOPED_TRACE(c.name);
            EXPECT_FALSE(listShown());
            EXPECT_EQ(c.field(windowData()), c.expected);
            EXPECT_TRUE(state().FormChanged);
            EXPECT_EQ(system.fileBytes(c.file), ListBytes({c.entry})) << "an unchanged list is not written";
        });
    }
    quit();
}

TEST_F(DefaultListTest, ANewEntryEqualToAnExistingOneIsNotAddedButChangesTheList) {
    system.putFile("/app/2011.vgb", kMonitors);
    step([&] { showFormAt(2011); }, {kbF8});
    step([&] { ASSERT_TRUE(listShown()); }, {kbAltN});
    step(
        [&] {
            // Centred across, 15 rows down the desktop, the focus in its line.
            EXPECT_EQ(find("neuer Eintrag").y, 16);
            EXPECT_EQ(textAt(15, 16, 3), "╔═[");
            EXPECT_EQ(find("OK").y, 20);
            terminal.pushText("NEC");
        },
        {kbEnter});  // OK is the default button
    step(
        [&] {
            EXPECT_FALSE(shows("neuer Eintrag"));
            EXPECT_EQ(entryRow(0), shell_test::padded("Eizo", 20));
            EXPECT_EQ(entryRow(1), shell_test::padded("NEC", 20));
            EXPECT_EQ(entryRow(2), std::string(20, ' '));
        },
        {kbEsc});
    step([&] { EXPECT_TRUE(questionShown()); }, {kbAltN});
    step([&] {
        EXPECT_FALSE(listShown());
        EXPECT_EQ(system.fileBytes("/app/2011.vgb"), kMonitors);
        EXPECT_FALSE(state().FormChanged) << "the list's changes are not the form's";
    });
    quit();
}

// An entry dialog left with Esc takes nothing of what was typed into it:
// the list, its file and the question on closing stay as they were.
TEST_F(DefaultListTest, AnEntryDialogLeftWithEscChangesNothing) {
    const std::string schulz = "Schulz,Hamburg,,,";
    const std::string addresses = ListBytes({schulz});
    struct Case {
        const char* name;
        std::uint16_t context;
        const char* file;
        const std::string& bytes;
        std::vector<std::uint16_t> open;  // from the list to the entry dialog
        const char* typed;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"new text", 2011, "/app/2011.vgb", kMonitors, {kbAltN}, "Acer", {"Eizo", "NEC"}},
        {"changed text", 2011, "/app/2011.vgb", kMonitors, {kbDown, kbAltD}, "Acer", {"Eizo", "NEC"}},
        {"new address", 2009, "/app/2009.vgb", addresses, {kbAltN}, "Meier\tBerlin", {schulz}},
        {"changed address", 2009, "/app/2009.vgb", addresses, {kbAltD}, "Meier\tBerlin", {schulz}},
    };
    for (const Case& c : cases) {
        system.putFile(c.file, c.bytes);
        step([&] { showFormAt(c.context); }, {kbF8});
        step(
            [&] {
                SCOPED_TRACE(c.name);
                ASSERT_TRUE(listShown());
            },
            c.open);
        step(
            [&] {
                SCOPED_TRACE(c.name);
                EXPECT_TRUE(shows(c.context == 2009 ? "neue Adresse" : "neuer Eintrag"));
                terminal.pushText(c.typed);
            },
            {kbEsc});
        step(
            [&] {
                SCOPED_TRACE(c.name);
                for (std::size_t i = 0; i < c.rows.size(); ++i)
                    EXPECT_EQ(entryRow(static_cast<int>(i)), shell_test::padded(c.rows[i].substr(0, 20), 20));
            },
            {kbEsc});
        step([&] {
            SCOPED_TRACE(c.name);
            EXPECT_FALSE(questionShown());
            EXPECT_FALSE(listShown());
            EXPECT_EQ(system.fileBytes(c.file), c.bytes);
        });
    }
    quit();
}

TEST_F(DefaultListTest, AddressEntriesAreJoinedAndSplitAtTheirCommas) {
    const std::string meier = "Meier GmbH,12345 Berlin,Hauptstr. 1,030 123,030 124";
    step([&] { showFormAt(2009); }, {kbF8});
    step(
        [&] {
            ASSERT_TRUE(listShown());
            EXPECT_EQ(entryRow(0), shell_test::padded("<leer>", 20)) << "no list file yet";
        },
        {kbAltN});
    step(
        [&] {
            EXPECT_EQ(find("neue Adresse").y, 12);
            EXPECT_EQ(find("Name/Firma:").x, 17);
            EXPECT_EQ(find("Fax:").y, 18);
            terminal.pushText("Schulz");
        },
        {kbTab, kbTab, kbTab, kbTab, kbTab, kbEnter});  // to OK, which is not the default
    step([&] { EXPECT_EQ(entryRow(0), shell_test::padded("Schulz,,,,", 20)); }, {kbAltN});
    step(
        [&] {
            EXPECT_TRUE(shows("neue Adresse"));  // all five parts empty: no entry
        },
        {kbTab, kbTab, kbTab, kbTab, kbTab, kbEnter});
    step(
        [&] {
            EXPECT_EQ(entryRow(1), std::string(20, ' '));
            terminal.pushKey(kbAltN);
            terminal.pushText("Meier GmbH\t12345 Berlin\tHauptstr. 1\t030 123\t030 124\t");
        },
        {kbEnter});
    step([&] { EXPECT_EQ(entryRow(0), shell_test::padded(meier.substr(0, 20), 20)); }, {kbAltD});
    step(
        [&] {
            // The focused entry's parts, each in its own line.
            EXPECT_EQ(textAt(30, 14, 10), "Meier GmbH");
            EXPECT_EQ(textAt(27, 15, 12), "12345 Berlin");
            EXPECT_EQ(textAt(26, 16, 11), "Hauptstr. 1");
            EXPECT_EQ(textAt(24, 17, 7), "030 123");
            EXPECT_EQ(textAt(23, 18, 7), "030 124");
        },
        {kbEsc, kbAltS});
    step([&] { EXPECT_EQ(system.fileBytes("/app/2009.vgb"), ListBytes({meier, "Schulz,,,,"})); }, {kbEsc});
    step([&] { EXPECT_FALSE(listShown()) << "saved: no question"; });
    quit();
}

// Changing the second of "Eizo", "NEC" to another text.
TEST_F(DefaultListTest, AChangeReplacesTheFocusedEntry) {
    struct Case {
        const char* typed;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"Acer", {"Acer", "Eizo"}},  // sorted in
        {"", {"Eizo"}},              // nothing: the entry goes
        {"Eizo", {"Eizo"}},          // equal to another: the changed one goes
    };
    system.putFile("/app/2011.vgb", kMonitors);
    step([&] { showFormAt(2011); });
    for (const Case& c : cases) {
        step([] {}, {kbF8, kbDown, kbAltD});
        step(
            [&] {
                SCOPED_TRACE(c.typed);
                EXPECT_EQ(textAt(18, 18, 4), "NEC ");
                terminal.pushKey(kbCtrlY);
                terminal.pushText(c.typed);
            },
            {kbEnter});
        step(
            [&] {
                SCOPED_TRACE(c.typed);
                for (std::size_t i = 0; i < 3; ++i)
                    EXPECT_EQ(entryRow(static_cast<int>(i)),
                              i < c.after.size() ? shell_test::padded(c.after[i], 20) : std::string(20, ' '));
            },
            {kbEsc});
        step([&] { EXPECT_TRUE(questionShown()); }, {kbAltN});
        step([&] { EXPECT_EQ(system.fileBytes("/app/2011.vgb"), kMonitors); });
    }
    quit();
}

// The entry commands follow the list while the dialog runs; afterwards the
// command set is as before (the IRQ list's "Ändern" shares cmChangeEntry).
TEST_F(DefaultListTest, EntryCommandsFollowTheListAndDelDeletes) {
    system.putFile("/app/2012.vgb", "\x33\x00\x05\x00");  // damaged: shown as an empty list
    auto changeEnabledBefore = std::make_shared<bool>();
    step(
        [&, changeEnabledBefore] {
            showFormAt(2012);
            *changeEnabledBefore = app().commandEnabled(cmChangeEntry);
        },
        {kbF8});
    step(
        [&] {
            ASSERT_TRUE(listShown());
            EXPECT_EQ(entryRow(0), shell_test::padded("<leer>", 20));
            EXPECT_TRUE(entryCommandsDisabled());
            terminal.pushKey(kbAltN);
            terminal.pushText("MF2");
        },
        {kbEnter});
    step(
        [&] {
            EXPECT_EQ(entryRow(0), shell_test::padded("MF2", 20));
            EXPECT_TRUE(entryCommandsEnabled());
        },
        {kbDel});  // the status line turns Del into cmDeleteEntry
    step(
        [&] {
            EXPECT_EQ(entryRow(0), shell_test::padded("<leer>", 20));
            EXPECT_TRUE(entryCommandsDisabled());
        },
        {kbAltB, kbEsc});  // nothing to take over
    step(
        [&] {
            EXPECT_TRUE(questionShown());
            EXPECT_FALSE(state().FormChanged);
        },
        {kbAltJ});
    step(
        [&] {
            // The damaged file is not dropped: it is kept beside, and the user told.
            EXPECT_TRUE(shows("[2012.v01]"));
            EXPECT_EQ(system.fileBytes("/app/2012.v01"), "\x33");
        },
        {kbEnter});
    step([&, changeEnabledBefore] {
        EXPECT_FALSE(listShown());
        EXPECT_EQ(system.fileBytes("/app/2012.vgb"), ListBytes({}));
        EXPECT_EQ(app().commandEnabled(cmChangeEntry), *changeEnabledBefore);
    });
    quit();
}

TEST_F(DefaultListTest, TakingOverFromAChangedListAsksFirst) {
    system.putFile("/app/2011.vgb", kMonitors);
    step([&] { showFormAt(2011); }, {kbF8, kbDel, kbAltB});
    step([&] { EXPECT_TRUE(questionShown()); }, {kbAltJ});
    step([&] {
        EXPECT_FALSE(listShown());
        EXPECT_EQ(system.fileBytes("/app/2011.vgb"), ListBytes({"NEC"}));
        EXPECT_EQ(windowData().CustomerPart.Monitor.get(), "NEC");
        EXPECT_TRUE(state().FormChanged);
    });
    quit();
}

// A save that fails shows the message and keeps both the stored list and
// the changes: closing asks again, and a failed Yes keeps the dialog open
// with its list; No then closes it.
TEST_F(DefaultListTest, AFailedSaveReportsAndKeepsTheStoredList) {
    // More than one buffer of 1024 bytes, so a full disk stops it midway.
    std::vector<std::string> entries;
    for (int i = 0; i < 40; ++i) entries.push_back("Drucker " + std::to_string(100 + i) + std::string(40, '.'));
    const std::string stored = ListBytes(entries);
    struct Case {
        const char* name;
        std::function<void(sys::FakeSystem&)> arrange;
    };
    const Case cases[] = {
        {"disk full midway", [](sys::FakeSystem& s) { s.setFreeSpace("/app", 1500, 1 << 20); }},
        {"read-only list file", [](sys::FakeSystem& s) { s.setReadOnly("/app/2014.vgb", true); }},
    };
    step([&] { showFormAt(2014); });
    for (const Case& c : cases) {
        step(
            [&] {
                system.putFile("/app/2014.vgb", stored);
                c.arrange(system);
            },
            {kbF8, kbDel, kbAltS});
        step(
            [&] {
                SCOPED_TRACE(c.name);
                ASSERT_TRUE(saveErrorShown());
                // The box in 7, 5, 52, 14 of the desktop.
                EXPECT_EQ(textAt(7, 6, 3), "╔═[");
                EXPECT_EQ(textAt(51, 14, 1), "╝");
                EXPECT_TRUE(shows("Fehler"));
            },
            {kbEnter, kbEsc});
        step([&] { EXPECT_TRUE(questionShown()) << c.name; }, {kbAltJ});
        step([&] { EXPECT_TRUE(saveErrorShown()) << c.name; }, {kbEnter});
        step(
            [&] {
                SCOPED_TRACE(c.name);
                EXPECT_TRUE(listShown()) << "the changed list is not lost";
            },
            {kbEsc});
        step([&] { EXPECT_TRUE(questionShown()) << c.name; }, {kbAltN});
        step([&] {
            SCOPED_TRACE(c.name);
            EXPECT_FALSE(listShown());
            EXPECT_EQ(system.fileBytes("/app/2014.vgb"), stored);
            std::vector<sys::DirEntry> names;
            EXPECT_EQ(system.listDirectory("/app", names), sys::ioOk);
            for (const sys::DirEntry& e : names) EXPECT_FALSE(sys::isTemporaryName(e.name)) << e.name;
            system.setReadOnly("/app/2014.vgb", false);
            system.setFreeSpace("/app", 100 << 20, 1 << 30);
        });
    }
    quit();
}

}  // namespace
}  // namespace form_test
