#include "quillbox/cli/exportjson.h"

#include <nlohmann/json.hpp>
#include <ostream>

#include "quillbox/cli/clitext.h"
#include "quillbox/cli/formexport.h"
#include "quillbox/editing/irqline.h"
#include "quillbox/forms/formfields.h"

namespace cli {
namespace {

using Json = nlohmann::ordered_json;

// A column of the IRQ line as the entry dialog splits it; a column of
// blanks only is no value.
std::string IrqValue(std::string_view value) { return value == " " ? std::string() : ExportFieldText(value); }

Json IrqLineObject(const IrqLine& line) {
    const IrqEntryRecord entry = SplitIrqLine(line.view());
    Json object;
    object["Line"] = ExportFieldText(line.view());
    object["Description"] = IrqValue(entry.Description.view());
    object["Irq"] = IrqValue(entry.Irq.view());
    object["Dma"] = IrqValue(entry.Dma.view());
    object["IoAddress"] = IrqValue(entry.IoAddress.view());
    object["BaseAddress"] = IrqValue(entry.BaseAddress.view());
    return object;
}

class JsonSink final : public FormSink {
public:
    explicit JsonSink(std::ostream& out) : out_(out) {}

    void begin() override { out_ << '['; }
    void form(std::int32_t number, const FormRecord& record, const std::optional<std::string>& note) override {
        Json object;
        object["Number"] = number;
        for (const FormField& field : kCustomerFields)
            object[std::string(field.name)] = ExportFieldText(FieldText(record.CustomerPart, field));
        for (const FormField& field : kComponentFields)
            object[std::string(field.name)] = ExportFieldText(FieldText(record.ComponentPart, field));
        Json irq = Json::array();
        for (const IrqLine& line : record.IrqTable) irq.push_back(IrqLineObject(line));
        object["IrqTable"] = std::move(irq);
        object["Note"] = note ? Json(ExportNoteText(*note)) : Json(nullptr);
        out_ << (first_ ? "\n" : ",\n") << object.dump(-1, ' ', false, Json::error_handler_t::replace);
        first_ = false;
    }
    void end() override { out_ << (first_ ? "]\n" : "\n]\n"); }

private:
    std::ostream& out_;
    bool first_ = true;
};

}  // namespace

int RunExportJson(sys::System& system, const std::string& formPath, std::ostream& out, std::ostream& err) {
    JsonSink sink(out);
    return ExportForms(system, formPath, sink, err);
}

}  // namespace cli
