// Terminal input of any bytes: the decoder never hangs or crashes, decides
// every byte once it is told nothing more comes, and gives the same keys,
// mouse reports and answers whether the bytes arrive at once or one by one
// (a terminal's input is split into reads at arbitrary places).
//
// The first byte chooses the decoding options (bit 0: 8-bit meta, bit 1: a
// one-byte character set instead of UTF-8); the rest is the input.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/terminal/input_decoder.h"

namespace {

// ISO 8859-1: every byte 0x80..0xFF is the character of the same number.
const std::array<char32_t, 128> kLatin1 = [] {
    std::array<char32_t, 128> table{};
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<char32_t>(0x80 + i);
    return table;
}();

bool same(const term::DecodedInput& a, const term::DecodedInput& b) {
    if (a.kind != b.kind) return false;
    switch (a.kind) {
        case term::DecodedInput::Kind::Key: return a.key == b.key;
        case term::DecodedInput::Kind::Mouse: return a.mouse == b.mouse;
        case term::DecodedInput::Kind::Report: return a.report == b.report;
    }
    return false;
}

void drain(term::InputDecoder& decoder, bool final, std::vector<term::DecodedInput>& out) {
    while (const auto input = decoder.next(final)) out.push_back(*input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    term::DecodeOptions options;
    options.eightBitMeta = (data[0] & 1) != 0;
    if (data[0] & 2) options.highBytes = &kLatin1;

    std::vector<term::DecodedInput> atOnce, oneByOne;
    term::InputDecoder whole, split;
    whole.setOptions(options);
    split.setOptions(options);
    for (std::size_t i = 1; i < size; ++i) {
        whole.feedByte(data[i]);
        split.feedByte(data[i]);
        drain(split, false, oneByOne);
    }
    drain(whole, false, atOnce);
    drain(whole, true, atOnce);
    drain(split, true, oneByOne);

    if (whole.pending() || split.pending()) std::abort();  // final decides every byte
    if (atOnce.size() != oneByOne.size()) std::abort();
    for (std::size_t i = 0; i < atOnce.size(); ++i) {
        if (!same(atOnce[i], oneByOne[i])) std::abort();
    }
    return 0;
}
