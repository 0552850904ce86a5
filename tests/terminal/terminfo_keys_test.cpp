/*
 * Checks how terminfo capability names and their escape sequences become keys with modifiers. Up
 * to F12 the name settles the key; for higher function key numbers the sequence does, since
 * terminals number shifted keys differently.
 */
#include "platform/terminal/terminfo_keys.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace term {
namespace {

TEST(TerminfoKeys, NamesDecideForStandardAndModifiedKeys) {
    struct Case {
        std::string_view name;
        std::string_view sequence;
        TerminalKey key;
    };
    const Case cases[] = {
        {"kf3", "\x1bOR", {NamedKey::F3, 0}},
        {"kcuu1", "\x1bOA", {NamedKey::Up, 0}},
        {"kcbt", "\x1b\t", {NamedKey::Tab, modShift}},  // the Linux console's Shift+Tab
        {"kbs", "\x7f", {NamedKey::Backspace, 0}},
        {"kDC", "\x1b[3;2~", {NamedKey::Del, modShift}},
        {"kRIT5", "\x1b[1;5C", {NamedKey::Right, modCtrl}},
        {"kNXT5", "\x1b[6;5~", {NamedKey::PgDn, modCtrl}},
        {"kUP3", "\x1b[1;3A", {NamedKey::Up, modAlt}},
        {"kHOM6", "\x1b[1;6H", {NamedKey::Home, modCtrl | modShift}},
        // Beyond F12 the sequence decides: xterm, and the Linux console where kf13 is Shift+F3.
        {"kf13", "\x1b[1;2P", {NamedKey::F1, modShift}},
        {"kf18", "\x1b[17;2~", {NamedKey::F6, modShift}},
        {"kf27", "\x1b[1;5R", {NamedKey::F3, modCtrl}},
        {"kf49", "\x1b[1;3P", {NamedKey::F1, modAlt}},
        {"kf13", "\x1b[25~", {NamedKey::F3, modShift}},
    };
    // The digit ending a name such as kHOM6 is one more than the modifier bits: 6 - 1 = 5, Ctrl
    // (4) plus Shift (1). kf13 appears twice, as Shift+F1 and Shift+F3, depending on its sequence.
    for (const Case& c : cases) EXPECT_EQ(keyForCapability(c.name, c.sequence), c.key) << c.name;
    // An unfamiliar sequence gives no key; the number 40 alone is not enough.
    EXPECT_FALSE(keyForCapability("kf40", "\x1bXYZ"));
    EXPECT_FALSE(keyForCapability("kmous", "\x1b[M"));
}

TEST(TerminfoKeys, ListsTheNamesToLookUp) {
    const auto names = keyCapabilityNames();
    for (std::string_view n : {"kf1", "kf12", "kf13", "kf63", "kcbt", "kRIT5", "kPRV5", "kDC2", "kLFT"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

}  // namespace
}  // namespace term
