// The warning tone that precedes most messages.
#pragma once

namespace sys {
class System;
}
class TProgram;

// 3000 Hz for 15 ms through the system's speaker.
void Beep(sys::System& system);
// The same through the program's system.
void Beep(TProgram& program);
