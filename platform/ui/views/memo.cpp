/*
 * Adapts the editor to a dialog: Tab stays unconsumed, and the text travels as a fixed-size record
 * of a length, the bytes and padding. copyDataTo and copyDataFrom share that layout and count on a
 * record of the size dataSize reports.
 */
#include "platform/ui/views/memo.h"

#include <cstring>
#include <string_view>

#include "platform/terminal/keycodes.h"

TMemo::TMemo(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, std::uint16_t aBufSize)
    : TEditor(bounds, aHScrollBar, aVScrollBar, aBufSize) {}

TPalette& TMemo::getPalette() const {
    static TPalette palette("\x1A\x1B");
    return palette;
}

void TMemo::handleEvent(TEvent& event) {
    // Returning without clearing the event keeps Tab available to whoever handles it next.
    if (event.what == evKeyDown && event.keyDown.keyCode == term::kbTab) return;
    TEditor::handleEvent(event);
}

std::size_t TMemo::dataSize() { return sizeof(std::uint16_t) + bufSize; }

void TMemo::copyDataTo(std::span<std::byte> rec) {
    auto* bytes = reinterpret_cast<unsigned char*>(rec.data());
    const auto length = static_cast<std::uint16_t>(bufLen());
    std::memcpy(bytes, &length, sizeof length);
    std::memcpy(bytes + sizeof length, text().data(), length);
    // Clears the unused tail so no old bytes stay in the record: with bufSize 10 and length 3,
    // bytes 5 to 11 become zero.
    std::memset(bytes + sizeof length + length, 0, bufSize - length);
}

void TMemo::copyDataFrom(std::span<const std::byte> rec) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(rec.data());
    std::uint16_t length = 0;
    std::memcpy(&length, bytes, sizeof length);
    // A length beyond the buffer is cut, so no byte past the record is read.
    if (length > bufSize) length = bufSize;
    setText(std::string_view(reinterpret_cast<const char*>(bytes + sizeof length), length));
}
