/*
 * Bytes gather in bytes_ until they decode into ready_, the single queue that next empties one
 * input per call.
 */
#include "platform/terminal/input_decoder.h"

namespace term {

void InputDecoder::feedByte(std::uint8_t byte) { bytes_ += static_cast<char>(byte); }

void InputDecoder::feedKey(NamedKey key, unsigned modifiers) {
    // Only a lone waiting Esc merges with the key as Alt; other waiting bytes are decoded as final
    // first, so they stay ahead of the key.
    if (bytes_ == "\x1b") {
        bytes_.clear();
        modifiers |= modAlt;
    } else {
        decodeAll(true);
    }
    ready_.push_back({DecodedInput::Kind::Key, pcKey(key, modifiers), {}, {}});
}

void InputDecoder::decodeAll(bool final) {
    while (!bytes_.empty()) {
        const Decoded d = decodeBytes(bytes_, final, options_);
        // An unfinished sequence stays in bytes_, where later bytes can complete it.
        if (d.kind == Decoded::Kind::NeedMore) return;
        if (d.kind == Decoded::Kind::Key) ready_.push_back({DecodedInput::Kind::Key, d.key, {}, {}});
        if (d.kind == Decoded::Kind::Mouse) ready_.push_back({DecodedInput::Kind::Mouse, {}, d.mouse, {}});
        if (d.kind == Decoded::Kind::Report) ready_.push_back({DecodedInput::Kind::Report, {}, {}, d.report});
        bytes_.erase(0, d.length);
    }
}

std::optional<DecodedInput> InputDecoder::next(bool final) {
    if (ready_.empty()) decodeAll(final);
    if (ready_.empty()) return std::nullopt;
    DecodedInput front = ready_.front();
    ready_.pop_front();
    return front;
}

}  // namespace term
