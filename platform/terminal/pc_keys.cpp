/*
 * Turns a key and its modifiers into a PC key code by table lookup for named keys and by rules for
 * characters. Both ways take their shift bits from shiftBits, so modifiers that do not affect the
 * code are still reported. keyEvent then wraps the result as an input event.
 */
#include "platform/terminal/pc_keys.h"

#include "platform/terminal/keycodes.h"

namespace term {

namespace {

// One row of the table below; pcKey picks a single column, so combined modifiers have no entry of
// their own.
struct KeyCodes {
    std::uint16_t plain, shifted, ctrl, alt;
};

// PC key codes per named key, in the order of NamedKey.
constexpr KeyCodes kCodes[] = {
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},
    {kbF2, kbShiftF2, kbCtrlF2, kbAltF2},
    {kbF3, kbShiftF3, kbCtrlF3, kbAltF3},
    {kbF4, kbShiftF4, kbCtrlF4, kbAltF4},
    {kbF5, kbShiftF5, kbCtrlF5, kbAltF5},
    {kbF6, kbShiftF6, kbCtrlF6, kbAltF6},
    {kbF7, kbShiftF7, kbCtrlF7, kbAltF7},
    {kbF8, kbShiftF8, kbCtrlF8, kbAltF8},
    {kbF9, kbShiftF9, kbCtrlF9, kbAltF9},
    {kbF10, kbShiftF10, kbCtrlF10, kbAltF10},
    {kbF11, kbShiftF11, kbCtrlF11, kbAltF11},
    {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
    // Shift+cursor keys keep their code; the shift bits tell the rest.
    {kbUp, kbUp, kbCtrlUp, kbAltUp},
    {kbDown, kbDown, kbCtrlDown, kbAltDown},
    {kbLeft, kbLeft, kbCtrlLeft, kbAltLeft},
    {kbRight, kbRight, kbCtrlRight, kbAltRight},
    {kbHome, kbHome, kbCtrlHome, kbAltHome},
    {kbEnd, kbEnd, kbCtrlEnd, kbAltEnd},
    {kbPgUp, kbPgUp, kbCtrlPgUp, kbAltPgUp},
    {kbPgDn, kbPgDn, kbCtrlPgDn, kbAltPgDn},
    {kbIns, kbShiftIns, kbCtrlIns, kbAltIns},
    {kbDel, kbShiftDel, kbCtrlDel, kbAltDel},
    {kbTab, kbShiftTab, kbCtrlTab, kbAltTab},
    {kbEnter, kbEnter, kbCtrlEnter, kbAltEnter},
    {kbEsc, kbEsc, kbEsc, kbAltEsc},
    {kbBack, kbBack, kbCtrlBack, kbAltBack},
};
// Catches a missing or extra row when NamedKey changes, but not two rows in the wrong order, as
// only the count is compared.
static_assert(sizeof(kCodes) / sizeof(kCodes[0]) == static_cast<int>(NamedKey::Backspace) + 1);

}  // namespace

std::uint8_t shiftBits(unsigned modifiers) {
    std::uint8_t bits = 0;
    // The modifiers do not tell which Shift key was held, so the left one stands for both.
    if (modifiers & modShift) bits |= kbLeftShift;
    if (modifiers & modCtrl) bits |= kbCtrlShift;
    if (modifiers & (modAlt | modMeta)) bits |= kbAltShift;
    return bits;
}

KeyPress pcKey(NamedKey key, unsigned modifiers) {
    const KeyCodes& codes = kCodes[static_cast<int>(key)];
    std::uint16_t code = codes.plain;
    // The order of these tests is the precedence: Ctrl+Shift+F1 gives kbCtrlF1, while the shift
    // bits hold 0x02 | 0x04 = 0x06.
    if (modifiers & (modAlt | modMeta))
        code = codes.alt;
    else if (modifiers & modCtrl)
        code = codes.ctrl;
    else if (modifiers & modShift)
        code = codes.shifted;
    return {code, shiftBits(modifiers)};
}

KeyPress pcChar(std::uint8_t ch, unsigned modifiers) {
    const std::uint8_t bits = shiftBits(modifiers);
    if (modifiers & (modAlt | modMeta)) {
        // A result of zero means there is no Alt code. A character that also fails the three tests
        // below goes on as if Alt were not held, though its Alt bit stays set.
        if (const std::uint16_t alt = altKeyFor(static_cast<char>(ch))) return {alt, bits};
        if (ch == '-') return {kbAltMinus, bits};
        if (ch == '=') return {kbAltEqual, bits};
        if (ch == ' ') return {kbAltSpace, bits};
    }
    if (modifiers & modCtrl) {
        // Both cases give the same control code: c and C become 3, z and Z become 26. Other
        // characters with Ctrl keep their plain code.
        if (ch >= 'a' && ch <= 'z') return {static_cast<std::uint16_t>(ch - 'a' + 1), bits};
        if (ch >= 'A' && ch <= 'Z') return {static_cast<std::uint16_t>(ch - 'A' + 1), bits};
    }
    if (ch == ' ') return {kbSpace, bits};
    return {ch, bits};
}

InputEvent keyEvent(KeyPress key) {
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.keyCode = key.keyCode;
    e.shift = key.shift;
    return e;
}

}  // namespace term
