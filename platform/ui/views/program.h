// TProgram: the root group. It owns the screen (a cell buffer shown on the
// terminal), the event queue, the command set, the desktop, menu bar and
// status line, and the application palette. Construction is two-phase:
// the constructor only stores its collaborators, init() builds the views
// through the virtual initDeskTop/initMenuBar/initStatusLine.
//
// There is no global "running program": views reach theirs through their
// owners (TView::program()), program code through what it is given (see
// docs/architecture.md, "How code reaches the program").
#pragma once

#include <concepts>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/system/system.h"
#include "platform/terminal/terminal.h"
#include "platform/ui/data/historystore.h"
#include "platform/ui/views/dialog.h"
#include "platform/ui/views/group.h"

class TDeskTop;
class TMenuBar;
class TStatusLine;

class TProgram : public TGroup {
public:
    TProgram(term::Terminal& terminal, sys::System& system);
    ~TProgram() override;

    // Builds the desktop, status line and menu bar (in that order) and shows
    // them; the screen mode (appPalette) must be set before.
    virtual void init();
    virtual TDeskTop* initDeskTop(const TRect& r);        // r: the whole screen less top and bottom line
    virtual TStatusLine* initStatusLine(const TRect& r);  // r: the whole screen
    virtual TMenuBar* initMenuBar(const TRect& r);        // r: the whole screen

    virtual void run();  // execute() until cmQuit
    // A queued event, else (after idle() and a flush) the terminal's next
    // input; keys and clicks on the status line go to the status line first.
    // After the terminal hung up only queued events remain.
    void getEvent(TEvent& event) override;
    void putEvent(TEvent& event) override;  // appended to the FIFO event queue
    void unGetEvent(const TEvent& event);   // put back at the front of the queue (eventAvail)
    // For long work inside a command, between two of its pieces: the idle
    // work and the screen as getEvent does them, then whatever the terminal
    // has, without waiting. True when that was Esc, or when the terminal is
    // gone (nobody is left to wait for the work). Other input (but the
    // repeats of a held mouse button) joins the end of the event queue, so
    // what the user typed during the work acts after it, in order.
    bool escapePressed();
    void handleEvent(TEvent& event) override;
    // A resize keeps the windows run on the program itself (the help
    // window) inside, the way the desktop keeps its own.
    void changeBounds(const TRect& bounds) override;
    virtual void idle();                    // status line update, cmCommandSetChanged broadcast
    TPalette& getPalette() const override;  // the standard palette of appPalette
    // Entries 1..127 of the standard palette of apColor, apBlackWhite or
    // apMonochrome, for programs that extend it with entries of their own.
    static std::string_view standardPaletteEntries(short mode);
    virtual void outOfMemory() {}
    bool canMoveFocus();
    TView* validView(TView* p);  // p, or null (and p destroyed) when it is not valid

    // The one way to run a modal view. Each validates the view first (one
    // that is not valid is destroyed, not run, and the answer is cmCancel),
    // runs it on the desktop (on the program while it has none), and
    // destroys it after; the answer is the command that ended it.
    //
    // A dialog with a data record (at least its dataSize() bytes) sets the
    // record first and reads it back unless cancelled.
    std::uint16_t executeDialog(TDialog* d, std::span<std::byte> data = {});
    // The same with a typed record, which must be the dialog's data exactly
    // but for padding behind its last field (see TView::getData); one that
    // is not is neither set nor read back.
    template <DataRecord Record>
    std::uint16_t executeDialog(TDialog* d, Record& record) {
        if (!validView(d)) return cmCancel;
        d->setData(&record);
        return runValidView(*d, nullptr, [&record](TDialog& dialog, std::uint16_t command) {
            if (command != cmCancel) dialog.getData(&record);
        });
    }
    struct ReadNothing {  // executeView's `read` for a view that holds nothing to keep
        void operator()(TView&, std::uint16_t) const {}
    };
    // Any modal view (a dialog, a window, a menu box) whose own members hold
    // what the user chose: `read` sees the view and the command that ended it
    // after its run, before it is destroyed; it is not called for a view that
    // was not valid. `group` is where the view runs; null: as above.
    template <std::derived_from<TView> View, std::invocable<View&, std::uint16_t> Read = ReadNothing>
    std::uint16_t executeView(View* view, Read&& read = {}, TGroup* group = nullptr) {
        if (!validView(view)) return cmCancel;
        return runValidView(*view, group, read);
    }
    TView* insertWindow(TView* w);
    void setScreenMode(short appPaletteMode);  // apColor, apBlackWhite or apMonochrome

    // The screen: cells composed by the views, shown on the terminal by flushScreen().
    void requestRepaint() {
        if (!painting_) repaintPending_ = true;
    }
    bool repaintRequested() const { return repaintPending_; }
    bool painting() const { return painting_; }  // views may write to the screen only now
    void flushScreen();                          // repaint if requested, position the cursor, flush the terminal
    void redrawScreen();                         // the next flush rewrites every cell of the terminal (Ctrl+L)
    bool screenTooSmall() const { return tooSmall_; }
    term::Cell* screenCell(int x, int y);  // null outside the screen
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // The command set: which commands can be given now. Every change sets
    // commandSetChanged; the next idle() tells the views (cmCommandSetChanged).
    bool commandEnabled(std::uint16_t command) const { return curCommandSet_.has(command); }
    void enableCommand(std::uint16_t command);
    void disableCommand(std::uint16_t command);
    void enableCommands(const TCommandSet& commands);
    void disableCommands(const TCommandSet& commands);
    void getCommands(TCommandSet& commands) const { commands = curCommandSet_; }
    void setCommands(const TCommandSet& commands);
    bool commandSetChanged = false;

    term::Terminal& terminal() { return terminal_; }
    sys::System& system() { return system_; }
    bool hungUp() const { return hungUp_; }
    THistoryStore& histories() { return histories_; }  // the input lines' history lists, kept for the run

    // Smallest screen the program works on; below it a notice is shown
    // until the terminal is large enough.
    static constexpr int kMinWidth = 80, kMinHeight = 25;

    TDeskTop* deskTop = nullptr;
    TMenuBar* menuBar = nullptr;
    TStatusLine* statusLine = nullptr;
    short appPalette = apColor;
    TView* topView = nullptr;  // the innermost view run by execView; null while only the program runs
    TPoint shadowSize{2, 1};   // {0, 0} in monochrome: no shadows there
    // Whether colours alone show which item is focused, selected or default
    // (colour and black-and-white screens). False on a monochrome screen:
    // controls then draw marker characters around those items (markers.h)
    // and buttons have no shadows.
    bool colourShowsFocus = true;
    int pollTimeoutMs = 100;  // how long getEvent waits for input before idle() runs again

protected:
    // Deletes every view of the program: the desktop, status line and menu
    // bar with all they hold. The destructor does it; a derived program whose
    // views were given members of its own calls it first in its destructor,
    // while those members still stand.
    void destroyViews();

private:
    // The run of a view validView accepted: on `group` (null: the desktop,
    // or the program without one), then `read`, then destroyed.
    template <class View, class Read>
    std::uint16_t runValidView(View& view, TGroup* group, Read&& read) {
        TGroup& home = group ? *group : deskTopOrProgram();
        const std::uint16_t command = home.execView(&view);
        read(view, command);
        destroy(&view);
        return command;
    }
    TGroup& deskTopOrProgram();
    void pollTerminal(TEvent& event, int timeoutMs);
    void handleResize();
    void applyScreenMode();
    void repaint();
    void composeNotice(std::vector<term::Cell>& frame) const;
    void sendChanges(const std::vector<term::Cell>& frame);
    void placeCursor();

    term::Terminal& terminal_;
    sys::System& system_;
    std::deque<TEvent> pending_;
    TCommandSet curCommandSet_;
    std::vector<term::Cell> screen_;
    int screenWidth_ = 0, screenHeight_ = 0;  // at least kMinWidth x kMinHeight
    int terminalWidth_ = 0, terminalHeight_ = 0;
    bool tooSmall_ = false;          // the terminal is below kMinWidth x kMinHeight
    std::vector<term::Cell> shown_;  // what the terminal shows; valid iff shownValid_
    bool shownValid_ = false;
    struct CursorShape {
        int x = -1, y = -1;
        bool visible = false, insert = false;
        bool operator==(const CursorShape&) const = default;
    };
    CursorShape shownCursor_;
    bool cursorValid_ = false;
    bool repaintPending_ = true;
    bool painting_ = false;
    bool hungUp_ = false;
    THistoryStore histories_;
};
