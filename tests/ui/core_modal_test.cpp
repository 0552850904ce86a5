// Modal execution: execView and execute, nested loops, endModal, the
// command set around a dialog, the end of every loop when the terminal goes.
#include <array>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/ui/views/desktop.h"
#include "tests/ui/core_support.h"

namespace core_test {
namespace {

using term::kbEnter;
using term::kbEsc;
using term::kbF2;

// What a default button does: on cmDefault it asks for cmOK.
class DefaultView : public TView {
public:
    // Broadcasts must be in the mask, because cmDefault arrives as one.
    DefaultView() : TView(TRect(2, 2, 10, 3)) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& event) override {
        TView::handleEvent(event);
        if (event.what == evBroadcast && event.message.command == cmDefault) {
            TEvent ok;
            ok.what = evCommand;
            ok.message.command = cmOK;
            // The command is queued, not handled here: the dialog's loop fetches it as its next
            // event. Enter thus becomes the cmDefault broadcast, then the cmOK command, which ends
            // the dialog if its views agree.
            putEvent(ok);
            clearEvent(event);
        }
    }
};

// A dialog that runs an inner dialog on the desktop when F2 is pressed.
class NestingDialog : public TDialog {
public:
    NestingDialog() : TDialog(TRect(5, 3, 45, 15), "Aussen") { insert(new DefaultView); }
    void handleEvent(TEvent& event) override {
        TDialog::handleEvent(event);
        if (event.what == evKeyDown && event.keyDown.keyCode == kbF2) {
            // The key is used up before the inner loop starts, as this handler does not return
            // until that loop has ended.
            clearEvent(event);
            inner = makeDialog(20, 6, 30, 7, "Innen");
            // Runs inside the outer dialog's event handler. The owner is the group the outer
            // dialog was put in, so the inner one becomes its sibling. While the loop runs, script
            // steps can reach the dialog through inner, which is set back to null once the dialog
            // is destroyed.
            innerResult = owner->execView(inner);
            destroy(inner);
            inner = nullptr;
        }
    }
    TDialog* inner = nullptr;
    std::optional<std::uint16_t> innerResult;
};

// Refuses to end with cmOK a number of times.
class OkRefuser : public TView {
public:
    explicit OkRefuser(int times) : TView(TRect(1, 1, 2, 2)), refusals(times) {}
    // Only cmOK uses up a refusal; every other command is accepted at once. With one refusal the
    // first cmOK gets false and lowers the count to 0, the second gets true.
    bool valid(std::uint16_t command) override {
        if (command != cmOK || refusals == 0) return true;
        --refusals;
        return false;
    }
    int refusals;
};

using ModalTest = CoreTest;

TEST_F(ModalTest, NestedDialogsRunTheirOwnLoopsAndGiveBackTheFocus) {
    auto* outer = new NestingDialog;
    terminal.key(kbF2);
    // This step is played by the inner dialog's loop, the only time at which outer->inner is set.
    terminal.check([&] {
        ASSERT_NE(outer->inner, nullptr);
        EXPECT_EQ(app->topView, outer->inner);
        EXPECT_TRUE(outer->inner->getState(sfModal | sfFocused));
        EXPECT_FALSE(outer->getState(sfFocused));
        // The inner dialog is drawn over the outer one: its corner and title
        // (screen = desktop + 1 line).
        EXPECT_EQ(terminal.ch(20, 7), 0xC9);
        // The title is centred in the top border: the dialog starts at column 20 and is 30 wide,
        // the text with its blanks takes 7, so it begins at 20 + (30 - 7) / 2 = 31. For the outer
        // dialog that is 5 + (40 - 8) / 2 = 21.
        EXPECT_EQ(terminal.text(31, 7, 7), " Innen ");
        EXPECT_EQ(terminal.text(21, 4, 8), " Aussen ");
    });
    terminal.key(kbEsc);  // ends the inner dialog
    terminal.check([&] {
        EXPECT_EQ(app->topView, outer);
        EXPECT_TRUE(outer->getState(sfFocused));
        EXPECT_EQ(terminal.ch(20, 7), ' ') << "the inner dialog is gone from the screen";
    });
    terminal.key(kbEnter);  // the default view asks for cmOK
    // The whole script above is played inside this call, first by the outer loop, then by the
    // inner one, then by the outer one again.
    const std::uint16_t result = app->deskTop->execView(outer);
    EXPECT_EQ(result, cmOK);
    EXPECT_EQ(outer->innerResult, cmCancel);
    EXPECT_EQ(outer->owner, nullptr) << "execView inserted it and takes it out again";
    EXPECT_FALSE(outer->getState(sfModal));
    EXPECT_EQ(app->topView, nullptr);
    EXPECT_TRUE(terminal.scriptDone());
    // execView leaves the dialog alive, which is why its innerResult could still be read above.
    destroy(outer);
}

TEST_F(ModalTest, ExecuteGoesOnUntilTheViewAcceptsTheEndCommand) {
    TDialog* dialog = makeDialog(10, 5, 30, 8);
    dialog->insert(new DefaultView);
    dialog->insert(new OkRefuser(1));
    // This Enter leads to a cmOK that OkRefuser turns down, so the loop goes on; the second Enter
    // finds no refusals left and ends it.
    terminal.key(kbEnter);
    terminal.check([&] { EXPECT_EQ(app->topView, dialog) << "still running after the refusal"; });
    terminal.key(kbEnter);
    EXPECT_EQ(app->deskTop->execView(dialog), cmOK);
    EXPECT_TRUE(terminal.scriptDone());
    destroy(dialog);
}

TEST_F(ModalTest, EndModalFromAnyViewEndsTheInnermostModalView) {
    auto* outer = new NestingDialog;
    terminal.key(kbF2);
    // The background belongs to neither dialog, yet its call ends the inner one. The next step is
    // then played by the outer loop, which has become the innermost.
    terminal.check([&] { app->deskTop->background->endModal(cmNo); });
    terminal.check([&] { outer->endModal(cmYes); });
    EXPECT_EQ(app->deskTop->execView(outer), cmYes);
    EXPECT_EQ(outer->innerResult, cmNo);
    destroy(outer);
}

TEST_F(ModalTest, CloseOnAModalDialogCancelsIt) {
    TDialog* dialog = makeDialog(10, 5, 30, 8);
    // Posted from a script step so that the command arrives while the dialog is modal. It then
    // ends the loop with cmCancel and leaves the dialog for the caller to destroy.
    terminal.check([&] {
        TEvent close;
        close.what = evCommand;
        close.message.command = cmClose;
        app->putEvent(close);
    });
    EXPECT_EQ(app->deskTop->execView(dialog), cmCancel);
    destroy(dialog);
}

TEST_F(ModalTest, TheCommandSetIsRestoredAfterADialog) {
    // One command starts disabled and is enabled during the dialog, while cmQuit goes the other
    // way, so the restoring is checked in both directions.
    app->disableCommand(cmCopy);
    TCommandSet before;
    app->getCommands(before);
    TDialog* dialog = makeDialog(10, 5, 30, 8);
    terminal.check([&] {
        EXPECT_TRUE(app->commandEnabled(cmClose)) << "the selected dialog offers cmClose";
        app->disableCommand(cmQuit);
        app->enableCommand(cmCopy);
    });
    terminal.key(kbEsc);
    app->deskTop->execView(dialog);
    TCommandSet after;
    app->getCommands(after);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(app->commandEnabled(cmQuit));
    EXPECT_FALSE(app->commandEnabled(cmCopy));
    destroy(dialog);
}

TEST_F(ModalTest, HangupEndsEveryLoopAndTheProgram) {
    NestingDialog* outer = nullptr;
    std::optional<std::uint16_t> outerResult;
    // Only the first F2 is meant for the program. The test on outer keeps a second dialog from
    // being opened here, and the event is cleared before the nested loop starts. outerResult gets
    // its value only when that loop has ended.
    app->onEvent = [&](TEvent& event) {
        if (event.what == evKeyDown && event.keyDown.keyCode == kbF2 && !outer) {
            app->clearEvent(event);
            outer = new NestingDialog;
            outerResult = app->deskTop->execView(outer);
        }
    };
    terminal.key(kbF2);  // the program opens the outer dialog
    terminal.key(kbF2);  // which opens the inner one
    terminal.hangup();
    // The loops unwind from the inside: the inner dialog ends with cmCancel, then the outer one
    // with cmCancel, and last the program with cmQuit.
    EXPECT_EQ(run(), cmQuit);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->innerResult, cmCancel);
    EXPECT_EQ(outerResult, cmCancel);
    // A dialog started after the hangup ends at once.
    TDialog* late = makeDialog(10, 5, 30, 8);
    EXPECT_EQ(app->deskTop->execView(late), cmCancel);
    destroy(late);
    destroy(outer);
}

TEST_F(ModalTest, ExecuteDialogCopiesTheRecordInAndOnlyBackWhenNotCancelled) {
    // The record field is inserted last, which makes it the front-most view; the script steps rely
    // on this when they fetch it with first(). Each run gets a new dialog, and the test does not
    // destroy it.
    auto makeRecordDialog = [] {
        TDialog* d = makeDialog(10, 5, 30, 8);
        d->insert(new DefaultView);
        d->insert(new RecordView(TRect(2, 4, 10, 5), 3, '?'));
        return d;
    };
    // The span has four bytes but the dialog's data only three, so the terminating zero is left in
    // place and the array still compares as a string. As raw bytes, a record longer than the data
    // is accepted.
    char record[4] = "abc";
    terminal.check([&] {
        auto* field = static_cast<RecordView*>(static_cast<TGroup*>(app->topView)->first());
        EXPECT_EQ(field->data, "abc");
        field->data = "xyz";
    });
    terminal.key(kbEnter);
    EXPECT_EQ(app->executeDialog(makeRecordDialog(), std::as_writable_bytes(std::span(record))), cmOK);
    EXPECT_STREQ(record, "xyz");

    // The field is changed here too, so an unchanged record after Esc shows that nothing was
    // copied back.
    terminal.check([&] { static_cast<RecordView*>(static_cast<TGroup*>(app->topView)->first())->data = "123"; });
    terminal.key(kbEsc);
    EXPECT_EQ(app->executeDialog(makeRecordDialog(), std::as_writable_bytes(std::span(record))), cmCancel);
    EXPECT_STREQ(record, "xyz");
}

// A typed record goes into the dialog before its run and comes back unless
// cancelled; a record that is not the dialog's data exactly (one byte more
// than its three) is neither set nor read back.
TEST_F(ModalTest, ExecuteDialogWithATypedRecord) {
    struct Three {
        std::array<char, 3> bytes;
    };
    struct Four {
        std::array<char, 4> bytes;
    };
    // Takes the record by value and returns it after the run, together with what the field showed
    // at the start and the end command. The step may capture locals by reference because
    // executeDialog plays it before this lambda returns.
    auto runWith = [&](auto record, std::uint16_t endKey) {
        TDialog* d = makeDialog(10, 5, 30, 8);
        d->insert(new DefaultView);
        auto* field = new RecordView(TRect(2, 4, 10, 5), 3, '?');
        d->insert(field);
        std::string shown;
        terminal.check([&] {
            shown = field->data;
            field->data = "xyz";
        });
        terminal.key(endKey);
        const std::uint16_t result = app->executeDialog(d, record);
        return std::tuple(shown, std::string(record.bytes.begin(), record.bytes.end()), result);
    };
    EXPECT_EQ(runWith(Three{'a', 'b', 'c'}, kbEnter), std::tuple("abc", "xyz", cmOK));
    EXPECT_EQ(runWith(Three{'a', 'b', 'c'}, kbEsc), std::tuple("abc", "abc", cmCancel));
    EXPECT_EQ(runWith(Four{'a', 'b', 'c', 'd'}, kbEnter), std::tuple("???", "abcd", cmOK));
}

// executeView runs the view where it is asked (the desktop, or the group
// given) and lets the caller read it after it ended, however it ended,
// before destroying it.
TEST_F(ModalTest, ExecuteViewHandsTheEndedViewToTheCallerBeforeDestroyingIt) {
    struct Choosing : TDialog {
        // The flag lives outside the dialog, so the destruction can be seen without touching the
        // destroyed object.
        explicit Choosing(bool& goneFlag) : TDialog(TRect(10, 5, 40, 12), "W"), gone(goneFlag) {}
        ~Choosing() override { gone = true; }
        bool& gone;
        int choice = 0;
    };
    struct Case {
        const char* where;
        TGroup* group;  // executeView's
        TGroup* owner;  // the view's while it runs
        std::uint16_t ended;
    };
    // A null group stands for the desktop. Ending that case with cmCancel also shows that the
    // caller is handed the view after a cancel.
    const Case cases[] = {
        {"desktop", nullptr, app->deskTop, cmCancel},
        {"program", app.get(), app.get(), cmYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        bool gone = false;
        auto* dialog = new Choosing(gone);
        terminal.check([&] {
            EXPECT_EQ(dialog->owner, c.owner);
            dialog->choice = 7;
            dialog->endModal(c.ended);
        });
        // Stays empty unless the callback is called, and an empty value does not equal the
        // expected pair.
        std::optional<std::pair<int, std::uint16_t>> seen;
        const std::uint16_t result = app->executeView(
            dialog,
            [&](Choosing& ended, std::uint16_t command) {
                EXPECT_FALSE(gone);
                seen = {ended.choice, command};
            },
            c.group);
        EXPECT_EQ(result, c.ended);
        EXPECT_EQ(seen, std::pair(7, c.ended));
        EXPECT_TRUE(gone);
    }
}

// Whichever way it is run, a view that is not valid is destroyed and never
// runs, and nobody reads it.
TEST_F(ModalTest, AViewThatIsNotValidIsDestroyedWithoutARun) {
    struct Refused : TDialog {
        // The three-byte field matches the records used below, so their size cannot be the reason
        // why nothing is copied or run.
        Refused(bool& goneFlag, bool& ranFlag) : TDialog(TRect(10, 5, 40, 12), "R"), gone(goneFlag), ran(ranFlag) {
            insert(new RecordView(TRect(2, 2, 10, 3), 3, '?'));
        }
        ~Refused() override { gone = true; }
        // Only the cmValid check fails.
        bool valid(std::uint16_t command) override { return command != cmValid; }
        // Being made modal is taken as the sign of a run; the call is still passed on, so the
        // dialog behaves as usual.
        void setState(std::uint16_t aState, bool enable) override {
            if ((aState & sfModal) && enable) ran = true;
            TDialog::setState(aState, enable);
        }
        bool &gone, &ran;
    };
    struct Three {
        std::array<char, 3> bytes;
    };
    char bytes[3] = {'a', 'b', 'c'};
    Three record{'a', 'b', 'c'};
    bool read = false;
    const std::pair<const char*, std::function<std::uint16_t(TDialog*)>> runs[] = {
        {"executeDialog", [&](TDialog* d) { return app->executeDialog(d); }},
        {"with bytes", [&](TDialog* d) { return app->executeDialog(d, std::as_writable_bytes(std::span(bytes))); }},
        {"with a record", [&](TDialog* d) { return app->executeDialog(d, record); }},
        {"executeView", [&](TDialog* d) { return app->executeView(d, [&](TDialog&, std::uint16_t) { read = true; }); }},
    };
    // No script steps are queued, since no loop is expected to start. The result is cmCancel, the
    // same as for a dialog that ran and was cancelled.
    for (const auto& [name, run] : runs) {
        SCOPED_TRACE(name);
        bool gone = false, ran = false;
        EXPECT_EQ(run(new Refused(gone, ran)), cmCancel);
        EXPECT_TRUE(gone);
        EXPECT_FALSE(ran);
        EXPECT_FALSE(read);
    }
}

TEST_F(ModalTest, ValidViewDestroysAViewThatIsNotValid) {
    struct Invalid : TView {
        explicit Invalid(bool* goneFlag) : TView(TRect(0, 0, 1, 1)), gone(goneFlag) {}
        ~Invalid() override { *gone = true; }
        bool valid(std::uint16_t command) override { return command != cmValid; }
        bool* gone;
    };
    bool gone = false;
    // The caller must go on with the returned pointer, not the one it passed in: an invalid view
    // is already destroyed by then. Null is passed through, and a valid view comes back still
    // owned by the caller.
    EXPECT_EQ(app->validView(new Invalid(&gone)), nullptr);
    EXPECT_TRUE(gone);
    EXPECT_EQ(app->validView(nullptr), nullptr);
    TView* fine = new TView(TRect(0, 0, 1, 1));
    EXPECT_EQ(app->validView(fine), fine);
    delete fine;
}

}  // namespace
}  // namespace core_test
