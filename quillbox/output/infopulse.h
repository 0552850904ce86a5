// The colour pulse of the information dialog: while the dialog is open, the
// palette register of text colour 3 slowly swings between dark and full red.
// The level and direction last for the whole run, so opening the dialog
// again continues where it stopped.
#pragma once

#include <cstdint>

class TProgram;

struct ColourPulse {
    std::uint8_t level = 20;  // red intensity, kept within 5..63 by step()
    bool falling = false;

    struct Step {
        std::uint8_t red;  // the red shown by this step: the level before it moved
        int waitMs;        // pause before the next step
    };
    // Shows the current level, moves it one towards the end it heads for, and
    // turns at either end; the pause is half the new level, with 100 ms more
    // after reaching the top.
    Step step();
};

// The pulse of the running program. It is kept by a hidden view inserted
// into the program on first use, so it lives exactly as long as the program.
ColourPulse& ProgramPulse(TProgram& program);
