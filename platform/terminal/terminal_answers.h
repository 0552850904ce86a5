// What the program asks a terminal when it starts, and what the answers
// mean. A pure part: the curses backend sends the queries, reads the answers
// (with a deadline) and hands each one to takeAnswer.
//
// Asked, in this order (terminals answer in the order asked):
//   DECRQM 1036 and 1039 (does Meta/Alt send Esc first?), then both set,
//   DECRQM 1036 again and 1034 (does Meta set the eighth bit?),
//   OSC 4 for the 16 text colours, where the palette may be changed,
//   secondary device attributes (which terminal: 83 is GNU screen),
//   primary device attributes: every VT100-like terminal answers it, so
//   once it is in, every other answer that will come has come.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/terminal/key_decoder.h"
#include "platform/terminal/terminal.h"

namespace term {

struct TerminalAnswers {
    std::optional<int> metaSendsEscapeBefore;  // DECRQM 1036 before the program set it
    std::optional<int> altSendsEscapeBefore;   // DECRQM 1039 before the program set it
    std::optional<int> metaSendsEscapeAfter;   // DECRQM 1036 once set
    std::optional<int> eightBitInput;          // DECRQM 1034
    std::array<std::string, 16> colours;       // OSC 4 colour values by terminal colour number; empty: no answer
    int terminalType = -1;                     // secondary attributes' first number; -1: no answer
    bool complete = false;                     // the primary attributes came
};

// The bytes to send; askColours adds the OSC 4 queries.
std::string startupQueries(bool askColours);

// Records one answer (in the order they arrive).
void takeAnswer(TerminalAnswers& answers, const TerminalReport& report);

// Whether a DECRQM state means "set" (1 set, 3 permanently set).
bool modeIsSet(const std::optional<int>& state);

// Meta still does not send Esc although asked to, and sets the eighth bit:
// Alt+key arrives as the key with the eighth bit.
bool sendsEightBitMeta(const TerminalAnswers& answers);

// GNU screen (which holds a lone Esc while mouse reports are on).
bool isGnuScreen(const TerminalAnswers& answers);

// The modes to put back at the end: 1036 and 1039 reset unless the
// terminal had them set before.
std::string restoreModesSequence(const TerminalAnswers& answers);

// A colour as X11 writes it ("rgb:R/G/B", each 1 to 4 hex digits) in the
// DAC's 6-bit components; nothing for any other form.
std::optional<DacColour> dacColourOfValue(std::string_view colourValue);

}  // namespace term
