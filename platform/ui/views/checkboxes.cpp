/*
 * Keeps up to 16 independent items as bits; item numbers outside 0..15 read as unmarked and toggle
 * nothing.
 */
#include "platform/ui/views/checkboxes.h"

void TCheckBoxes::draw() { drawBox(" [ ] ", 'X'); }

bool TCheckBoxes::mark(int item) { return item >= 0 && item < 16 && (value & (1u << item)) != 0; }

void TCheckBoxes::press(int item) {
    if (item >= 0 && item < 16) value ^= static_cast<std::uint16_t>(1u << item);
}
