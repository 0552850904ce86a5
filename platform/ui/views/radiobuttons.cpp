/*
 * Draws a cluster with exactly one value, the chosen index; pressing an item and moving to it both
 * store that index, and mark compares against it.
 */
#include "platform/ui/views/radiobuttons.h"

namespace {

constexpr std::uint8_t kBullet = 0x07;

}  // namespace

void TRadioButtons::draw() { drawBox(" ( ) ", kBullet); }

bool TRadioButtons::mark(int item) { return item == value; }

void TRadioButtons::press(int item) { value = static_cast<std::uint16_t>(item); }

void TRadioButtons::movedTo(int item) { value = static_cast<std::uint16_t>(item); }

void TRadioButtons::copyDataFrom(std::span<const std::byte> rec) {
    TCluster::copyDataFrom(rec);
    sel = value;
}
