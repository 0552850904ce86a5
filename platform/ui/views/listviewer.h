// TListViewer: a list of `range` items in numCols columns, drawn from
// getText(), with a focused item that the keys, the mouse and the linked
// scroll bars move. Up/Down (and Left/Right between columns), PgUp/PgDn,
// Home/End (first/last item shown), Ctrl+PgUp/Ctrl+PgDn (first/last item).
// Space or a double click selects the focused item: selectItem broadcasts
// cmListItemSelected to the owner with infoPtr = the viewer. Enter is left to
// the dialog (its default button). An empty list shows "<leer>".
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/views/view.h"

class TScrollBar;

class TListViewer : public TView {
public:
    TListViewer(const TRect& bounds, std::uint16_t aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

    void changeBounds(const TRect& bounds) override;
    void draw() override;
    TPalette& getPalette() const override;  // 5 entries: active, inactive, focused, selected, divider
                                            // (dialog 26, 26, 27, 28, 29)
    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t aState, bool enable) override;

    virtual void focusItem(int item);                   // focuses and scrolls it into view
    virtual std::string getText(int item, int maxLen);  // the text of an item; empty here
    virtual bool isSelected(int item);                  // drawn in the selected colour: the focused item
    virtual void selectItem(int item);
    void focusItemNum(int item);  // focusItem within 0..range-1
    void setRange(int aRange);
    // How many characters of an item's text show in its column (the rest is
    // cut off), for lists that shorten long texts visibly.
    int textWidth() const;

    TScrollBar* hScrollBar;  // not owned: the bars are the owner's subviews
    TScrollBar* vScrollBar;
    int numCols;
    int topItem = 0;
    int focused = 0;
    int range = 0;

    static constexpr const char* emptyText = "<leer>";

private:
    int itemAt(TPoint local) const;
    void trackMouse(TEvent& event);
    bool handleKey(TEvent& event);
};
