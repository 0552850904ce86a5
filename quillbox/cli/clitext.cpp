#include "quillbox/cli/clitext.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/text/cp437.h"
#include "platform/text/utf8.h"

namespace cli {
namespace {

std::string Utf8Of(char32_t codePoint) {
    std::string s;
    term::appendUtf8(s, codePoint);
    return s;
}

void NoteOnce(std::vector<std::string>& list, std::string item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(std::move(item));
}

// How a control character is named in a message.
std::string ControlName(char32_t codePoint) {
    switch (codePoint) {
        case 0: return "Nullbyte";
        case '\t': return "Tabulator";
        case '\n':
        case '\r': return "Zeilenumbruch";
        default: {
            static constexpr char kHex[] = "0123456789ABCDEF";
            std::string name = "U+00";
            name += kHex[(codePoint >> 4) & 0xF];
            name += kHex[codePoint & 0xF];
            return name;
        }
    }
}

void CountControl(char32_t codePoint, TypedText& typed) {
    ++typed.controls;
    NoteOnce(typed.controlNames, ControlName(codePoint));
}

// One character of outside text as a stored byte; nothing when code page
// 437 lacks it (recorded in `typed`).
std::optional<std::uint8_t> StoredByte(char32_t codePoint, TypedText& typed) {
    const std::optional<std::uint8_t> byte = term::unicodeToCp437(codePoint);
    if (!byte) {
        NoteOnce(typed.dropped, Utf8Of(codePoint));
        return std::nullopt;
    }
    // Control characters come back as themselves; a character above them
    // that is not the byte's own one is a look-alike.
    if (codePoint >= 0x20 && codePoint != 0x7F && term::cp437ToUnicode(*byte) != codePoint)
        NoteOnce(typed.replaced, Utf8Of(codePoint) + "→" + Utf8Of(term::cp437ToUnicode(*byte)));
    return byte;
}

// The UTF-8 form of each stored byte, byte 0 as U+0000 (at most three
// bytes, the count in the fourth). Built once; it never changes.
using Utf8Table = std::array<std::array<char, 4>, 256>;
const Utf8Table& FieldUtf8Table() {
    static const Utf8Table table = [] {
        Utf8Table t{};
        for (int b = 0; b < 256; ++b) {
            const std::string utf8 =
                term::cp437ToUtf8(std::string(1, static_cast<char>(b)), term::ControlBytes::Glyphs);
            for (std::size_t i = 0; i < utf8.size(); ++i) t[b][i] = utf8[i];
            t[b][3] = static_cast<char>(utf8.size());
        }
        return t;
    }();
    return table;
}

}  // namespace

std::string ExportFieldText(std::string_view cp437) {
    std::string out;
    AppendExportFieldText(out, cp437);
    return out;
}

namespace {

// Printable ASCII is the same character in code page 437 and in UTF-8.
bool StandsForItself(char c) { return c >= 0x20 && c < 0x7F; }

// Appends the UTF-8 form of stored bytes: a run of printable ASCII (most
// of a field) at once, every other byte from the table; byte 0 as a blank
// with `zeroAsBlank`.
void AppendFieldUtf8(std::string& out, std::string_view cp437, bool zeroAsBlank) {
    const Utf8Table& table = FieldUtf8Table();
    const char* at = cp437.data();
    const char* const end = at + cp437.size();
    while (at < end) {
        const char* run = at;
        while (run < end && StandsForItself(*run)) ++run;
        out.append(at, run);
        for (at = run; at < end && !StandsForItself(*at); ++at) {
            if (*at == '\0' && zeroAsBlank) {
                out += ' ';
                continue;
            }
            const std::array<char, 4>& utf8 = table[static_cast<unsigned char>(*at)];
            out.append(utf8.data(), static_cast<std::size_t>(utf8[3]));
        }
    }
}

}  // namespace

void AppendExportFieldText(std::string& out, std::string_view cp437) { AppendFieldUtf8(out, cp437, false); }

void AppendResultLineText(std::string& out, std::string_view cp437) { AppendFieldUtf8(out, cp437, true); }

std::string ResultLineText(std::string_view cp437) {
    std::string text;
    AppendResultLineText(text, cp437);
    return text;
}

std::string ExportNoteText(std::string_view cp437) { return term::cp437ToUtf8(cp437, term::ControlBytes::Keep); }

std::string SystemNameText(std::string_view utf8) {
    std::string text;
    while (!utf8.empty()) {
        const term::Utf8Decoded d = term::decodeUtf8(utf8);
        if (d.status != term::Utf8Decoded::Status::Ok) {
            term::appendUtf8(text, U'\uFFFD');
            utf8.remove_prefix(1);
            continue;
        }
        const bool control = d.codePoint < 0x20 || (d.codePoint >= 0x7F && d.codePoint < 0xA0);
        if (control)
            text += ' ';
        else
            text.append(utf8.substr(0, d.length));
        utf8.remove_prefix(d.length);
    }
    return text;
}

TypedText TypeIntoField(std::string_view utf8, std::size_t room) {
    TypedText typed;
    while (!utf8.empty()) {
        const term::Utf8Decoded d = term::decodeUtf8(utf8);
        const std::size_t length = d.status == term::Utf8Decoded::Status::Ok ? d.length : 1;
        utf8.remove_prefix(length);
        if (d.status != term::Utf8Decoded::Status::Ok) continue;  // the reader lets no such text through
        if (d.codePoint < 0x20 || d.codePoint == 0x7F) {
            CountControl(d.codePoint, typed);
            continue;
        }
        const std::optional<std::uint8_t> byte = StoredByte(d.codePoint, typed);
        if (!byte) continue;
        ++typed.givenLength;
        if (typed.cp437.size() < room)
            typed.cp437 += static_cast<char>(*byte);
        else
            typed.cut = true;
    }
    return typed;
}

TypedText TypeIntoNote(std::string_view utf8, std::size_t room) {
    TypedText typed;
    std::size_t given = 0;  // bytes the note would take uncut
    auto add = [&](std::string_view bytes) {
        given += bytes.size();
        if (!typed.cut && typed.cp437.size() + bytes.size() <= room)
            typed.cp437 += bytes;
        else
            typed.cut = true;
    };
    while (!utf8.empty()) {
        if (utf8[0] == '\r' || utf8[0] == '\n') {
            utf8.remove_prefix(utf8.starts_with("\r\n") ? 2 : 1);
            add("\r\n");
            continue;
        }
        const term::Utf8Decoded d = term::decodeUtf8(utf8);
        const std::size_t length = d.status == term::Utf8Decoded::Status::Ok ? d.length : 1;
        utf8.remove_prefix(length);
        if (d.status != term::Utf8Decoded::Status::Ok) continue;
        if (d.codePoint == 0) {
            CountControl(0, typed);
            continue;
        }
        if (const std::optional<std::uint8_t> byte = StoredByte(d.codePoint, typed)) {
            const char c = static_cast<char>(*byte);
            add(std::string_view(&c, 1));
        }
    }
    typed.givenLength = given;
    return typed;
}

std::size_t Utf8Prefix(std::string_view bytes, bool last, bool& invalid) {
    invalid = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Eight ASCII bytes at a time: most of a CSV file is ASCII.
        std::uint64_t word = 0;
        while (at + sizeof word <= bytes.size()) {
            std::memcpy(&word, bytes.data() + at, sizeof word);
            if ((word & 0x8080808080808080ULL) != 0) break;
            at += sizeof word;
        }
        if (at == bytes.size()) break;
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const term::Utf8Decoded d = term::decodeUtf8(bytes.substr(at));
        if (d.status == term::Utf8Decoded::Status::Ok) {
            at += d.length;
            continue;
        }
        invalid = d.status == term::Utf8Decoded::Status::Invalid || last;
        break;
    }
    return at;
}

}  // namespace cli
