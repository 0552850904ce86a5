/*
 * Adopts the user's locale and finds out what its character set can hold. chooseScreenCharset has
 * to run first, because localeCanShow asks whatever locale is current, and a C program starts in
 * the "C" locale. The locale is process-wide state, so the choice also affects other library calls
 * that depend on it.
 */
#include "platform/text/screen_charset.h"

#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include <langinfo.h>
#include <wchar.h>

namespace term {

namespace {

// The locale name the environment asks for LC_CTYPE, as setlocale reads it.
std::string requestedLocale() {
    // The first variable that is set and not empty wins, so an empty LC_ALL does not hide LANG.
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

bool namesUtf8(const std::string& name) {
    std::string lower;
    // Lowercases ASCII by hand, so the result does not depend on the current locale: "de_DE.UTF-8"
    // becomes "de_de.utf-8" and matches.
    for (const char c : name) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

bool isUtf8(const char* codeset) {
    return codeset != nullptr && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

}  // namespace

bool localeCanShow(char32_t ch) {
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    const auto wide = static_cast<wchar_t>(ch);
    if (std::wcrtomb(bytes, wide, &state) == static_cast<std::size_t>(-1)) return false;
    // Being encodable is not enough: combining characters have width 0, wide ones 2 and
    // unprintable ones -1, and each would upset the cell grid.
    return ::wcwidth(wide) == 1;
}

std::optional<ScreenCharset> chooseScreenCharset(std::string& error) {
    // LC_ALL fails as soon as one category names a missing locale. The second call still gets the
    // character set when only another category, such as LC_TIME, is at fault.
    if (std::setlocale(LC_ALL, "") == nullptr && std::setlocale(LC_CTYPE, "") == nullptr) {
        const std::string wanted = requestedLocale();
        bool standIn = false;
        if (namesUtf8(wanted))
            for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"})
                if (!standIn && std::setlocale(LC_CTYPE, name) != nullptr) standIn = true;
        if (!standIn) {
            error = "Die Locale \"" + wanted +
                    "\" ist auf diesem System nicht eingerichtet; in ihrem Zeichensatz kann das Programm "
                    "nicht schreiben.";
            return std::nullopt;
        }
    }
    ScreenCharset charset;
    const char* codeset = nl_langinfo(CODESET);
    charset.codeset = codeset != nullptr ? codeset : "";
    charset.utf8 = isUtf8(codeset);
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        if (!localeCanShow(c)) {
            error = "Im Zeichensatz \"" + charset.codeset +
                    "\" der Locale lassen sich die Bildschirmmasken nicht "
                    "lesbar darstellen; bitte eine UTF-8- oder ISO-8859-Locale einstellen.";
            return std::nullopt;
        }
    }
    // Only in a set with one byte per character can each high byte be decoded alone. In
    // ISO-8859-1, byte 0xE4 fills index 0x64; a byte that does not decode keeps 0. If none
    // decodes, highBytes stays empty.
    if (!charset.utf8 && MB_CUR_MAX == 1) {
        std::array<char32_t, 128> high{};
        bool any = false;
        for (int b = 0x80; b < 0x100; ++b) {
            const char byte = static_cast<char>(b);
            wchar_t wide = 0;
            std::mbstate_t state{};
            if (std::mbrtowc(&wide, &byte, 1, &state) == 1) {
                high[static_cast<std::size_t>(b - 0x80)] = static_cast<char32_t>(wide);
                any = true;
            }
        }
        if (any) charset.highBytes = high;
    }
    return charset;
}

}  // namespace term
