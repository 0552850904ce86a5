// TEditor: a multi-line text editor over a buffer of at most bufSize bytes
// of code page 437 text. Enter writes a line break as CR LF (13 10); both
// bytes count towards bufSize. How lines, tabs and words are found:
// editortext.h.
//
// Keys (with Shift, a movement key extends the selection):
//   Left, Right (Ctrl+S, Ctrl+D)         a character; a line break is one
//   Ctrl+Left, Ctrl+Right (Ctrl+A, Ctrl+F) a word
//   Up, Down (Ctrl+E, Ctrl+X)            a line, in the cursor's screen column
//                                        or at the end of a shorter line
//   Home, End                            start or end of the line
//   PgUp, PgDn (Ctrl+R, Ctrl+C)          a page (the height less one line); the
//                                        text scrolls by as much
//   Ctrl+PgUp/PgDn, Ctrl+Home/End        start or end of the text
//   Enter                                a line break
//   Tab                                  a tab character (TMemo leaves Tab to
//                                        its dialog, to move the focus)
//   Backspace (Ctrl+H), Del (Ctrl+G)     the selection, else the character
//                                        before or under the cursor
//   Ctrl+Y                               the cursor's line with its line break
//   Ins (Ctrl+V)                         overwrite on or off (a block cursor):
//                                        a typed character replaces the one
//                                        under the cursor, never a line break
//   Ctrl+Ins, Shift+Del, Shift+Ins       copy, cut, paste
//   Ctrl+Del                             delete the selection
// The commands cmCopy, cmCut, cmPaste and cmClear do the same when they
// reach the editor. Typing replaces the selection. There is no undo.
//
// The clipboard belongs to the editor: copy, cut and paste act within one
// editor, and nothing is shared between views or kept after it.
//
// An edit that would take the text past bufSize is refused as a whole (the
// text, cursor and selection stay) and bufferFull() is called, which beeps.
//
// Mouse: a click places the cursor (also the click that focuses the
// editor), Shift+click extends the selection, dragging selects and scrolls
// the text while the mouse is outside the view.
//
// Scroll bars (not owned; either may be null): the horizontal one shows
// delta.x in 0..limit.x-size.x, the vertical one delta.y in
// 0..limit.y-size.y. The text scrolls to keep the cursor in view, and the
// bars follow; moving a bar scrolls the text and leaves the cursor where it
// is. The bars are shown while the editor is active (its window is the
// active one) and hidden while it is not.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/views/view.h"

class TScrollBar;

class TEditor : public TView {
public:
    TEditor(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, std::uint16_t aBufSize);

    void changeBounds(const TRect& bounds) override;
    void draw() override;
    TPalette& getPalette() const override;  // 2 entries: normal, selected (window 6, 7)
    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t aState, bool enable) override;

    // The text.
    std::string_view text() const { return buffer_; }
    int bufLen() const { return static_cast<int>(buffer_.size()); }
    // Replaces the whole text (cut to bufSize bytes): the cursor goes to the
    // start, nothing is selected, the view scrolls home, modified is cleared.
    void setText(std::string_view newText);
    // Replaces the selection (or inserts at the cursor) with `s`; the cursor
    // ends behind it, and with selectText the inserted text is selected.
    // False, and nothing changes, when the result would not fit.
    bool insertText(std::string_view s, bool selectText);
    void deleteSelect();

    // Cursor and selection. Positions are byte offsets 0..bufLen(); one that
    // falls inside a CR LF pair moves behind it.
    int curPtr() const { return curPtr_; }
    int selStart() const { return selStart_; }
    int selEnd() const { return selEnd_; }
    bool hasSelection() const { return selStart_ != selEnd_; }
    // Selects [newStart, newEnd) with the cursor at its start or end.
    void setSelect(int newStart, int newEnd, bool curStart);
    // Moves the cursor; with `extend` the selection stretches from its fixed
    // end (or from the old cursor) to p, else nothing stays selected.
    void setCurPtr(int p, bool extend);

    // The cursor as column and line, the first column and line shown, and
    // the extent of the text (its widest line plus one column for the
    // cursor, and its number of lines).
    TPoint curPos() const { return curPos_; }
    TPoint delta() const { return delta_; }
    TPoint limit() const { return limit_; }
    void scrollTo(int x, int y);  // clamped to the text's extent
    void trackCursor();           // scrolls as little as needed to show the cursor
    bool overwrite() const { return (state & sfCursorIns) != 0; }

    // Links the scroll bars (after construction, e.g. for a loaded editor).
    void setScrollBars(TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    void clipCopy();
    void clipCut();
    void clipPaste();
    const std::string& clipboard() const { return clipboard_; }

    // Called when an edit is refused because the buffer is full.
    virtual void bufferFull();

    const std::uint16_t bufSize;
    bool modified = false;  // set by every change of the text; cleared by setText
    TScrollBar* hScrollBar;
    TScrollBar* vScrollBar;

private:
    bool handleKey(const TEvent& event);
    bool handleCommand(std::uint16_t command);
    void handleMouse(TEvent& event);
    void typeChar(char c);
    bool replace(int from, int to, std::string_view s, bool selectText);
    void deleteRange(int from, int to);
    int lineMove(int lines) const;       // the position `lines` lines from the cursor's
    int positionAt(TPoint local) const;  // the position under a point of the view
    void update();                       // after a change: extent, scroll bars, cursor, repaint
    void syncScrollBars();

    std::string buffer_;  // never longer than bufSize
    std::string clipboard_;
    int curPtr_ = 0;
    int selStart_ = 0;  // selStart_ <= selEnd_, and curPtr_ is one of them
    int selEnd_ = 0;    // (so both equal curPtr_ when nothing is selected)
    TPoint curPos_;
    TPoint delta_;
    TPoint limit_{1, 1};
};
