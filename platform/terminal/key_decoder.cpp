#include "platform/terminal/key_decoder.h"

#include <algorithm>
#include <utility>

#include "platform/terminal/keycodes.h"
#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace term {

namespace {

constexpr char kEsc = 0x1B;
constexpr char kBel = 0x07;
// A control sequence longer than this is garbage, not something to wait for.
constexpr std::size_t kMaxSequence = 64;
constexpr int kMaxParameters = 16;
// The longest operating-system command (an answer of the terminal) taken.
constexpr std::size_t kMaxString = 256;

// What the bytes stand for before the PC translation: a named key or a CP437
// character, each with xterm-style modifier bits.
struct Raw {
    Decoded::Kind kind = Decoded::Kind::Skip;
    std::size_t length = 0;
    bool named = false;
    NamedKey key = NamedKey::Esc;
    std::uint8_t ch = 0;
    unsigned mods = 0;
    std::uint16_t pcCode = 0;  // a PC key code of its own (the grey keypad keys), 0 if none
    MouseReport mouse;
    TerminalReport report;
};

Raw named(NamedKey key, unsigned mods, std::size_t length) {
    Raw r;
    r.kind = Decoded::Kind::Key;
    r.named = true;
    r.key = key;
    r.mods = mods;
    r.length = length;
    return r;
}

Raw character(std::uint8_t ch, unsigned mods, std::size_t length) {
    Raw r;
    r.kind = Decoded::Kind::Key;
    r.ch = ch;
    r.mods = mods;
    r.length = length;
    return r;
}

// The grey + and - of the keypad, which the PC tells from the main keys.
Raw greyKey(std::uint16_t code, unsigned mods, std::size_t length) {
    Raw r = character(static_cast<std::uint8_t>(code & 0xFF), mods, length);
    r.pcCode = code;
    return r;
}

Raw skip(std::size_t length) {
    Raw r;
    r.length = length;
    return r;
}

Raw needMore() {
    Raw r;
    r.kind = Decoded::Kind::NeedMore;
    return r;
}

Raw mouse(MouseReport report, std::size_t length) {
    Raw r;
    r.kind = Decoded::Kind::Mouse;
    r.mouse = report;
    r.length = length;
    return r;
}

Raw answer(TerminalReport report, std::size_t length) {
    Raw r;
    r.kind = Decoded::Kind::Report;
    r.report = std::move(report);
    r.length = length;
    return r;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta); absent or 1 means none.
unsigned modifiersOf(int parameter) { return parameter >= 2 ? static_cast<unsigned>(parameter - 1) & 0x0F : 0; }

// A control byte (below 0x20 or 0x7F, not Esc) as a key. Both 0x7F and 0x08
// are Backspace: terminals differ in which one the key sends.
Raw controlByte(std::uint8_t b) {
    switch (b) {
        case 0x7F:
        case 0x08: return named(NamedKey::Backspace, 0, 1);
        case 0x09: return named(NamedKey::Tab, 0, 1);
        case 0x0D: return named(NamedKey::Enter, 0, 1);
        case 0x00: return skip(1);
        default: break;
    }
    if (b <= 26) return character(static_cast<std::uint8_t>('a' + b - 1), modCtrl, 1);
    return character(b, modCtrl, 1);  // Ctrl+\ ] ^ _
}

// A character given by its Unicode value with modifiers, as the
// modifyOtherKeys form (CSI 27 ; m ; c ~) and the CSI u form report it.
Raw characterCode(int code, unsigned mods, std::size_t length) {
    switch (code) {
        case 9: return named(NamedKey::Tab, mods, length);
        case 13: return named(NamedKey::Enter, mods, length);
        case 27: return named(NamedKey::Esc, mods, length);
        case 8:
        case 127: return named(NamedKey::Backspace, mods, length);
        default: break;
    }
    if (code >= 1 && code <= 26) return character(static_cast<std::uint8_t>('a' + code - 1), mods | modCtrl, length);
    if (code < 0x20) return skip(length);
    const auto ch = unicodeToCp437(static_cast<char32_t>(code));
    if (!ch) return skip(length);
    std::uint8_t c = *ch;
    if ((mods & modShift) && c >= 'a' && c <= 'z') c = static_cast<std::uint8_t>(c - 'a' + 'A');
    return character(c, mods, length);
}

// CSI n ~ (and the rxvt forms ending in $ ^ @): the number names the key.
std::optional<Raw> tildeKey(int n, unsigned mods, std::size_t length) {
    switch (n) {
        case 1:
        case 7: return named(NamedKey::Home, mods, length);
        case 2: return named(NamedKey::Ins, mods, length);
        case 3: return named(NamedKey::Del, mods, length);
        case 4:
        case 8: return named(NamedKey::End, mods, length);
        case 5: return named(NamedKey::PgUp, mods, length);
        case 6: return named(NamedKey::PgDn, mods, length);
        case 11:
        case 12:
        case 13:
        case 14:
        case 15: return named(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + n - 11), mods, length);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21: return named(static_cast<NamedKey>(static_cast<int>(NamedKey::F6) + n - 17), mods, length);
        case 23: return named(NamedKey::F11, mods, length);
        case 24: return named(NamedKey::F12, mods, length);
        // The VT220's F13..F20, which the Linux console and rxvt send for Shift+F3..F10.
        case 25:
        case 26: return named(static_cast<NamedKey>(static_cast<int>(NamedKey::F3) + n - 25), mods | modShift, length);
        case 28:
        case 29: return named(static_cast<NamedKey>(static_cast<int>(NamedKey::F5) + n - 28), mods | modShift, length);
        case 31:
        case 32:
        case 33:
        case 34: return named(static_cast<NamedKey>(static_cast<int>(NamedKey::F7) + n - 31), mods | modShift, length);
        default: return std::nullopt;
    }
}

// The final letter of CSI and SS3 sequences for cursor keys, F1..F4, Shift+Tab.
std::optional<NamedKey> letterKey(char c) {
    switch (c) {
        case 'A': return NamedKey::Up;
        case 'B': return NamedKey::Down;
        case 'C': return NamedKey::Right;
        case 'D': return NamedKey::Left;
        case 'H': return NamedKey::Home;
        case 'F': return NamedKey::End;
        case 'P': return NamedKey::F1;
        case 'Q': return NamedKey::F2;
        case 'R': return NamedKey::F3;
        case 'S': return NamedKey::F4;
        default: return std::nullopt;
    }
}

// rxvt's lower-case arrow finals: CSI a..d is Shift+arrow, SS3 a..d Ctrl+arrow.
std::optional<NamedKey> rxvtArrow(char c) {
    switch (c) {
        case 'a': return NamedKey::Up;
        case 'b': return NamedKey::Down;
        case 'c': return NamedKey::Right;
        case 'd': return NamedKey::Left;
        default: return std::nullopt;
    }
}

// Reads decimal parameters separated by ';' from s at i, at most count of
// them; stops at the first other byte. Returns false when s ends first.
bool readParameters(std::string_view s, std::size_t& i, int* values, int count, int& found) {
    found = 0;
    bool inNumber = false;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (isDigit(c)) {
            if (!inNumber) {
                if (found == count) return true;  // too many: let the caller reject it
                values[found++] = 0;
                inNumber = true;
            }
            if (values[found - 1] < 100000) values[found - 1] = values[found - 1] * 10 + (c - '0');
        } else if (c == ';' || c == ':') {
            if (!inNumber) {
                if (found == count) return true;
                values[found++] = -1;  // an empty parameter
            }
            inNumber = false;
        } else {
            return true;
        }
    }
    return false;
}

// The modifier bits of a mouse report's button byte: 4 Shift, 8 Alt, 16 Ctrl.
std::uint8_t mouseShift(int cb) {
    unsigned mods = 0;
    if (cb & 4) mods |= modShift;
    if (cb & 8) mods |= modAlt;
    if (cb & 16) mods |= modCtrl;
    return shiftBits(mods);
}

// SGR mouse report (mode 1006): ESC [ < b ; x ; y followed by M (press,
// motion) or m (release), coordinates 1-based. Entry: s starts with "\x1b[<".
Raw sgrMouse(std::string_view s, bool final) {
    std::size_t i = 3;
    int v[3] = {0, 0, 0};
    int found = 0;
    if (!readParameters(s, i, v, 3, found)) return final || s.size() > kMaxSequence ? skip(s.size()) : needMore();
    const char end = s[i];
    if ((end != 'M' && end != 'm') || found != 3 || v[0] < 0 || v[1] < 1 || v[2] < 1) return skip(i + 1);
    MouseReport r;
    const int cb = v[0];
    r.x = v[1] - 1;
    r.y = v[2] - 1;
    r.shift = mouseShift(cb);
    if (cb & 64) {
        r.action = MouseReport::Action::Wheel;
        r.button = cb & 3;
    } else if (cb & 32) {
        r.action = MouseReport::Action::Motion;
        r.button = (cb & 3) == 3 ? -1 : cb & 3;
    } else {
        r.action = end == 'M' ? MouseReport::Action::Press : MouseReport::Action::Release;
        r.button = cb & 3;
    }
    return mouse(r, i + 1);
}

// Legacy X10/normal mouse report: ESC [ M and three bytes, each offset by 32;
// a release does not tell the button. Entry: s starts with "\x1b[M".
Raw x10Mouse(std::string_view s, bool final) {
    if (s.size() < 6) return final ? skip(s.size()) : needMore();
    const int cb = static_cast<unsigned char>(s[3]) - 32;
    MouseReport r;
    r.x = static_cast<unsigned char>(s[4]) - 33;
    r.y = static_cast<unsigned char>(s[5]) - 33;
    if (cb < 0 || r.x < 0 || r.y < 0) return skip(6);
    r.shift = mouseShift(cb);
    if (cb & 64) {
        r.action = MouseReport::Action::Wheel;
        r.button = cb & 3;
    } else if (cb & 32) {
        r.action = MouseReport::Action::Motion;
        r.button = (cb & 3) == 3 ? -1 : cb & 3;
    } else if ((cb & 3) == 3) {
        r.action = MouseReport::Action::Release;
    } else {
        r.action = MouseReport::Action::Press;
        r.button = cb & 3;
    }
    return mouse(r, 6);
}

// Control sequence introduced by ESC [. Entry: s starts with "\x1b[".
Raw csi(std::string_view s, bool final) {
    if (s.size() == 2) return final ? character('[', modAlt, 2) : needMore();
    if (s[2] == '<') return sgrMouse(s, final);
    if (s[2] == 'M') return x10Mouse(s, final);
    if (s[2] == '[') {  // Linux console F1..F5: ESC [ [ A..E
        if (s.size() == 3) return final ? skip(3) : needMore();
        if (s[3] >= 'A' && s[3] <= 'E')
            return named(static_cast<NamedKey>(static_cast<int>(NamedKey::F1) + (s[3] - 'A')), 0, 4);
        return skip(4);
    }

    std::size_t i = 2;
    const char marker = (s[2] == '?' || s[2] == '>' || s[2] == '=') ? s[2] : '\0';
    if (marker != '\0') ++i;
    // Keys carry up to three parameters; the device attributes list many.
    int v[kMaxParameters];
    std::fill(std::begin(v), std::end(v), -1);
    int found = 0;
    if (!readParameters(s, i, v, kMaxParameters, found))
        return final || s.size() > kMaxSequence ? skip(s.size()) : needMore();

    // Intermediate bytes; rxvt ends its modified keys with '$' directly
    // (the terminal's own answers, with a marker, never do).
    char intermediate = '\0';
    while (i < s.size() && s[i] >= 0x20 && s[i] <= 0x2F) {
        if (s[i] == '$' && intermediate == '\0' && found > 0 && marker == '\0') break;
        if (intermediate == '\0') intermediate = s[i];
        ++i;
    }
    if (i == s.size()) return final || s.size() > kMaxSequence ? skip(s.size()) : needMore();
    const char end = s[i];
    const std::size_t length = i + 1;
    if (!(end == '$' || (end >= 0x40 && end <= 0x7E))) return skip(i);  // broken: keep the odd byte
    if (marker != '\0') {
        // Answers: DECRPM (CSI ? Ps ; Pm $ y) and the device attributes.
        if (marker == '?' && intermediate == '$' && end == 'y' && found >= 2 && v[0] >= 0)
            return answer({TerminalReport::Kind::Mode, v[0], std::max(v[1], 0), {}}, length);
        if (intermediate == '\0' && end == 'c' && marker == '?')
            return answer({TerminalReport::Kind::PrimaryAttributes, 0, 0, {}}, length);
        if (intermediate == '\0' && end == 'c' && marker == '>')
            return answer({TerminalReport::Kind::SecondaryAttributes, found > 0 ? v[0] : 0, 0, {}}, length);
        return skip(length);
    }
    if (intermediate != '\0') return skip(length);

    const int p0 = found > 0 ? v[0] : -1;
    const unsigned mods = modifiersOf(found > 1 ? v[1] : -1);
    switch (end) {
        case '~':
        case '^':
        case '$':
        case '@': {
            unsigned m = mods;
            if (end == '^') m |= modCtrl;
            if (end == '$') m |= modShift;
            if (end == '@') m |= modCtrl | modShift;
            if (p0 == 27 && found >= 3) return characterCode(v[2], mods, length);  // modifyOtherKeys
            if (auto key = tildeKey(p0, m, length)) return *key;
            return skip(length);
        }
        case 'u': return p0 >= 0 ? characterCode(p0, mods, length) : skip(length);
        case 'Z': return named(NamedKey::Tab, mods | modShift, length);
        default: break;
    }
    if (auto key = letterKey(end)) return named(*key, mods, length);
    if (auto key = rxvtArrow(end)) return named(*key, modShift, length);
    return skip(length);
}

// Keypad keys in application mode (SS3 j..y, X, M).
std::optional<Raw> keypadKey(char c, unsigned mods, std::size_t length) {
    if (c == 'M') return named(NamedKey::Enter, mods, length);
    if (c >= 'p' && c <= 'y') return character(static_cast<std::uint8_t>('0' + (c - 'p')), mods, length);
    switch (c) {
        case 'j': return character('*', mods, length);
        case 'k': return greyKey(kbGrayPlus, mods, length);
        case 'l': return character(',', mods, length);
        case 'm': return greyKey(kbGrayMinus, mods, length);
        case 'n': return character('.', mods, length);
        case 'o': return character('/', mods, length);
        case 'X': return character('=', mods, length);
        default: return std::nullopt;
    }
}

// SS3 sequences: ESC O, an optional modifier (old xterm), a final letter.
// Entry: s starts with "\x1bO".
Raw ss3(std::string_view s, bool final) {
    std::size_t i = 2;
    int modifier = 0;
    while (i < s.size() && isDigit(s[i]) && i < 6) modifier = modifier * 10 + (s[i++] - '0');
    if (i == s.size()) {
        if (!final) return needMore();
        return i == 2 ? character('O', modAlt, 2) : skip(i);
    }
    const char end = s[i];
    const unsigned mods = modifiersOf(modifier);
    const std::size_t length = i + 1;
    if (auto key = letterKey(end)) return named(*key, mods, length);
    if (auto key = rxvtArrow(end)) return named(*key, mods | modCtrl, length);
    if (auto key = keypadKey(end, mods, length)) return *key;
    return skip(length);
}

// The colour in an answer to OSC 4 ; Ps ; ? : "4;Ps;rgb:rr/gg/bb".
std::optional<TerminalReport> colourAnswer(std::string_view body) {
    if (body.size() < 4 || body[0] != '4' || body[1] != ';') return std::nullopt;
    std::size_t i = 2;
    int index = 0;
    while (i < body.size() && isDigit(body[i]) && index < 1000) index = index * 10 + (body[i++] - '0');
    if (i == 2 || i >= body.size() || body[i] != ';' || i + 1 == body.size()) return std::nullopt;
    return TerminalReport{TerminalReport::Kind::Colour, index, 0, std::string(body.substr(i + 1))};
}

// Operating-system command: ESC ] Ps ; Pt ended by BEL or ST (ESC \). Only
// terminals send these here, as answers; ESC ] and anything but a digit is
// Alt+]. Entry: s starts with "\x1b]".
Raw osc(std::string_view s, bool final) {
    if (s.size() == 2) return final ? character(']', modAlt, 2) : needMore();
    if (!isDigit(s[2])) return character(']', modAlt, 2);
    for (std::size_t i = 2; i < s.size() && i < kMaxString; ++i) {
        std::size_t length = 0;
        if (s[i] == kBel) length = i + 1;
        if (s[i] == kEsc && i + 1 < s.size() && s[i + 1] == '\\') length = i + 2;
        if (s[i] == kEsc && i + 1 == s.size()) return final ? skip(s.size()) : needMore();
        if (length == 0) continue;
        if (auto colour = colourAnswer(s.substr(2, i - 2))) return answer(std::move(*colour), length);
        return skip(length);
    }
    if (s.size() >= kMaxString) return skip(kMaxString);
    return final ? skip(s.size()) : needMore();
}

// A byte of 8-bit input that is not UTF-8: a terminal that sets the high bit
// for Meta (Alt) sends it.
Raw metaByte(std::uint8_t b) {
    const std::uint8_t low = b & 0x7F;
    if (low >= 0x20 && low < 0x7F) return character(low, modAlt, 1);
    return skip(1);
}

Raw decodeRaw(std::string_view s, bool final, const DecodeOptions& options);

// Esc followed by something. Alt+key is sent as Esc and the key.
Raw escape(std::string_view s, bool final, const DecodeOptions& options) {
    if (s.size() == 1) return final ? named(NamedKey::Esc, 0, 1) : needMore();
    // A sequence is looked at only as far as it is waited for, so the bytes
    // behind an overlong one decode the same whether they came in the same
    // read or later.
    if (s[1] == '[') return csi(s.substr(0, kMaxSequence + 1), final);
    if (s[1] == 'O') return ss3(s, final);
    if (s[1] == ']') return osc(s.substr(0, kMaxString + 1), final);

    const Raw inner = decodeRaw(s.substr(1), final, options);
    if (inner.kind == Decoded::Kind::NeedMore) return inner;
    if (s[1] == kEsc) {
        // Esc Esc: Alt with the sequence after the second Esc (rxvt sends
        // Alt+cursor keys so); else the first Esc stands alone.
        if (inner.kind == Decoded::Kind::Key && inner.length > 1) {
            Raw alt = inner;
            alt.mods |= modAlt;
            alt.length += 1;
            return alt;
        }
        return named(NamedKey::Esc, 0, 1);
    }
    Raw alt = inner;
    alt.length += 1;
    if (alt.kind == Decoded::Kind::Key) alt.mods |= modAlt;
    return alt;
}

Raw decodeRaw(std::string_view s, bool final, const DecodeOptions& options) {
    const auto b = static_cast<std::uint8_t>(s[0]);
    if (b == kEsc) return escape(s, final, options);
    if (b < 0x20 || b == 0x7F) return controlByte(b);
    if (b < 0x80) return character(b, 0, 1);

    if (options.highBytes != nullptr) {
        // One byte per character, in the locale's own set.
        const char32_t u = (*options.highBytes)[b - 0x80];
        if (options.eightBitMeta || u == 0) return metaByte(b);
        const auto ch = unicodeToCp437(u);
        return ch ? character(*ch, 0, 1) : skip(1);
    }

    const Utf8Decoded u = decodeUtf8(s);
    switch (u.status) {
        case Utf8Decoded::Status::Ok: {
            // xterm with its eightBitInput and UTF-8 sends Alt+x as the UTF-8
            // of 0xF8 ('x' with the eighth bit).
            if (options.eightBitMeta && u.codePoint >= 0x80 && u.codePoint <= 0xFF) {
                Raw meta = metaByte(static_cast<std::uint8_t>(u.codePoint));
                if (meta.kind == Decoded::Kind::Skip) return skip(u.length);
                meta.length = u.length;
                return meta;
            }
            const auto ch = unicodeToCp437(u.codePoint);
            return ch ? character(*ch, 0, u.length) : skip(u.length);
        }
        case Utf8Decoded::Status::Incomplete: return final ? metaByte(b) : needMore();
        case Utf8Decoded::Status::Invalid: break;
    }
    return metaByte(b);
}

}  // namespace

Decoded decodeBytes(std::string_view bytes, bool final, const DecodeOptions& options) {
    const Raw raw = decodeRaw(bytes, final, options);
    Decoded d;
    d.kind = raw.kind;
    d.length = raw.length;
    if (raw.kind == Decoded::Kind::Key) {
        if (raw.pcCode != 0 && (raw.mods & (modAlt | modMeta | modCtrl)) == 0)
            d.key = {raw.pcCode, shiftBits(raw.mods)};
        else
            d.key = raw.named ? pcKey(raw.key, raw.mods) : pcChar(raw.ch, raw.mods);
    }
    if (raw.kind == Decoded::Kind::Mouse) d.mouse = raw.mouse;
    if (raw.kind == Decoded::Kind::Report) d.report = raw.report;
    return d;
}

std::optional<TerminalKey> namedKeyOfSequence(std::string_view sequence) {
    if (sequence.empty()) return std::nullopt;
    const Raw raw = decodeRaw(sequence, true, DecodeOptions{});
    if (raw.kind != Decoded::Kind::Key || !raw.named || raw.length != sequence.size()) return std::nullopt;
    return TerminalKey{raw.key, raw.mods};
}

}  // namespace term
