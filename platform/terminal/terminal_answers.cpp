/*
 * Builds the byte string that questions a terminal about its Meta and Alt handling, palette and
 * identity, and folds the replies into a TerminalAnswers one at a time. The query order matters:
 * takeAnswer tells the two replies for mode 1036 apart only by which comes first, and the reply to
 * the last query marks the record complete. restoreModesSequence later undoes the mode changes
 * that startupQueries makes.
 */
#include "platform/terminal/terminal_answers.h"

namespace term {

namespace {

constexpr int kMetaSendsEscape = 1036;
constexpr int kAltSendsEscape = 1039;
constexpr int kEightBitInput = 1034;
constexpr int kGnuScreen = 83;  // 'S', its answer to the secondary attributes

// DECRQM for a private mode: CSI ? Ps $ p.
std::string modeQuery(int mode) { return "\x1b[?" + std::to_string(mode) + "$p"; }

// One hex component of 1 to 4 digits as 0..63.
std::optional<std::uint8_t> dacLevelOfHex(std::string_view digits) {
    // Refusing an empty string also keeps max below from being 0, which would be a division by
    // zero.
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    unsigned value = 0;
    for (const char c : digits) {
        unsigned d = 0;
        if (c >= '0' && c <= '9')
            d = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            d = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            d = static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * 16 + d;
    }
    // The full scale follows the number of digits, so "f", "ff" and "ffff" all give 63. Adding max
    // / 2 rounds to nearest: "80" is 128, and (128 * 63 + 127) / 255 gives 32.
    const unsigned max = (1u << (4 * digits.size())) - 1;
    return static_cast<std::uint8_t>((value * 63 + max / 2) / max);
}

}  // namespace

std::string startupQueries(bool askColours) {
    std::string q = modeQuery(kMetaSendsEscape) + modeQuery(kAltSendsEscape);
    // xterm sends Alt+key as Esc and the key only with these: by default it
    // sets the eighth bit, which arrives as a letter (Alt+X as "ø").
    q += "\x1b[?1036h\x1b[?1039h";
    q += modeQuery(kMetaSendsEscape) + modeQuery(kEightBitInput);
    if (askColours)
        for (int i = 0; i < 16; ++i) q += "\x1b]4;" + std::to_string(i) + ";?\x07";
    q += "\x1b[>c\x1b[c";
    return q;
}

void takeAnswer(TerminalAnswers& a, const TerminalReport& r) {
    switch (r.kind) {
        case TerminalReport::Kind::Mode:
            if (r.number == kMetaSendsEscape) {
                if (!a.metaSendsEscapeBefore)
                    a.metaSendsEscapeBefore = r.value;
                else
                    a.metaSendsEscapeAfter = r.value;
            } else if (r.number == kAltSendsEscape) {
                a.altSendsEscapeBefore = r.value;
            } else if (r.number == kEightBitInput) {
                a.eightBitInput = r.value;
            }
            break;
        case TerminalReport::Kind::Colour:
            // The number comes from the terminal, so it is checked before it indexes the array;
            // other colours are dropped.
            if (r.number >= 0 && r.number < 16) a.colours[static_cast<std::size_t>(r.number)] = r.text;
            break;
        case TerminalReport::Kind::SecondaryAttributes: a.terminalType = r.number; break;
        case TerminalReport::Kind::PrimaryAttributes: a.complete = true; break;
    }
}

bool modeIsSet(const std::optional<int>& state) { return state && (*state == 1 || *state == 3); }

// Silence on the second 1036 query gives false. With metaSendsEscapeAfter 2 and eightBitInput 1
// the result is true.
bool sendsEightBitMeta(const TerminalAnswers& a) {
    return a.metaSendsEscapeAfter && !modeIsSet(a.metaSendsEscapeAfter) && modeIsSet(a.eightBitInput);
}

bool isGnuScreen(const TerminalAnswers& a) { return a.terminalType == kGnuScreen; }

// A mode the terminal never reported counts as not set, so it is reset too.
std::string restoreModesSequence(const TerminalAnswers& a) {
    std::string s;
    if (!modeIsSet(a.metaSendsEscapeBefore)) s += "\x1b[?1036l";
    if (!modeIsSet(a.altSendsEscapeBefore)) s += "\x1b[?1039l";
    return s;
}

std::optional<DacColour> dacColourOfValue(std::string_view colourValue) {
    if (!colourValue.starts_with("rgb:")) return std::nullopt;
    colourValue.remove_prefix(4);
    std::optional<std::uint8_t> levels[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t slash = colourValue.find('/');
        // A slash must follow the first two components and not the third: "rgb:ff/80" fails at i
        // == 1, "rgb:1/2/3/4" at i == 2.
        if ((slash == std::string_view::npos) != (i == 2)) return std::nullopt;
        levels[i] = dacLevelOfHex(colourValue.substr(0, slash));
        if (!levels[i]) return std::nullopt;
        colourValue.remove_prefix(slash == std::string_view::npos ? colourValue.size() : slash + 1);
    }
    return DacColour{*levels[0], *levels[1], *levels[2]};
}

}  // namespace term
