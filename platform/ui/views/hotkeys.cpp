// Hot-key helpers shared by labels, buttons, clusters and menus.
#include "platform/terminal/keycodes.h"
#include "platform/ui/views/view.h"

char getAltChar(std::uint16_t keyCode) { return term::altKeyLetter(keyCode); }

std::uint16_t getAltCode(char c) { return term::altKeyFor(c); }

char hotKey(std::string_view text) {
    const auto tilde = text.find('~');
    if (tilde == std::string_view::npos || tilde + 1 >= text.size()) return 0;
    const char c = text[tilde + 1];
    // Only a..z fold: the hot keys of umlauts stay as they are.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::uint16_t ctrlToArrow(std::uint16_t keyCode) {
    // The WordStar cursor diamond and its neighbours, as editors and input
    // lines understand them. Matched on the character byte, so both the bare
    // control character and a code with a scan byte count.
    struct Mapping {
        std::uint8_t ctrl;
        std::uint16_t arrow;
    };
    static constexpr Mapping kMappings[] = {
        {term::kbCtrlS, term::kbLeft}, {term::kbCtrlD, term::kbRight}, {term::kbCtrlE, term::kbUp},
        {term::kbCtrlX, term::kbDown}, {term::kbCtrlA, term::kbHome},  {term::kbCtrlF, term::kbEnd},
        {term::kbCtrlG, term::kbDel},  {term::kbCtrlV, term::kbIns},   {term::kbCtrlR, term::kbPgUp},
        {term::kbCtrlC, term::kbPgDn}, {term::kbCtrlH, term::kbBack},
    };
    const std::uint8_t ch = keyCode & 0xFF;
    for (const auto& m : kMappings)
        if (ch == m.ctrl) return m.arrow;
    return keyCode;
}
