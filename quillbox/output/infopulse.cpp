#include "quillbox/output/infopulse.h"

#include "platform/ui/views/program.h"

namespace {

constexpr std::uint8_t kLowest = 5, kHighest = 63;
constexpr int kPauseAtTopMs = 100;

// Holds the pulse for the program's lifetime: never shown, takes no events
// (its zero size contains no mouse position, it cannot be selected).
class TPulseKeeper : public TView {
public:
    TPulseKeeper() : TView(TRect(0, 0, 0, 0)) {
        state &= static_cast<std::uint16_t>(~sfVisible);
        eventMask = 0;
    }
    ColourPulse pulse;
};

}  // namespace

ColourPulse::Step ColourPulse::step() {
    const std::uint8_t shown = level;
    if (!falling && level < kHighest) ++level;
    if (falling && level > kLowest) --level;
    int waitMs = level / 2;
    if (level <= kLowest) falling = false;
    if (level >= kHighest) {
        falling = true;
        waitMs += kPauseAtTopMs;
    }
    return {shown, waitMs};
}

ColourPulse& ProgramPulse(TProgram& program) {
    TView* found = program.firstThat([](TView* v) { return dynamic_cast<TPulseKeeper*>(v) != nullptr; });
    if (!found) {
        found = new TPulseKeeper;
        program.insertBefore(found, nullptr);  // at the back, behind the desktop
    }
    return static_cast<TPulseKeeper*>(found)->pulse;
}
