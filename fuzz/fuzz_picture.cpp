// A picture and an input of any bytes: matching ends (the automaton's work
// is bounded) and never crashes, and the text it hands back fits the picture
// at least as well as the input did.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ui/data/picturematcher.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // First byte: auto-fill (bit 7) and the picture's length (the rest).
    const bool autoFill = (data[0] & 0x80) != 0;
    const std::size_t picLength = std::min<std::size_t>(data[0] & 0x7F, size - 1);
    const std::string pic(reinterpret_cast<const char*>(data + 1), picLength);
    const std::string original(reinterpret_cast<const char*>(data + 1 + picLength), size - 1 - picLength);

    picture::Matcher matcher(pic);
    std::string input = original;
    const TPicResult result = matcher.match(input, autoFill);
    if (result == prError || result == prSyntax) {
        if (input != original) std::abort();  // left alone
        return 0;
    }
    if (result == prEmpty) return 0;
    std::string again = input;
    const TPicResult second = matcher.match(again, false);
    const bool wasComplete = result == prComplete || result == prAmbiguous;
    const bool isComplete = second == prComplete || second == prAmbiguous;
    if (second == prError || (wasComplete && !isComplete) || again != input) std::abort();
    return 0;
}
