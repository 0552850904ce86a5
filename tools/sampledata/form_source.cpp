/*
 * Reads the form source line by line into one FormBuilder per section and turns the finished
 * records into the bytes of the form file. A section header closes the form before it and opens a
 * new one; each other line is split at its '=' and handed to the current builder, which looks up
 * the field, converts the value to CP437, checks its length and writes it into its record. The
 * first refusal ends the parse with its line number, so a half-filled form never reaches the
 * result.
 */
#include "tools/sampledata/form_source.h"

#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "tools/sampledata/cp437_text.h"
#include "tools/sampledata/form_fields.h"
#include "tools/sampledata/irq_line.h"
#include "tools/sampledata/source_lines.h"

namespace sampledata {

namespace {

constexpr std::string_view kFormHeader = "[form]";
constexpr std::string_view kIrqKey = "Irq";

// A form not yet stored, as the program sets one up, but without the date:
// the source gives every field that is to be filled.
FormRecord emptyForm() {
    // Zeroing the whole record makes each text field empty and leaves no undefined bytes, which
    // matters because the record is later written out as raw memory. The blanks must follow it, or
    // they would be wiped again.
    FormRecord record;
    std::memset(&record, 0, sizeof record);
    for (IrqLine& line : record.IrqTable) line.set(std::string(IrqLine::kMaxLength, ' '));
    return record;
}

std::string quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

// The CP437 form of one value for a field of `maxLength` characters; the
// error names the field.
std::optional<std::string> fitValue(std::string_view utf8, std::size_t maxLength, const std::string& what,
                                    std::string& error) {
    Cp437Text text = toCp437(utf8);
    if (!text.error.empty()) {
        error = what + ": " + text.error;
        return std::nullopt;
    }
    // Measured after conversion, as the field holds CP437 characters: "Hübner" counts 6 here
    // although it takes 7 bytes in UTF-8.
    if (text.bytes.size() > maxLength) {
        error = what + ": " + std::to_string(text.bytes.size()) + " characters, at most " + std::to_string(maxLength) +
                " fit";
        return std::nullopt;
    }
    // The move is spelled out because a member of a local variable is not moved implicitly on
    // return.
    return std::move(text.bytes);
}

// Collects the lines of one section into a record that starts as an empty form. After take() has
// returned false the record may be partly filled and should be dropped.
class FormBuilder {
public:
    explicit FormBuilder(int headerLine) : headerLine_(headerLine), record_(emptyForm()) {}

    // Takes one `key = value` line; false with `error` set when it is refused.
    bool take(std::string_view key, std::string_view value, std::string& error) {
        // Irq is handled before the duplicate check since it may be repeated; its own limit is the
        // number of lines in the table.
        if (key == kIrqKey) return takeIrq(value, error);
        if (!given_.insert(std::string(key)).second) {
            error = quoted(key) + " is given twice in the form that begins on line " + std::to_string(headerLine_);
            return false;
        }
        if (const auto field = singleField(record_, key)) {
            const auto text = fitValue(value, field->maxLength(), std::string(key), error);
            if (!text) return false;
            field->setZeroPadded(*text);
            return true;
        }
        if (const auto fields = rowFields(record_, key)) return takeRow(key, *fields, value, error);
        error = "unknown field " + quoted(key);
        return false;
    }

    const FormRecord& record() const { return record_; }

private:
    // Values are matched to fields by position, so their number must be exact: a row of four
    // fields given three values is refused rather than filled up. Fields are written one by one,
    // and those before a faulty value are already stored when it is refused.
    bool takeRow(std::string_view row, const std::vector<NamedField>& fields, std::string_view value,
                 std::string& error) {
        const std::vector<std::string_view> values = splitTrimmed(value, '|');
        if (values.size() != fields.size()) {
            error = std::string(row) + " needs " + std::to_string(fields.size()) + " values separated by '|', found " +
                    std::to_string(values.size());
            return false;
        }
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const std::string what = std::string(row) + "." + std::string(fields[i].name);
            const auto text = fitValue(values[i], fields[i].field.maxLength(), what, error);
            if (!text) return false;
            fields[i].field.setZeroPadded(*text);
        }
        return true;
    }

    bool takeIrq(std::string_view value, std::string& error) {
        // irqLines_ is both the count of lines taken and the index of the next free one, so this
        // check keeps the index inside the table. It advances only when a line is stored.
        if (irqLines_ == kIrqLineCount) {
            error = "more than " + std::to_string(kIrqLineCount) + " Irq lines in the form that begins on line " +
                    std::to_string(headerLine_);
            return false;
        }
        const std::vector<std::string_view> values = splitTrimmed(value, '|');
        if (values.size() != 5) {
            error = "Irq needs 5 values separated by '|' (description, IRQ, DMA, I/O, base), found " +
                    std::to_string(values.size());
            return false;
        }
        // Ties each value to its width and to the member of irq that receives it. The order of the
        // columns below is the order of the values in the source.
        struct Column {
            const char* name;
            std::size_t width;
            std::string* target;
        };
        IrqValues irq;
        const Column columns[] = {{"description", kIrqDescriptionWidth, &irq.description},
                                  {"IRQ", kIrqWidth, &irq.irq},
                                  {"DMA", kDmaWidth, &irq.dma},
                                  {"I/O", kIoAddressWidth, &irq.ioAddress},
                                  {"base", kBaseAddressWidth, &irq.baseAddress}};
        for (std::size_t i = 0; i < 5; ++i) {
            const auto text = fitValue(values[i], columns[i].width, std::string("Irq ") + columns[i].name, error);
            if (!text) return false;
            *columns[i].target = *text;
        }
        // Assigned as a string: behind a shorter line the blanks of the new form stay.
        record_.IrqTable[irqLines_++].set(buildIrqLine(irq));
        return true;
    }

    int headerLine_;
    FormRecord record_;
    std::set<std::string> given_;
    std::size_t irqLines_ = 0;
};

}  // namespace

Parsed<std::vector<FormRecord>> parseFormSource(std::string_view text) {
    Parsed<std::vector<FormRecord>> result;
    std::unique_ptr<FormBuilder> current;  // not std::optional: its emplace trips a false
                                           // -Wmaybe-uninitialized of GCC 12 at -O3
    auto finishForm = [&] {
        // At the first header there is no form to store yet. The record is copied into the result
        // before the builder is destroyed.
        if (current) result.value.push_back(current->record());
        current.reset();
    };
    for (const SourceLine& line : contentLines(text)) {
        // Relies on contentLines leaving out empty lines, as front() needs at least one character.
        if (line.text.front() == '[') {
            if (line.text != kFormHeader) {
                result.error = SourceError{line.number, "unknown section " + quoted(line.text) + ", expected [form]"};
                return result;
            }
            finishForm();
            current = std::make_unique<FormBuilder>(line.number);
            continue;
        }
        // Only the first '=' separates, so "Other1 = a=b" gives the key Other1 and the value
        // "a=b".
        const std::size_t equals = line.text.find('=');
        if (equals == std::string_view::npos) {
            result.error = SourceError{line.number, "expected 'Field = value'"};
            return result;
        }
        if (!current) {
            result.error = SourceError{line.number, "a field before the first [form]"};
            return result;
        }
        std::string error;
        if (!current->take(trim(line.text.substr(0, equals)), trim(line.text.substr(equals + 1)), error)) {
            result.error = SourceError{line.number, error};
            return result;
        }
    }
    // The last form has no header after it to close it.
    finishForm();
    // No single line is to blame for a missing section, hence the number 0.
    if (result.value.empty()) result.error = SourceError{0, "no [form] section"};
    return result;
}

// Copies each record's memory as it stands, which makes the layout of FormRecord the file format:
// a change to its members or packing changes the file. Three forms give 6501 bytes, no forms an
// empty string.
std::string formFileBytes(const std::vector<FormRecord>& forms) {
    std::string bytes;
    bytes.reserve(forms.size() * kFormRecordSize);
    for (const FormRecord& form : forms) bytes.append(reinterpret_cast<const char*>(&form), sizeof form);
    return bytes;
}

}  // namespace sampledata
