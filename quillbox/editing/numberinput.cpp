#include "quillbox/editing/numberinput.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/terminal/keycodes.h"
#include "quillbox/editing/numberline.h"

namespace {

constexpr int kWidth = 11;
constexpr int kLineMaxLength = 5;
constexpr std::uint8_t kArrowColour = 17;  // the owner's selected cluster item

// Code page 437 triangles: left and down before the line, up and right after it.
constexpr const char* kLeftPair = "◄▼"_cp437;
constexpr const char* kRightPair = "▲►"_cp437;

// Mouse columns of the four arrows.
constexpr int kColumnMin = 0, kColumnDown = 1, kColumnUp = 9, kColumnMax = 10;

}  // namespace

std::optional<std::int32_t> NumberInputValue(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > 0xFFFFFF) return std::nullopt;  // far beyond any bound; keeps the sum in range
    }
    return value;
}

TNumberInput::TNumberInput(const TRect& bounds, std::int16_t aMin, std::int16_t aMax)
    : TGroup(TRect(bounds.a.x, bounds.a.y, bounds.a.x + kWidth, bounds.b.y)), Min(aMin), Max(aMax) {
    options &= static_cast<std::uint16_t>(~ofFramed);
    Line = new TNumberLine(TRect(2, 0, 9, 1), kLineMaxLength);
    insert(Line);
    selectNext(false);
    Line->setText(std::to_string(Min));
}

void TNumberInput::draw() {
    TGroup::draw();
    writeStr(0, 0, kLeftPair, kArrowColour);
    writeStr(size.x - 2, 0, kRightPair, kArrowColour);
}

void TNumberInput::writeValue(std::int32_t value) { Line->setText(std::to_string(value)); }

// Up and Down step by one within the bounds, PgUp and PgDn jump to them.
bool TNumberInput::stepByKey(std::uint8_t scanCode, std::int32_t value) {
    switch (scanCode) {
        case term::kbUp >> 8: writeValue(value < Max ? value + 1 : value); return true;
        case term::kbDown >> 8: writeValue(value > Min ? value - 1 : value); return true;
        case term::kbPgUp >> 8: writeValue(Max); return true;
        case term::kbPgDn >> 8: writeValue(Min); return true;
        default: return false;
    }
}

// The outer arrows jump to the bounds, the inner ones step by one.
bool TNumberInput::stepByMouse(int column, std::int32_t value) {
    switch (column) {
        case kColumnMin: writeValue(Min); return true;
        case kColumnDown: writeValue(value > Min ? value - 1 : value); return true;
        case kColumnUp: writeValue(value < Max ? value + 1 : value); return true;
        case kColumnMax: writeValue(Max); return true;
        default: return false;
    }
}

void TNumberInput::handleEvent(TEvent& event) {
    const std::string previous = Line->data;
    // A text that is no number steps from 0.
    const std::int32_t value = NumberInputValue(previous).value_or(0);

    if (event.what == evKeyDown) {
        const std::uint8_t ch = event.keyDown.charCode();
        const bool stepped = stepByKey(event.keyDown.scanCode(), value);
        if (stepped || (ch >= '0' && ch <= '9')) numberChanged_ = true;
    } else if (event.what & (evMouseDown | evMouseAuto)) {
        if (stepByMouse(makeLocal(event.mouse.where).x, value)) numberChanged_ = true;
    }

    TGroup::handleEvent(event);  // a typed digit reaches the line here

    // Whatever the event did, the text is a number within the bounds or it
    // is what it was before. A text set from outside is thus kept until a
    // change makes it valid.
    const std::optional<std::int32_t> now = NumberInputValue(Line->data);
    if (!now || *now < Min || *now > Max) {
        if (Line->data != previous) Line->setText(previous);
        numberChanged_ = false;
    }

    if (numberChanged_) {
        numberChanged_ = false;
        event.what = evCommand;
        event.message.command = cmNumberChanged;
        event.message.infoPtr = this;
        putEvent(event);
        clearEvent(event);
    }
}
