// The input stream of a terminal backend: bytes as they arrive, and keys that
// the terminal library has already recognised, turned into keys and mouse
// reports in arrival order.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "platform/terminal/key_decoder.h"

namespace term {

struct DecodedInput {
    enum class Kind { Key, Mouse, Report };
    Kind kind = Kind::Key;
    KeyPress key;
    MouseReport mouse;
    TerminalReport report;
};

class InputDecoder {
public:
    void feedByte(std::uint8_t byte);
    // A key the terminal library decoded from a sequence it knows, with the
    // modifiers (Modifier bits) the sequence carried. An Esc received just
    // before it adds Alt (Alt+key sent as Esc and the key).
    void feedKey(NamedKey key, unsigned modifiers);

    // The next decoded input, or nothing while the bytes so far may be the
    // start of a longer sequence. final says that nothing more arrived within
    // the Esc delay, so such bytes are decided as they are.
    std::optional<DecodedInput> next(bool final);

    // True while bytes wait for the rest of their sequence.
    bool pending() const { return !bytes_.empty(); }

    // How the bytes from now on are read (character set, 8-bit meta).
    void setOptions(const DecodeOptions& options) { options_ = options; }

private:
    void decodeAll(bool final);

    DecodeOptions options_;
    std::string bytes_;               // received, not yet decoded
    std::deque<DecodedInput> ready_;  // decoded, in arrival order
};

}  // namespace term
