// A picture and an input of any bytes: matching ends (the automaton's work
// is bounded) and never crashes, and the text it hands back fits the picture
// at least as well as the input did.
//
// The text handed back need not match to itself again: where the picture
// lets one character be read two ways (a repetition of letters followed by
// a literal letter, say), the matcher takes the first reading in the
// picture's order, and that reading may turn the corrected text into yet
// another one. The date line's picture reads every text one way only, so
// there the text handed back must come back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ui/data/picturematcher.h"

namespace {

bool isComplete(TPicResult result) { return result == prComplete || result == prAmbiguous; }

// Matches `original` and checks the result; returns the corrected text.
std::string checkMatch(const picture::Matcher& matcher, const std::string& original, bool autoFill,
                       bool mustBeFixpoint) {
    std::string input = original;
    const TPicResult result = matcher.match(input, autoFill);
    if (result == prError || result == prSyntax) {
        if (input != original) std::abort();  // left alone
        return input;
    }
    if (result == prEmpty) return input;
    std::string again = input;
    const TPicResult second = matcher.match(again, false);
    if (second == prError || (isComplete(result) && !isComplete(second))) std::abort();
    if (mustBeFixpoint && (again != input || second != result)) std::abort();
    return input;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // First byte: auto-fill (bit 7) and the picture's length (the rest).
    const bool autoFill = (data[0] & 0x80) != 0;
    const std::size_t picLength = std::min<std::size_t>(data[0] & 0x7F, size - 1);
    const std::string pic(reinterpret_cast<const char*>(data + 1), picLength);
    const std::string original(reinterpret_cast<const char*>(data + 1 + picLength), size - 1 - picLength);

    checkMatch(picture::Matcher(pic), original, autoFill, false);
    // The date line fills in its points by itself.
    checkMatch(picture::Matcher("{#[#]}.{#[#]}.{##[##]}"), original, true, true);
    return 0;
}
