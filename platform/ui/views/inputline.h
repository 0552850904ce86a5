// TInputLine: a one-line text editor of at most maxLen characters (code page
// 437). Its data record is a length-prefixed string: one length byte, then
// maxLen bytes, zero-filled behind the text.
//
// Keys: characters insert (overwrite when Ins has switched insert mode off;
// the cursor is then a block), Left/Right/Home/End and Ctrl+Left/Right move,
// Shift with those keys selects, Backspace, Del (the selection or the
// character under the cursor), Ctrl+Y clears. Typing replaces the selection;
// a character that does not fit is refused. Taking the focus selects the
// whole text. Mouse: a click places the cursor, dragging selects, a double
// click selects all, pressing on the arrows at either end scrolls.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/views/view.h"

class TValidator;

class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, int aMaxLen);  // aMaxLen: 0..255 (the length byte)
    ~TInputLine() override;                        // deletes the validator

    void draw() override;
    TPalette& getPalette() const override;  // 4 entries: passive, active, selected, arrows (dialog 19, 19, 20, 21)
    void handleEvent(TEvent& event) override;
    void selectAll(bool enable);  // true: all selected, cursor at the end; false: nothing, cursor at the start
    void setState(std::uint16_t aState, bool enable) override;
    bool valid(std::uint16_t command) override;  // asks the validator, except for cmCancel
    void setValidator(TValidator* aValidator);   // takes ownership; replaces (deletes) the old one

    std::size_t dataSize() override;  // maxLen + 1

    std::string data;  // the text; never longer than maxLen
    int maxLen;
    int curPos = 0;    // cursor, 0..data.size()
    int firstPos = 0;  // index of the first character shown
    int selStart = 0;  // selection [selStart, selEnd); empty iff equal
    int selEnd = 0;
    TValidator* validator = nullptr;  // owned; null: any text

private:
    bool canScroll(int delta) const;
    int mouseDelta(const TEvent& event) const;
    int mousePos(const TEvent& event) const;
    void adjustSelectBlock();
    void deleteSelect();
    bool handleKey(TEvent& event);
    void handleMouse(TEvent& event);
    bool checkValid(bool noAutoFill);
    void saveState();
    void restoreState();

    int anchor_ = 0;  // the fixed end of a selection being extended
    struct Saved {
        std::string data;
        int curPos, firstPos, selStart, selEnd;
    } saved_{};

protected:
    void copyDataTo(std::span<std::byte> rec) override;
    void copyDataFrom(std::span<const std::byte> rec) override;  // takes at most maxLen characters; selects all
};
