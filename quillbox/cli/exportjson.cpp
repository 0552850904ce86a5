/*
 * Writes forms as JSON text into one buffer, without building objects. What stays the same for
 * each form, the key texts and the escaped form of each stored byte, is prepared once, so that
 * form() mostly copies. ExportForms drives the sink: begin() opens the array, form() adds an
 * object, end() closes the array and writes what the buffer still holds. form() and end() share
 * `first_`, which decides the commas and the closing line.
 */
#include "quillbox/cli/exportjson.h"

#include <array>
#include <iterator>
#include <ostream>

#include "quillbox/cli/clitext.h"
#include "quillbox/cli/formexport.h"
#include "quillbox/store/formfields.h"
#include "quillbox/store/irqline.h"

namespace cli {

// Works byte by byte, which is enough for UTF-8: the bytes of a longer character are all 0x80 or
// above and pass through whole.
void AppendJsonEscaped(std::string& out, std::string_view utf8) {
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0x0F];
                } else {
                    out += c;
                }
        }
    }
}

namespace {

constexpr std::size_t kFlushAt = 1 << 16;

// Each stored byte as the export writes it inside a JSON string (its UTF-8
// escaped; at most six bytes, the count in the seventh). Built once.
using JsonByteTable = std::array<std::array<char, 7>, 256>;
// The table is made on the first call and lives as long as the program, so a sink may hold a
// reference to it.
const JsonByteTable& StoredByteTable() {
    static const JsonByteTable table = [] {
        JsonByteTable t{};
        for (int b = 0; b < 256; ++b) {
            std::string text;
            AppendJsonEscaped(text, ExportFieldText(std::string(1, static_cast<char>(b))));
            for (std::size_t i = 0; i < text.size(); ++i) t[b][i] = text[i];
            t[b][6] = static_cast<char>(text.size());
        }
        return t;
    }();
    return table;
}

// `"key":` as it stands before a value.
std::string KeyText(std::string_view key) {
    std::string text = "\"";
    AppendJsonEscaped(text, key);
    return text + "\":";
}

// The forms written straight into a buffer that goes to the stream in
// large pieces: no object per form, the same bytes a JSON library writes
// for the objects described in exportjson.h.
class JsonSink final : public FormSink {
public:
    explicit JsonSink(std::ostream& out) : out_(out), table_(StoredByteTable()) {
        // The keys stand in the order of the field tables, since form() pairs key i with field i.
        for (const FormField& field : kCustomerFields) customerKeys_.push_back(KeyText(field.name));
        for (const FormField& field : kComponentFields) componentKeys_.push_back(KeyText(field.name));
    }

    void begin() override { buffer_ += '['; }
    void form(std::int32_t number, const FormRecord& record, const std::optional<std::string>& note) override {
        // The comma goes before each object but the first, so no object needs to know whether
        // another follows.
        buffer_ += first_ ? "\n{\"Number\":" : ",\n{\"Number\":";
        first_ = false;
        buffer_ += std::to_string(number);
        for (std::size_t i = 0; i < std::size(kCustomerFields); ++i)
            field(customerKeys_[i], FieldText(record.CustomerPart, kCustomerFields[i]));
        for (std::size_t i = 0; i < std::size(kComponentFields); ++i)
            field(componentKeys_[i], FieldText(record.ComponentPart, kComponentFields[i]));
        buffer_ += ",\"IrqTable\":[";
        for (std::size_t i = 0; i < record.IrqTable.size(); ++i) {
            const std::string_view line = record.IrqTable[i].view();
            const IrqEntryRecord entry = SplitIrqLine(line);
            buffer_ += i == 0 ? "{\"Line\":\"" : ",{\"Line\":\"";
            stored(line);
            // Each piece passed as `before` first closes the string of the value before it, then
            // opens its own. The quote after the last column is closed by the "} that ends the
            // entry.
            irqValue("\",\"Description\":\"", entry.Description.view());
            irqValue("\",\"Irq\":\"", entry.Irq.view());
            irqValue("\",\"Dma\":\"", entry.Dma.view());
            irqValue("\",\"IoAddress\":\"", entry.IoAddress.view());
            irqValue("\",\"BaseAddress\":\"", entry.BaseAddress.view());
            buffer_ += "\"}";
        }
        buffer_ += "],\"Note\":";
        if (note) {
            buffer_ += '"';
            // The note is escaped as UTF-8 text and not through the byte table, which is for
            // stored CP437 bytes. An empty note gives "", a form without one gives null.
            AppendJsonEscaped(buffer_, ExportNoteText(*note));
            buffer_ += '"';
        } else {
            buffer_ += "null";
        }
        buffer_ += '}';
        if (buffer_.size() >= kFlushAt) flush();
    }
    void end() override {
        // Without a form the output is [] on one line; otherwise the bracket stands on a line of
        // its own after the last object.
        buffer_ += first_ ? "]\n" : "\n]\n";
        flush();
    }

private:
    void stored(std::string_view cp437) {
        for (const char c : cp437) {
            // The cast keeps the index within 0 to 255; byte 0x84 in a signed char would index
            // before the table.
            const std::array<char, 7>& text = table_[static_cast<unsigned char>(c)];
            buffer_.append(text.data(), static_cast<std::size_t>(text[6]));
        }
    }
    void field(const std::string& key, std::string_view cp437) {
        buffer_ += ',';
        buffer_ += key;
        buffer_ += '"';
        stored(cp437);
        buffer_ += '"';
    }
    // A column of the IRQ line as the entry dialog splits it; a column of
    // blanks only is no value.
    void irqValue(std::string_view before, std::string_view cp437) {
        buffer_ += before;
        // For a single blank the key is still written, with an empty string as its value.
        if (cp437 != " ") stored(cp437);
    }
    void flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }

    std::ostream& out_;
    const JsonByteTable& table_;
    std::vector<std::string> customerKeys_, componentKeys_;
    std::string buffer_;
    bool first_ = true;
};

}  // namespace

int RunExportJson(sys::System& system, const std::string& formPath, const FormList& forms, std::ostream& out,
                  std::ostream& err) {
    JsonSink sink(out);
    return ExportForms(system, formPath, forms, sink, err);
}

}  // namespace cli
