// A form that puts every export to the test: each field filled to its full
// length with umlauts, quotes, commas and blanks at the end, a length byte
// larger than its field, a control byte, an IRQ line with trailing blanks,
// and a note of several lines. The expected texts are kept as UTF-8 beside
// the stored CP437 bytes.
#pragma once

#include <map>
#include <string>

#include "platform/text/cp437.h"
#include "quillbox/store/formfields.h"
#include "tests/store/form_bytes.h"

namespace cli_test {

struct FullForm {
    FormRecord record;
    std::map<std::string, std::string> expected;  // field name -> text as exported (UTF-8)
};

// The first `count` characters of `pattern` repeated (UTF-8, any characters).
inline std::string Repeated(std::u32string_view pattern, std::size_t count) {
    std::u32string text;
    while (text.size() < count) text += pattern;
    text.resize(count);
    std::string utf8;
    for (const char32_t c : text) {
        std::string one = term::cp437ToUtf8(std::string(1, static_cast<char>(*term::unicodeToCp437(c))));
        utf8 += one;
    }
    return utf8;
}

inline FullForm MakeFullForm() {
    FullForm form{form_bytes::BlankFormRecord(), {}};
    std::memset(&form.record.CustomerPart, 'z', sizeof form.record.CustomerPart);  // bytes behind values
    std::memset(&form.record.ComponentPart, 'z', sizeof form.record.ComponentPart);
    for (const FormPartId part : kFormParts) {
        for (const FormField& field : FieldsOf(part)) {
            const std::string utf8 = Repeated(U"Ä\"ö, ß;Ü ", field.length);
            if (part == FormPartId::Customer)
                SetFieldText(form.record.CustomerPart, field, term::utf8ToCp437(utf8));
            else
                SetFieldText(form.record.ComponentPart, field, term::utf8ToCp437(utf8));
            form.expected[std::string(field.name)] = utf8;
        }
    }
    // A length byte beyond the field reads as the whole field.
    form.record.CustomerPart.Name.length = 200;
    // A control byte reads as the glyph the screen shows, a zero byte as U+0000.
    form.record.CustomerPart.Phone.set(std::string("Tel\x01\x0D\0", 6));
    form.expected["Phone"] = std::string("Tel☺♪\0", 10);
    form.record.IrqTable[0].set("COM1 Maus                 4         3F8        ");
    form.record.IrqTable[1].set("");
    return form;
}

// A note of three lines with what a CSV value has to be careful about.
inline std::string FullNote() { return term::utf8ToCp437("Grüße, \"Herr\" Maß\r\nzweite Zeile\r\n\r\nEnde"); }

}  // namespace cli_test
