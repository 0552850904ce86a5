// A set of commands. Commands 0..255 can be disabled; higher numbers are
// always reported as enabled, so dialog-local commands need no bookkeeping.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>

class TCommandSet {
public:
    static constexpr int kMaxDisableable = 256;

    bool has(std::uint16_t cmd) const { return cmd >= kMaxDisableable || bits_.test(cmd); }
    void enableCmd(std::uint16_t cmd) {
        if (cmd < kMaxDisableable) bits_.set(cmd);
    }
    void disableCmd(std::uint16_t cmd) {
        if (cmd < kMaxDisableable) bits_.reset(cmd);
    }
    void enableCmd(std::initializer_list<std::uint16_t> cmds) {
        for (auto c : cmds) enableCmd(c);
    }
    void disableCmd(std::initializer_list<std::uint16_t> cmds) {
        for (auto c : cmds) disableCmd(c);
    }
    void enableCmd(const TCommandSet& s) { bits_ |= s.bits_; }
    void disableCmd(const TCommandSet& s) { bits_ &= ~s.bits_; }
    void enableAll() { bits_.set(); }
    bool isEmpty() const { return bits_.none(); }
    bool operator==(const TCommandSet&) const = default;

private:
    std::bitset<kMaxDisableable> bits_;
};
