// History lists: the store's order, duplicates and limit; the history button
// beside an input line, its window, and when the line's text is recorded.
#include <string>

#include "platform/ui/data/historystore.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/history.h"
#include "platform/ui/views/historywindow.h"
#include "platform/ui/views/inputline.h"
#include "tests/ui/filedialog_fixture.h"

namespace filedialog_test {
namespace {

using namespace term;

TEST(HistoryStore, NewestFirstWithoutDuplicatesOrEmptyTextsAndLimited) {
    THistoryStore store(3);
    for (const char* s : {"eins", "zwei", "", "eins", "drei"}) store.add(7, s);
    ASSERT_EQ(store.count(7), 3);
    EXPECT_EQ(store.at(7, 0), "drei");
    EXPECT_EQ(store.at(7, 1), "eins");  // moved up, not repeated
    EXPECT_EQ(store.at(7, 2), "zwei");
    EXPECT_EQ(store.at(7, 3), "");
    store.add(7, "vier");  // beyond the limit the oldest goes
    EXPECT_EQ(store.count(7), 3);
    EXPECT_EQ(store.at(7, 2), "eins");
    EXPECT_EQ(store.count(8), 0);  // lists are per identifier
    store.add(8, "acht");
    EXPECT_EQ(store.count(7), 3);
    store.clear();
    EXPECT_EQ(store.count(7) + store.count(8), 0);
}

// A dialog with a search line (history 27), its history button and an OK
// button, as a search dialog has.
class HistoryTest : public DialogScript {
protected:
    HistoryTest() {
        dialog = new TDialog(TRect(10, 3, 60, 17), "Suchen");
        dialog->helpCtx = 3011;
        line = new TInputLine(TRect(3, 2, 30, 3), 67);
        dialog->insert(line);
        history = new THistory(TRect(30, 2, 33, 3), line, 27);
        dialog->insert(history);
        dialog->insert(new TButton(TRect(3, 10, 13, 12), "~O~K", cmOK, bfDefault));
        line->select();
        app->deskTop->insert(dialog);
    }
    ~HistoryTest() override { delete dialog; }
    // The screen row of history entry `i` while the window is open: the
    // list starts on the line's own row.
    std::string windowRow(int i) const {
        const TPoint p = line->makeGlobal({0, 0});
        return screenText(p.x, p.y + i, line->size.x);
    }

    TDialog* dialog;
    TInputLine* line;
    THistory* history;
};

TEST_F(HistoryTest, ButtonShowsItsGlyphsInTheHistoryColours) {
    check([&] {
        const TPoint p = history->makeGlobal({0, 0});
        EXPECT_EQ(screenText(p.x, p.y, 3), "\xDE\x19\xDD");
        EXPECT_EQ(terminal.attrAt(p.x + 1, p.y), history->mapColor(1));
        EXPECT_EQ(terminal.attrAt(p.x, p.y), history->mapColor(2));
        EXPECT_NE(history->mapColor(1), history->mapColor(2));
    });
    run(dialog);
}

TEST_F(HistoryTest, DownOpensTheEntriesNewestFirstAndEnterTakesOne) {
    for (const char* s : {"alt", "mitte", "neu"}) app->histories().add(27, s);
    type("jetzt");
    key(kbDown);
    check([&] {
        EXPECT_TRUE(dynamic_cast<THistoryWindow*>(app->topView) != nullptr);
        // The line's own text was recorded first; the entry before it has the focus.
        EXPECT_EQ(app->histories().at(27, 0), "jetzt");
        EXPECT_EQ(windowRow(0), " jetzt                     ");
        EXPECT_EQ(windowRow(1), " neu                       ");
        EXPECT_EQ(windowRow(3), " alt                       ");
        EXPECT_EQ(app->topView->getHelpCtx(), 3011);  // the hint of the dialog stays
    });
    key(kbDown);  // from "neu" to "mitte"
    key(kbEnter);
    check([&] {
        EXPECT_EQ(app->topView, dialog);
        EXPECT_EQ(line->data, "mitte");
        EXPECT_EQ(line->selStart, 0);
        EXPECT_EQ(line->selEnd, 5);  // all selected: typing replaces it
    });
    run(dialog);
}

TEST_F(HistoryTest, EscClosesTheWindowAndKeepsTheLine) {
    app->histories().add(27, "alt");
    type("text");
    key(kbDown);
    key(kbEsc);
    check([&] {
        EXPECT_EQ(app->topView, dialog);
        EXPECT_EQ(line->data, "text");
    });
    run(dialog);
}

TEST_F(HistoryTest, ClickOnTheButtonOpensAndDoubleClickChooses) {
    app->histories().add(27, "erster");
    app->histories().add(27, "zweiter");
    click(history->makeGlobal({1, 0}));
    check([&] { EXPECT_TRUE(dynamic_cast<THistoryWindow*>(app->topView) != nullptr); });
    // The line was empty, so nothing was recorded: "zweiter", then "erster".
    click(line->makeGlobal({2, 1}), true);
    check([&] { EXPECT_EQ(line->data, "erster"); });
    run(dialog);
}

TEST_F(HistoryTest, TextIsRecordedWhenTheLineLetsGoOnRecordAndOnOkButNotOnCancel) {
    type("weg");
    key(kbTab);  // the line lets go of the focus
    check([&] {
        EXPECT_EQ(app->histories().at(27, 0), "weg");
        line->data = "gesendet";
        message(dialog, evBroadcast, cmRecordHistory, nullptr);
        EXPECT_EQ(app->histories().at(27, 0), "gesendet");
        line->data = "abgebrochen";
    });
    key(kbEsc);
    EXPECT_EQ(run(dialog), cmCancel);
    EXPECT_EQ(app->histories().count(27), 2);

    line->select();
    line->data = "bestaetigt";
    key(kbEnter);  // the OK button, with the focus still in the line
    EXPECT_EQ(run(dialog), cmOK);
    EXPECT_EQ(app->histories().at(27, 0), "bestaetigt");
    EXPECT_EQ(app->histories().count(27), 3);
}

}  // namespace
}  // namespace filedialog_test
