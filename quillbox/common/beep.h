// The warning tone that precedes most messages.
#pragma once

namespace sys {
class System;
}

// 3000 Hz for 15 ms through the system's speaker.
void Beep(sys::System& system);
// The same through the running program's system; nothing without one.
void Beep();
