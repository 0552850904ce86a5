/*
 * Decides whether the colours may be changed, and copies the palette registers to and from the
 * saved array.
 */
#include "quillbox/common/dac.h"

#include "quillbox/store/uppercase.h"

bool DetectColourDac(term::Terminal& terminal, std::string_view parameter1) {
    const std::string p = UpperCase(parameter1.substr(0, 6));
    if (p == "/MONO" || p == "/BW") return false;
    return terminal.canChangeColours();
}

void SaveDacColours(term::Terminal& terminal, QuillboxState& state) {
    for (std::uint8_t r : EgaDefaultPalette) {
        term::DacColour colour;
        // Restoring also sets registers that could not be read, using whatever their array entry
        // held before.
        if (terminal.readColour(r, colour)) state.SavedDacColours[r] = colour;
    }
}

void RestoreDacColours(term::Terminal& terminal, const std::array<term::DacColour, 64>& savedColours) {
    for (std::uint8_t r : EgaDefaultPalette) terminal.setColour(r, savedColours[r]);
}
