// TCluster: a group of items with "~x~" hot keys in columns (items fill a
// column top to bottom, then the next one), the base of check boxes and radio
// buttons. The items are given as a list of strings. Arrows move between the
// items, Space (or a click, or an item's hot key) presses the item. Its data
// record is a 16-bit word: `value`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/views/view.h"

class TCluster : public TView {
public:
    TCluster(const TRect& bounds, std::vector<std::string> aStrings);

    TPalette& getPalette() const override;  // 4 entries: normal, selected, normal hot key,
                                            // selected hot key (dialog 16, 17, 18, 18)
    void handleEvent(TEvent& event) override;
    void setState(std::uint16_t aState, bool enable) override;

    std::size_t dataSize() override;  // 2

    virtual bool mark(int item) = 0;  // whether the item shows its marker
    virtual void press(int item) = 0;
    virtual void movedTo(int item) { (void)item; }

    std::uint16_t value = 0;
    int sel = 0;  // the item with the cursor
    std::vector<std::string> strings;

protected:
    // Draws every item as `icon` (five characters) and its text, with `marker`
    // in the icon's third column for the marked ones.
    void drawBox(const char* icon, std::uint8_t marker);

private:
    int column(int item) const;
    int row(int item) const { return item % size.y; }
    int findSel(TPoint p) const;  // the item at a local point, or -1
    int count() const { return static_cast<int>(strings.size()); }
    void moveSel(std::uint16_t key);

protected:
    void copyDataTo(std::span<std::byte> rec) override;
    void copyDataFrom(std::span<const std::byte> rec) override;
};
