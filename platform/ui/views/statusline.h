// TStatusLine: the bottom line with key items for the current help context
// and a hint text after them. Definitions are built with `+` chains:
//
//   *new TStatusDef(0, 0)
//       + *new TStatusItem("~F3~ Datei laden", kbF3, 103)
//       + *new TStatusItem("", kbF1, cmHelp)       // no text: not drawn, the key acts
//   + *new TStatusDef(1, 0xFFFF)
//       + *new TStatusItem("~F1~ Hilfe", kbF1, cmHelp);
//
// The first definition whose range holds the current help context applies.
// The program gives every key to the status line before any other view, so
// the keys of that definition act everywhere, even inside modal dialogs.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/views/view.h"

struct TStatusItem {
    TStatusItem(std::string text, std::uint16_t keyCode, std::uint16_t command, TStatusItem* next = nullptr);

    TStatusItem* next = nullptr;
    std::string text;  // with "~x~" hot-key marks; empty: not drawn, the key still acts
    std::uint16_t keyCode = 0;
    std::uint16_t command = 0;
};

struct TStatusDef {
    TStatusDef(std::uint16_t min, std::uint16_t max, TStatusItem* items = nullptr, TStatusDef* next = nullptr);
    ~TStatusDef();  // deletes its items (not the definitions after it)
    TStatusDef(const TStatusDef&) = delete;
    TStatusDef& operator=(const TStatusDef&) = delete;

    TStatusDef* next = nullptr;
    std::uint16_t min, max;  // help contexts min..max, both included
    TStatusItem* items = nullptr;
};

// Adds an item to the last definition of the chain.
TStatusDef& operator+(TStatusDef& d, TStatusItem& i);
// Appends a definition to the chain.
TStatusDef& operator+(TStatusDef& d1, TStatusDef& d2);

class TStatusLine : public TView {
public:
    TStatusLine(const TRect& bounds, TStatusDef& aDefs);  // takes the chain
    ~TStatusLine() override;                              // deletes every definition and item

    void draw() override;
    void handleEvent(TEvent& event) override;
    TPalette& getPalette() const override;  // 1..6: app entries 2..7
    // The text shown after the items, behind a vertical bar; empty: no bar.
    virtual std::string hint(std::uint16_t aHelpCtx);
    // Follows the help context of the innermost modal view (an open menu
    // answers with its highlighted item's context); redraws when it changed.
    void update();

    TStatusDef* defs = nullptr;
    TStatusItem* items = nullptr;  // those of the applicable definition

private:
    void findItems();
    TStatusItem* itemAt(int x);  // the drawn item at column x, or null
    void trackMouse(TEvent& event);

    TStatusItem* selected_ = nullptr;  // the item held under the mouse
};
