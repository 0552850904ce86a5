// Message boxes: a dialog with a text and a row of buttons, run on the
// desktop of the program given; the answer is the command of the button pressed (cmCancel for Esc).
// The title follows the kind of message, the first button is the default.
// The text is a static text, so "\r" breaks a line and "\x03" centres one.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/data/geometry.h"

class TProgram;

// Options: one message kind and any combination of buttons (shown in this
// order). One enum, so kinds and buttons combine without conversions.
enum : std::uint16_t {
    mfWarning = 0x0000,       // "Achtung"
    mfError = 0x0001,         // "Fehler"
    mfInformation = 0x0002,   // "Information"
    mfConfirmation = 0x0003,  // "Bestätigung"

    mfYesButton = 0x0100,     // "~J~a", cmYes
    mfNoButton = 0x0200,      // "~N~ein", cmNo
    mfOKButton = 0x0400,      // "~O~K", cmOK
    mfCancelButton = 0x0800,  // "Abbruch", cmCancel

    mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
    mfOKCancel = mfOKButton | mfCancelButton,
};

// A box 40 wide and 9 high in the middle of the desktop (higher when the
// text needs more lines, up to the desktop's height).
std::uint16_t MessageBox(TProgram& program, const std::string& msg, std::uint16_t options);
// A box in `r` (desktop coordinates).
std::uint16_t MessageBoxRect(TProgram& program, const TRect& r, const std::string& msg, std::uint16_t options);
// The same for a text literal. Besides saving a copy, taking the pointer
// keeps the caller's expression free of a std::string temporary: clang 14
// crashes where it tries to fold a comparison or a const initialiser that
// builds a std::string from a compile-time converted "..."_cp437 text.
inline std::uint16_t MessageBox(TProgram& program, const char* msg, std::uint16_t options) {
    return MessageBox(program, std::string(msg), options);
}
inline std::uint16_t MessageBoxRect(TProgram& program, const TRect& r, const char* msg, std::uint16_t options) {
    return MessageBoxRect(program, r, std::string(msg), options);
}
