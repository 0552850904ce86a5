/*
 * Sounds a short fixed tone; the program overload forwards to the system one.
 */
#include "quillbox/common/beep.h"

#include "platform/system/system.h"
#include "platform/ui/views/program.h"

namespace {
constexpr int kBeepHertz = 3000, kBeepMilliseconds = 15;
}

void Beep(sys::System& system) { system.beep(kBeepHertz, kBeepMilliseconds); }

void Beep(TProgram& program) { Beep(program.system()); }
