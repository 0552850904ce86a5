/*
 * Translates terminfo key capability names into keys with modifiers, using a table of whole names
 * and a table of base names that take a digit as suffix. keyCapabilityNames expands the same
 * tables into the list of names to look up, so an entry added to either is both listed and
 * understood by keyForCapability. Names from kf13 on are in neither table; their sequence decides.
 */
#include "platform/terminal/terminfo_keys.h"

#include <array>
#include <string>
#include <vector>

namespace term {

namespace {

struct NamedCapability {
    std::string_view name;
    NamedKey key;
    unsigned modifiers;
};

// Matched by whole name, and several names may mean one key: kri and kUP both give Shift+Up.
constexpr NamedCapability kStandard[] = {
    {"kcuu1", NamedKey::Up, 0},
    {"kcud1", NamedKey::Down, 0},
    {"kcub1", NamedKey::Left, 0},
    {"kcuf1", NamedKey::Right, 0},
    {"khome", NamedKey::Home, 0},
    {"kend", NamedKey::End, 0},
    {"kpp", NamedKey::PgUp, 0},
    {"knp", NamedKey::PgDn, 0},
    {"kich1", NamedKey::Ins, 0},
    {"kdch1", NamedKey::Del, 0},
    {"kbs", NamedKey::Backspace, 0},
    {"kent", NamedKey::Enter, 0},
    {"kcbt", NamedKey::Tab, modShift},
    {"kri", NamedKey::Up, modShift},
    {"kind", NamedKey::Down, modShift},
    {"kLFT", NamedKey::Left, modShift},
    {"kRIT", NamedKey::Right, modShift},
    {"kHOM", NamedKey::Home, modShift},
    {"kEND", NamedKey::End, modShift},
    {"kPRV", NamedKey::PgUp, modShift},
    {"kNXT", NamedKey::PgDn, modShift},
    {"kIC", NamedKey::Ins, modShift},
    {"kDC", NamedKey::Del, modShift},
    {"kUP", NamedKey::Up, modShift},
    {"kDN", NamedKey::Down, modShift},
    {"kf1", NamedKey::F1, 0},
    {"kf2", NamedKey::F2, 0},
    {"kf3", NamedKey::F3, 0},
    {"kf4", NamedKey::F4, 0},
    {"kf5", NamedKey::F5, 0},
    {"kf6", NamedKey::F6, 0},
    {"kf7", NamedKey::F7, 0},
    {"kf8", NamedKey::F8, 0},
    {"kf9", NamedKey::F9, 0},
    {"kf10", NamedKey::F10, 0},
    {"kf11", NamedKey::F11, 0},
    {"kf12", NamedKey::F12, 0},
};

// Extended names of modified keys: the base name with the xterm modifier
// parameter as suffix (2 Shift, 3 Alt, 4 Shift+Alt, 5 Ctrl, 6 Ctrl+Shift,
// 7 Ctrl+Alt, 8 all three).
struct ModifiedBase {
    std::string_view name;
    NamedKey key;
};
constexpr ModifiedBase kModifiedBases[] = {
    {"kUP", NamedKey::Up},    {"kDN", NamedKey::Down}, {"kLFT", NamedKey::Left}, {"kRIT", NamedKey::Right},
    {"kHOM", NamedKey::Home}, {"kEND", NamedKey::End}, {"kPRV", NamedKey::PgUp}, {"kNXT", NamedKey::PgDn},
    {"kIC", NamedKey::Ins},   {"kDC", NamedKey::Del},
};

// None of these is in the tables above, so keyForCapability gives no key for them.
constexpr std::string_view kRawKeypad[] = {
    "ka1", "ka3", "kb2", "kc1", "kc3", "kbeg", "kp5", "kpADD", "kpCMA", "kpDIV", "kpDOT", "kpMUL", "kpSUB", "kpZRO",
};

std::vector<std::string> allNames() {
    std::vector<std::string> names;
    for (const auto& c : kStandard) names.emplace_back(c.name);
    // Starts at 13 because kStandard already holds kf1 to kf12.
    for (int n = 13; n <= 63; ++n) names.push_back("kf" + std::to_string(n));
    for (const auto& b : kModifiedBases)
        for (char suffix = '2'; suffix <= '8'; ++suffix) names.push_back(std::string(b.name) + suffix);
    return names;
}

}  // namespace

std::span<const std::string_view> keyCapabilityNames() {
    // Views into strings that live as long as the program.
    static const std::vector<std::string> storage = allNames();
    // The views point into storage, so storage must be built first and must not change afterwards.
    // Both are built once, on the first call, and the returned span stays valid between calls.
    static const std::vector<std::string_view> views(storage.begin(), storage.end());
    return views;
}

std::span<const std::string_view> rawKeypadCapabilityNames() { return kRawKeypad; }

std::optional<TerminalKey> keyForCapability(std::string_view name, std::string_view sequence) {
    for (const auto& c : kStandard)
        if (c.name == name) return TerminalKey{c.key, c.modifiers};
    for (const auto& b : kModifiedBases) {
        // The length test admits exactly one character after the base, so "kUP55" does not match.
        if (name.size() == b.name.size() + 1 && name.substr(0, b.name.size()) == b.name) {
            const char suffix = name.back();
            // The xterm parameter is 1 plus the modifier bits: kRIT5 gives 4 (Ctrl), kRIT4 gives 3
            // (Shift and Alt). This needs the modifier flags to be 1 for Shift, 2 for Alt and 4
            // for Ctrl.
            if (suffix >= '2' && suffix <= '8') return TerminalKey{b.key, static_cast<unsigned>(suffix - '1')};
        }
    }
    // kf1 to kf12 have returned by now, so this serves the higher numbers. The characters after
    // "kf" are not checked to be digits.
    if (name.size() >= 3 && name.substr(0, 2) == "kf") return namedKeyOfSequence(sequence);
    return std::nullopt;
}

}  // namespace term
