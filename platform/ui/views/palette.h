// A palette maps a view's colour index (1-based) to an index of its owner's
// palette, and at the application to a PC attribute byte. An empty palette
// passes indexes through unchanged.
#pragma once

#include <cstdint>
#include <string>

class TPalette {
public:
    TPalette() = default;
    explicit TPalette(std::string entries) : entries_(std::move(entries)) {}
    TPalette(const char* entries, std::size_t length) : entries_(entries, length) {}

    int size() const { return static_cast<int>(entries_.size()); }
    // Entry `index` (1-based); callers check the range first.
    std::uint8_t operator[](int index) const { return static_cast<std::uint8_t>(entries_[index - 1]); }
    void set(int index, std::uint8_t value) { entries_[index - 1] = static_cast<char>(value); }

private:
    std::string entries_;
};
