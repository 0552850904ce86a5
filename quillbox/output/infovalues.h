// What the information dialog reports: free memory, the open form file and
// its number of forms, the filesystem ("drive") of that file and its free
// space, and the text lines that show them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/system.h"

struct FormState;

struct InfoValues {
    std::uint64_t freeMemory = 0;            // bytes
    std::optional<std::string> fileName;     // as shown (code page 437); empty iff no form file is open
    std::int32_t formCount = 0;              // only meaningful with fileName
    std::string drive;                       // mount point of the filesystem, as shown
    std::optional<std::uint64_t> freeBytes;  // empty when the free-space query failed
};

// The values at this moment. The drive is the filesystem of the form file's
// directory, or of the program directory (the current directory when that
// is unknown) without a form file.
InfoValues CollectInfoValues(FormState& state, sys::System& system);

// Decimal digits grouped in threes from the right with "." between the
// groups ("1234567" -> "1.234.567"); a leading "-" stays in front.
std::string GroupedDigits(std::string_view decimal);

// The five value lines separated by character 13, each fitted into the
// width of the dialog's text: labels right-aligned so the values start in
// column 23; a line too long loses blanks of its label first, then the
// beginning of its value (replaced by "...").
std::string InfoValueLines(const InfoValues& values);

inline constexpr std::size_t kInfoTextWidth = 42;
