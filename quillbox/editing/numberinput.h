// TNumberInput: a form number between two pairs of arrows,
//     <  v  [number]  ^  >
// The number can be typed, stepped by one (Up/Down, the inner arrows) or
// set to a bound (PgDn/PgUp, the outer arrows). The text always stays a
// number from Min to Max once the user has touched it: an event that would
// leave anything else behind is undone. Every accepted step or typed digit
// puts cmNumberChanged into the event queue for the owning dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ui/views/group.h"
#include "quillbox/common/commands.h"

class TNumberLine;

// Sends cmNumberChanged (through the event queue) when the number was
// stepped or typed.
class TNumberInput : public TGroup {
public:
    // Takes the top-left corner and the bottom edge of `bounds`; the width
    // is always 11 columns. The line starts with `aMin`.
    TNumberInput(const TRect& bounds, std::int16_t aMin, std::int16_t aMax);

    void draw() override;
    void handleEvent(TEvent& event) override;

    // The data record is the line's: a string of at most 5 characters.

    TNumberLine* Line;  // owned as a subview
    std::int16_t Min;
    std::int16_t Max;

private:
    bool stepByKey(std::uint8_t scanCode, std::int32_t value);
    bool stepByMouse(int column, std::int32_t value);
    void writeValue(std::int32_t value);

    // Set while one event is handled when the event stepped the number or
    // typed a digit; an undone change clears it again.
    bool numberChanged_ = false;
};

// The decimal value of a text of digits; nothing for an empty text or any
// other character (the control accepts no sign and no blanks).
std::optional<std::int32_t> NumberInputValue(const std::string& text);
