/*
 * Starts from the default limits and replaces each one separately when its environment variable
 * holds a usable number.
 */
#include "quillbox/history/historylimits.h"

#include <charconv>
#include <optional>
#include <string>

namespace hist {

namespace {

// from_chars skips no leading blanks, and `stop != end` refuses whatever follows the digits, so
// "90d" gives nothing rather than 90. Both bounds are themselves allowed.
std::optional<std::int64_t> wholeNumber(sys::System& system, const char* name, std::int64_t least, std::int64_t most) {
    const std::optional<std::string> text = system.environment(name);
    if (!text) return std::nullopt;
    std::int64_t value = 0;
    const char* end = text->data() + text->size();
    const auto [stop, error] = std::from_chars(text->data(), end, value);
    if (error != std::errc{} || stop != end || value < least || value > most) return std::nullopt;
    return value;
}

}  // namespace

Limits LimitsFromEnvironment(sys::System& system) {
    Limits limits;
    // The upper bound of 1000000 makes the cast to 32 bits lossless.
    if (const auto entries = wholeNumber(system, "QUILLBOX_HISTORY_ENTRIES", 0, 1000000))
        limits.maxEntries = static_cast<std::uint32_t>(*entries);
    if (const auto days = wholeNumber(system, "QUILLBOX_HISTORY_DAYS", 0, 100000)) limits.maxDays = *days;
    return limits;
}

}  // namespace hist
