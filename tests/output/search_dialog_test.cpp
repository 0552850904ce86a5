// The search command in the running program: F7 with a form file open in
// the fake system, the "Suchen" dialog, its results, "~I~nfo", "~L~aden"
// and "~A~bbruch", and what each leaves of the working form.
#include "platform/system/forwarding_file.h"
#include "tests/shell/shell_fixture.h"

#include <cstring>

#include "platform/ui/data/collection.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/listbox.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/editing/customerwindow.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/output/searchdialog.h"
#include "quillbox/output/searchresultlist.h"
#include "quillbox/store/formfile.h"
#include "tests/store/form_bytes.h"

namespace shell_test {
namespace {

using form_bytes::BlankFormRecord;
using form_bytes::RecordBytes;

using namespace term;

// Form n: "Kunde n" in "Ort n" with a blank IRQ list.
FormRecord Form(int n) {
    FormRecord form = form_bytes::CustomerForm(n);
    form.CustomerPart.City.set("Ort " + std::to_string(n));
    return form;
}

// Records are joined with nothing before or between them, so form n starts at (n - 1) times the
// record size. No forms give an empty string, which is how a test gets an empty form file.
std::string FileOf(const std::vector<FormRecord>& forms) {
    std::string bytes;
    for (const FormRecord& form : forms) bytes += RecordBytes(form);
    return bytes;
}

// Numbers start at 1 but the vector at 0: forms[10] is form 11, "Kunde 11" in "Ort 11". Tests that
// change single forms by index depend on this offset.
std::vector<FormRecord> Forms(int count) {
    std::vector<FormRecord> forms;
    for (int n = 1; n <= count; ++n) forms.push_back(Form(n));
    return forms;
}

// The dialog (50 x 16) centred on the desktop (rows 1 to 23).
constexpr int kDialogX = 15, kDialogY = 4;
// Compared with the screen character by character, so the missing blank after the comma has to
// stay.
const char* const kProgressText = "Einen Moment bitte,ich suche...";

// The search dialog while it runs.
TSearchDialog* Dialog(const TProgram& program) { return dynamic_cast<TSearchDialog*>(program.topView); }

// The result is empty both for an empty list and when the search dialog is not the top view. A
// test that expects no results should therefore also make sure that the dialog is there.
std::vector<std::string> ResultLines(const TProgram& program) {
    std::vector<std::string> lines;
    // As the list has them to show.
    if (TSearchDialog* dialog = Dialog(program))
        for (int i = 0; i < dialog->ResultList->range; ++i) lines.push_back(dialog->ResultList->getText(i, 255));
    return lines;
}

// "Info" and "Laden" are expected to be switched together. If they differ, the test fails here,
// whatever the caller expects of the returned value.
bool ResultCommandsEnabled(const TProgram& program) {
    const bool info = program.commandEnabled(cmSearchInfo), load = program.commandEnabled(cmSearchLoad);
    EXPECT_EQ(info, load);
    return info && load;
}

// A form file whose reads first call `look`.
class WatchedFile final : public sys::ForwardingFile {
public:
    // Takes over the wrapped file; reads reach it through inner().
    WatchedFile(std::unique_ptr<sys::File> file, std::function<void()> look)
        : ForwardingFile(std::move(file)), look_(std::move(look)) {}
    // The callback runs before the read is passed on, so it sees the screen as it stands when the
    // program asks for data. Offset, size and result go through unchanged.
    sys::IoResult readAt(std::int64_t offset, void* buffer, std::size_t size, std::size_t& got) override {
        look_();
        return inner().readAt(offset, buffer, size, got);
    }

private:
    // Called during the program's reads, long after the step that installed it has returned.
    // Whatever it captures by reference has to outlive those reads.
    std::function<void()> look_;
};

// A test first queues its steps and then calls run(), which works through them: a step's function
// looks at or changes the program, then its keys are sent. Locals captured by reference are
// therefore filled while run() is active and must be declared outside the steps that share them.
class SearchTest : public ShellTest {
protected:
    // A program that ended too early would skip the remaining steps together with their checks,
    // and the test would pass without having tested them. The count of steps left over turns that
    // into a failure.
    void TearDown() override { EXPECT_EQ(terminal.remainingSteps(), 0u) << "steps that never ran"; }

    // Opens a file of these forms as the open-file command leaves it.
    void open(const std::vector<FormRecord>& forms, const std::string& path = "/app/KUNDEN.DAT") {
        // The file has to exist in the fake system before it is opened, and the commands are
        // switched only after opening has succeeded. A failed ASSERT_EQ leaves just this helper;
        // the calling step goes on, with the failure recorded.
        system.putFile(path, FileOf(forms));
        ASSERT_EQ(OpenFormFileAt(state(), path), sys::ioOk);
        ApplyCommandState(app(), OpenFileCommandState(true));
    }
    // The form window on form n, as after loading it.
    void showStored(const FormRecord& form, int n) {
        // The state is filled before the windows are shown, since ShowFormWindows gets nothing but
        // the state. The form file is not touched: a caller that wants window and file to agree
        // must pass the same form that it put at position n.
        state().WorkingForm = form;
        state().FormStored = true;
        state().FormPosition = n;
        ShowFormWindows(state());
    }
    // F7, then `text` typed into the search line and "S~u~chen".
    void search(const std::string& text) {
        // F7 is queued on its own because the dialog must be open before the text is typed.
        keys({kbF7});
        // The text is captured by value: the step runs long after search() has returned, when a
        // reference to the parameter could dangle. It is pushed in the step's function, so it
        // comes before Alt+U.
        step([this, text] { terminal.pushText(text); }, {kbAltU});
    }
    bool dialogShown() const { return Dialog(app()) != nullptr; }
};

TEST_F(SearchTest, EmptyFileSaysSoAndOpensNoDialog) {
    step([&] { open({}); }, {kbF7});
    step(
        [&] {
            EXPECT_TRUE(shows("Die Datei ist leer!"));
            EXPECT_TRUE(shows("Eine Suche ist nicht erforderlich."));
            EXPECT_FALSE(dialogShown());
        },
        {kbEnter});
    step([&] { EXPECT_FALSE(shows("Die Datei ist leer!")); }, {kbAltX});
    run();
}

TEST_F(SearchTest, LayoutAndTheStateBeforeASearch) {
    step([&] { open(Forms(3)); }, {kbF7});
    step(
        [&] {
            ASSERT_TRUE(dialogShown());
            EXPECT_EQ(find("Suchen").y, kDialogY);
            const ScreenPos label = find("Suchstring");
            EXPECT_EQ(label.x, kDialogX + 3);  // the label's text starts behind its blank
            EXPECT_EQ(label.y, kDialogY + 1);
            EXPECT_EQ(find("gefundene Formulare:").y, kDialogY + 3);
            EXPECT_EQ(find("<leer>").y, kDialogY + 4);
            // y counts from the top row of the dialog: with kDialogY = 4, "Suchen" is looked for
            // in screen row 8 and "Abbruch" in row 17. Only the row is checked, not the column.
            const struct {
                const char* title;
                int y;
            } buttons[] = {{" Suchen ", 4}, {" Laden ", 7}, {" Info ", 10}, {" Abbruch ", 13}};
            for (const auto& b : buttons) {
                SCOPED_TRACE(b.title);
                EXPECT_NE(row(kDialogY + b.y).find(b.title), std::string::npos) << row(kDialogY + b.y);
            }
            EXPECT_FALSE(ResultCommandsEnabled(app()));
            EXPECT_EQ(app().getHelpCtx(), hcSearch);
            // Enter in the search line starts no search.
            terminal.pushText("kunde");
        },
        {kbEnter});
    step(
        [&] {
            // The typed text still stands there while the list is empty, so Enter neither closed
            // the dialog nor searched, although "kunde" would match all three forms.
            EXPECT_TRUE(shows("kunde"));
            EXPECT_TRUE(ResultLines(app()).empty());
            EXPECT_FALSE(ResultCommandsEnabled(app()));
        },
        {kbEsc});
    step([&] { EXPECT_FALSE(dialogShown()); }, {kbAltX});
    run();
}

TEST_F(SearchTest, FindsTheTextAnywhereOnceAFormInNumberOrder) {
    std::vector<FormRecord> forms = Forms(12);
    // Form 11 holds the text in two IRQ rows but may be listed only once. The other hits are in
    // the name, the clerk and a supplier field, in differing upper and lower case, so one search
    // covers several parts of the record.
    forms[10].IrqTable[2].set("Meier-Karte             05    01  220  D000  ");
    forms[10].IrqTable[7].set("MEIER-Port              07        378        ");
    forms[1].CustomerPart.Name.set("FIRMA MEIER");
    forms[4].ComponentPart.Clerk.set("Frau Meier");
    forms[8].ComponentPart.ControllerRow.Supplier.set("MeIeR");
    forms[6].ComponentPart.Date.set("1.1.1994");  // and a form that does not hold it
    step([&] { open(forms); });
    search("meier");
    step(
        [&] {
            // The number is right-aligned in five columns, "    2" and "   11". A line names the
            // form, not the field that matched: form 5 was found by its clerk, yet shows only name
            // and city.
            EXPECT_EQ(ResultLines(app()),
                      (std::vector<std::string>{"    2, FIRMA MEIER, Ort 2", "    5, Kunde 5, Ort 5",
                                                "    9, Kunde 9, Ort 9", "   11, Kunde 11, Ort 11"}));
            EXPECT_EQ(find("    2, FIRMA MEIER, Ort 2").y, kDialogY + 4);
            EXPECT_EQ(find("   11, Kunde 11, Ort 11").y, kDialogY + 7);
            EXPECT_TRUE(ResultCommandsEnabled(app()));
            EXPECT_TRUE(Dialog(app())->ResultList->state & sfFocused);
            EXPECT_FALSE(shows(kProgressText));
            EXPECT_FALSE(state().FormWindowShown());
        },
        {kbAltS, kbEnd});  // back to the search line, to add to the text
    // The End key sent before this puts the cursor behind "meier", so the line becomes "meier ohne
    // Treffer", the text expected in the history below.
    step([&] { terminal.pushText(" ohne Treffer"); }, {kbAltU});
    step(
        [&] {
            EXPECT_TRUE(ResultLines(app()).empty());
            EXPECT_TRUE(shows("<leer>"));
            EXPECT_FALSE(ResultCommandsEnabled(app()));
            // After a search with hits the focus was in the result list; without any it is in the
            // search line, ready for another text.
            EXPECT_TRUE(Dialog(app())->SearchLine->state & sfFocused);
            // Each text is recorded as the search button takes the focus.
            ASSERT_EQ(app().histories().count(kSearchHistoryId), 2);
            // Index 0 is the newest entry.
            EXPECT_EQ(app().histories().at(kSearchHistoryId, 0), "meier ohne Treffer");
            EXPECT_EQ(app().histories().at(kSearchHistoryId, 1), "meier");
        },
        {kbEsc});
    step([&] {}, {kbAltX});
    run();
}

TEST_F(SearchTest, UmlautsAreNotFolded) {
    std::vector<FormRecord> forms = Forms(2);
    // The records hold one byte for an umlaut, while the text is typed as UTF-8 with two. Form 1
    // is found only if the typed text is brought into the record's character set first. Form 2
    // differs only in its capital umlaut and would be listed too if case were folded for it.
    forms[0].CustomerPart.City.set("8000 M\x81nchen");  // ü
    forms[1].CustomerPart.City.set("8000 M\x9Anchen");  // Ü
    step([&] { open(forms); });
    search("m\xC3\xBCnchen");  // typed: ü
    step([&] { EXPECT_EQ(ResultLines(app()), std::vector<std::string>{"    1, Kunde 1, 8000 M\x81nchen"}); }, {kbEsc});
    step([&] {}, {kbAltX});
    run();
}

TEST_F(SearchTest, TheProgressWindowStandsOverTheDialogWhileTheFileIsRead) {
    int reads = 0, shownWhileReading = 0;
    step([&] {
        open(Forms(3));
        // Wrapped only after open(), which puts the real file into the state; the watcher then
        // takes that file over.
        state().FormFile = std::make_unique<WatchedFile>(std::move(state().FormFile), [&] {
            ++reads;
            const ScreenPos at = find(kProgressText);
            // The text is expected at column 15 + 7 + 2 = 24 and row 4 + 6 + 1 = 11. Reads made
            // while it is missing or elsewhere raise only `reads`, so the two counts part.
            if (at.x == kDialogX + 7 + 2 && at.y == kDialogY + 6 + 1) ++shownWhileReading;
        });
    });
    search("kunde 2");
    step(
        [&] {
            // Without this check a search that read nothing would pass, since 0 equals 0.
            EXPECT_GT(reads, 0);
            EXPECT_EQ(shownWhileReading, reads);
            EXPECT_FALSE(shows(kProgressText));
            EXPECT_EQ(ResultLines(app()), std::vector<std::string>{"    2, Kunde 2, Ort 2"});
        },
        {kbEsc});
    step([&] {}, {kbAltX});
    run();
}

// Between two steps of the scan the search looks at the keyboard: after a
// moment it shows how far it is, and Esc ends it with the forms found so
// far; the file and the working form are as they were.
TEST_F(SearchTest, EscDuringALongSearchListsTheFormsFoundSoFar) {
    std::string file, before;
    step(
        [&] {
            open(Forms(12));
            showStored(Form(3), 3);
            file = *system.fileBytes("/app/KUNDEN.DAT");
            before = RecordBytes(state().WorkingForm);
        },
        {kbF7});
    step(
        [&] {
            // Set on the running dialog before Alt+U starts the scan. With 12 forms and 4 to a
            // step, the test gets a look after forms 4 and 8.
            Dialog(app())->RecordsPerStep = 4;
            terminal.pushText("kunde");
        },
        {kbAltU});
    step([&] {  // after 4 forms
        EXPECT_TRUE(shows(kProgressText));
        EXPECT_FALSE(shows("Abbruch mit [ESC]")) << "no progress before a moment has passed";
        // The fake clock moves only when told to, so the progress line appears in the next look
        // without any real waiting.
        system.advanceMilliseconds(1000);
    });
    step(
        [&] {  // after 8 forms
            EXPECT_TRUE(shows(kProgressText));
            EXPECT_TRUE(shows("Abbruch mit [ESC]"));
            // 8 of 12 forms are 66.67 percent, shown rounded down.
            EXPECT_TRUE(shows("66%"));
        },
        {kbEsc});
    step(
        [&] {
            EXPECT_FALSE(shows(kProgressText));
            std::vector<std::string> expected;
            // Forms 9 to 12 contain "kunde" as well, so a scan that went on after Esc would make
            // the list longer than expected.
            for (int n = 1; n <= 8; ++n)
                expected.push_back("    " + std::to_string(n) + ", Kunde " + std::to_string(n) + ", Ort " +
                                   std::to_string(n));
            EXPECT_EQ(ResultLines(app()), expected);
            EXPECT_TRUE(ResultCommandsEnabled(app()));
            EXPECT_EQ(*system.fileBytes("/app/KUNDEN.DAT"), file);
            EXPECT_EQ(RecordBytes(state().WorkingForm), before);
        },
        {kbEsc});
    step([&] { EXPECT_EQ(state().FormPosition, 3); }, {kbAltX});
    run();
}

TEST_F(SearchTest, AFailedReadIsReportedAndTheListStaysEmpty) {
    step([&] { open(Forms(3)); });
    keys({kbF7});
    step(
        [&] {
            terminal.pushText("kunde");
            // Set only when the dialog is open, so that the failure hits a read of the search
            // itself. This is why the test sends F7 and the text on its own instead of calling
            // search().
            system.failNext(sys::Operation::Read, sys::ioDiskReadError);
        },
        {kbAltU});
    step(
        [&] {
            EXPECT_TRUE(shows("Fehler: 100"));
            EXPECT_FALSE(shows(kProgressText));
        },
        {kbEnter});
    step(
        [&] {
            // Enter has closed only the error message; the dialog underneath is still running and
            // can be used again.
            ASSERT_TRUE(dialogShown());
            EXPECT_TRUE(ResultLines(app()).empty());
            EXPECT_FALSE(ResultCommandsEnabled(app()));
        },
        {kbEsc});
    step([&] {}, {kbAltX});
    run();
}

TEST_F(SearchTest, InfoShowsTheMainDataOverTheDialog) {
    std::vector<FormRecord> forms = Forms(3);
    CustomerPart& c = forms[2].CustomerPart;
    // The literal is split because a hex escape takes in all hex digits that follow: written in
    // one piece, the "e" of the street name would become part of \xE1.
    c.Street.set(
        "Hauptstra\xE1"
        "e 5");
    c.Phone.set("0228 1234");
    c.Fax.set("0228 1235");
    c.SystemType.set("486DX2-66");
    c.Monitor.set("Eizo 17");
    c.Printer.set("HP Laserjet");
    std::string before;
    step([&] {
        open(forms);
        showStored(Form(1), 1);
        before = RecordBytes(state().WorkingForm);
    });
    search("laserjet");
    step([&] { EXPECT_EQ(ResultLines(app()), std::vector<std::string>{"    3, Kunde 3, Ort 3"}); }, {kbAltI});
    step(
        [&] {
            EXPECT_TRUE(shows("Information"));
            const ScreenPos first = find("Firma/Name: Kunde 3");
            EXPECT_EQ(first.y, 1 + 2 + 2);  // the box at desktop row 2, the text one row inside
            // The record's single byte \xE1 has to come out as ß on the screen, which is compared
            // as UTF-8.
            EXPECT_EQ(find("Straße:     Hauptstraße 5").y, first.y + 1);
            EXPECT_EQ(find("Ort:        Ort 3").y, first.y + 2);
            EXPECT_EQ(find("Tel: 0228 1234   Fax: 0228 1235").y, first.y + 3);
            EXPECT_EQ(find("Typ:     486DX2-66").y, first.y + 4);
            EXPECT_EQ(find("Monitor: Eizo 17").y, first.y + 5);
            EXPECT_EQ(find("Drucker: HP Laserjet").y, first.y + 6);
            EXPECT_TRUE(shows(" OK "));
        },
        {kbEnter});
    step(
        [&] {
            EXPECT_FALSE(shows("Firma/Name:"));
            EXPECT_TRUE(dialogShown());
            // Form 3 was displayed while form 1 is being worked on, so the data shown must not
            // have passed through the working form.
            EXPECT_EQ(RecordBytes(state().WorkingForm), before);
        },
        {kbEsc});
    step(
        [&] {
            EXPECT_EQ(state().FormPosition, 1);
            EXPECT_EQ(RecordBytes(state().WorkingForm), before);
        },
        {kbAltX});
    run();
}

TEST_F(SearchTest, CancelLeavesTheWindowTheWorkingFormAndThePosition) {
    struct Case {
        const char* name;
        int shown;  // 0: no window
    } cases[] = {{"window closed", 0}, {"form 2 shown", 2}};
    std::string before;
    TCustomerWindow* window = nullptr;
    step([&] { open(Forms(5)); });
    for (const Case& c : cases) {
        // The steps run after the loop has ended, so each keeps a pointer to its own Case. The
        // array it points into lives until run() has returned.
        step([&, c = &c] {
            if (c->shown) showStored(Form(c->shown), c->shown);
            // This text is in no form of the file. If the search read its records into the working
            // form, the mark would be lost and the comparison after the cancel would fail.
            state().WorkingForm.IrqTable[0].set("Arbeitsformular");
            before = RecordBytes(state().WorkingForm);
            window = FindCustomerWindow(state());
        });
        search("kunde");
        step([&] { EXPECT_EQ(ResultLines(app()).size(), 5u); }, {kbAltA});
        step([&, c = &c] {
            SCOPED_TRACE(c->name);
            EXPECT_FALSE(dialogShown());
            // The closed-window case expects position 0 and stands first, before showStored has
            // set a position.
            EXPECT_EQ(state().FormPosition, c->shown);
            EXPECT_EQ(RecordBytes(state().WorkingForm), before);
            EXPECT_EQ(FindCustomerWindow(state()), window);
            EXPECT_FALSE(state().SearchLoadRequest);
            // Clears away the windows of this case before the next one begins or the program is
            // ended.
            DisposeFormWindows(state());
        });
    }
    step([&] {}, {kbAltX});
    run();
}

TEST_F(SearchTest, LoadOpensTheChosenFormInTheWindow) {
    std::vector<FormRecord> forms = Forms(12);
    // Only form 12 holds this text, in a field that the result line does not show. It is also far
    // from form 3, which is open, so the position has to move from 3 to 12.
    forms[11].IrqTable[4].set("Gesucht                 05    01  220  D000  ");
    step([&] {
        open(forms);
        showStored(Form(3), 3);
    });
    search("gesucht");
    step([&] { EXPECT_EQ(ResultLines(app()), std::vector<std::string>{"   12, Kunde 12, Ort 12"}); }, {kbAltL});
    step(
        [&] {
            EXPECT_FALSE(dialogShown());
            EXPECT_TRUE(state().CustomerWindowShown);
            EXPECT_TRUE(state().ComponentWindowShown);
            // The request set by the dialog must be used up once the form is loaded; it may not
            // linger into a later search.
            EXPECT_FALSE(state().SearchLoadRequest);
            EXPECT_TRUE(state().FormStored);
            EXPECT_EQ(state().FormPosition, 12);
            EXPECT_EQ(RecordBytes(state().WorkingForm), RecordBytes(forms[11]));
            EXPECT_TRUE(shows("Kunde 12"));
            EXPECT_TRUE(shows("aktuelle Formularnummer: 12"));
        },
        {kbAltX});
    run();
}

TEST_F(SearchTest, LoadReplacesANewUnsavedFormAfterNein) {
    step([&] { open(Forms(4)); }, {kbF5});  // a new form, number 5
    step(
        [&] {
            ASSERT_TRUE(state().CustomerWindowShown);
            // Typing changes the new form, which makes F7 ask about it before the dialog opens.
            // search() does not fit here because Alt+N has to come between F7 and the search text.
            terminal.pushText("Neu");
        },
        {kbF7});
    step([&] { EXPECT_TRUE(shows("Formular 5 wurde geändert!")); }, {kbAltN});
    step(
        [&] {
            ASSERT_TRUE(dialogShown());
            terminal.pushText("kunde 2");
        },
        {kbAltU});
    step([&] { EXPECT_EQ(ResultLines(app()).size(), 1u); }, {kbAltL});
    step(
        [&] {
            EXPECT_TRUE(state().FormStored);
            EXPECT_FALSE(state().FormChanged);
            EXPECT_EQ(state().FormPosition, 2);
            EXPECT_EQ(RecordBytes(state().WorkingForm), RecordBytes(Form(2)));
            EXPECT_TRUE(shows("Datei [KUNDEN.DAT] mit 4 Formularen"));
            // The file must still hold exactly the four forms: "Nein" drops form 5 instead of
            // saving it.
            EXPECT_EQ(system.fileBytes("/app/KUNDEN.DAT"), FileOf(Forms(4)));  // nothing appended
        },
        {kbAltX});
    run();
}

TEST_F(SearchTest, AFailedLoadKeepsTheDialogAndTheWorkingForm) {
    std::string before;
    step([&] {
        open(Forms(3));
        showStored(Form(1), 1);
        before = RecordBytes(state().WorkingForm);
    });
    search("kunde 3");
    step(
        [&] {
            ASSERT_EQ(ResultLines(app()).size(), 1u);
            // Set after the search has filled the list, so the scan succeeds and the read that
            // fails is the one for loading the form.
            system.failNext(sys::Operation::Read, sys::ioDiskReadError);
        },
        {kbAltL});
    step([&] { EXPECT_TRUE(shows("Fehler: 100")); }, {kbEnter});
    step(
        [&] {
            EXPECT_TRUE(dialogShown());
            // The hit stays listed, so loading can be tried again without a new search.
            EXPECT_EQ(ResultLines(app()).size(), 1u);
            EXPECT_EQ(RecordBytes(state().WorkingForm), before);
            EXPECT_FALSE(state().SearchLoadRequest);
        },
        {kbEsc});
    step([&] { EXPECT_EQ(state().FormPosition, 1); }, {kbAltX});
    run();
}

TEST_F(SearchTest, CancelledChangedFormQuestionOpensNoDialog) {
    step(
        [&] {
            open(Forms(3));
            showStored(Form(2), 2);
            // Set directly instead of by typing, so the record itself stays equal to the one in
            // the file.
            state().FormChanged = true;
        },
        {kbF7});
    step([&] { EXPECT_TRUE(shows("Formular 2 wurde geändert!")); }, {kbEsc});
    step(
        [&] {
            EXPECT_FALSE(dialogShown());
            EXPECT_TRUE(state().FormChanged);
            EXPECT_EQ(state().FormPosition, 2);
            // Otherwise Alt+X would ask about the changed form again, and no further step is
            // queued to answer it.
            state().FormChanged = false;
        },
        {kbAltX});
    run();
}

}  // namespace
}  // namespace shell_test
