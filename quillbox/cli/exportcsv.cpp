/*
 * Turns the forms that ExportForms delivers into CSV records. One column list, made with the sink,
 * drives the header and each record alike, so headings and values keep the same order and count.
 */
#include "quillbox/cli/exportcsv.h"

#include <ostream>
#include <vector>

#include "quillbox/cli/csvwriter.h"
#include "quillbox/cli/formcolumns.h"
#include "quillbox/cli/formexport.h"

namespace cli {
namespace {

class CsvSink final : public FormSink {
public:
    CsvSink(std::ostream& out, const CsvOptions& options)
        : csv_(out, options.delimiter), bom_(options.bom), columns_(FormColumns()) {}

    void begin() override {
        // Put in raw and before the first field: field() would count the mark as a field and set a
        // delimiter before the first heading.
        if (bom_) csv_.raw("\xEF\xBB\xBF");
        for (const FormColumn& column : columns_) csv_.field(column.header);
        csv_.endRecord();
    }
    void form(std::int32_t number, const FormRecord& record, const std::optional<std::string>& note) override {
        for (const FormColumn& column : columns_) {
            text_.clear();
            AppendColumnValue(text_, column, number, record, note);
            csv_.field(text_);
        }
        csv_.endRecord();
    }
    void end() override { csv_.flush(); }

private:
    CsvWriter csv_;
    bool bom_;
    std::vector<FormColumn> columns_;
    std::string text_;  // one value as UTF-8, its room used again for the next
};

}  // namespace

int RunExportCsv(sys::System& system, const std::string& formPath, const FormList& forms, const CsvOptions& options,
                 std::ostream& out, std::ostream& err) {
    // Should end() not be reached, the CsvWriter inside still flushes when the sink is destroyed,
    // so `out` must outlive it.
    CsvSink sink(out, options);
    return ExportForms(system, formPath, forms, sink, err);
}

}  // namespace cli
