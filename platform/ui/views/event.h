// An event as the views receive it: nothing, a mouse action, a key, or a
// message (command, broadcast or a program-defined class).
#pragma once

#include <cstdint>

#include "platform/ui/data/geometry.h"
#include "platform/ui/views/constants.h"

struct MouseEventType {
    TPoint where;                 // global (screen) coordinates
    std::uint8_t eventFlags = 0;  // meDoubleClick, meMouseMoved
    std::uint8_t buttons = 0;     // mbLeftButton, mbRightButton
    std::uint8_t controlKeyState = 0;
    std::int8_t wheel = 0;  // evMouseWheel: -1 up, +1 down
};

struct KeyDownEvent {
    std::uint16_t keyCode = 0;  // scan code in the high byte, character (code page 437) in the low byte
    std::uint8_t controlKeyState = 0;
    std::uint8_t charCode() const { return keyCode & 0xFF; }
    std::uint8_t scanCode() const { return keyCode >> 8; }
};

struct MessageEvent {
    std::uint16_t command = 0;
    void* infoPtr = nullptr;
    long infoLong = 0;
};

struct TEvent {
    std::uint16_t what = evNothing;
    MouseEventType mouse;  // valid for evMouse classes
    KeyDownEvent keyDown;  // valid for evKeyDown
    MessageEvent message;  // valid for evCommand, evBroadcast and other message classes
};
