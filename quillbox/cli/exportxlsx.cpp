#include "quillbox/cli/exportxlsx.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/system/path.h"
#include "platform/system/replace.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/cli/formcolumns.h"
#include "quillbox/cli/formexport.h"
#include "quillbox/cli/outputfile.h"
#include "quillbox/cli/xlsxlibrary.h"

namespace cli {
namespace {

// The widths of the columns without a field of their own, in characters.
constexpr double kNumberWidth = 9;
constexpr double kNoteWidth = 60;

// A note's line breaks (CR LF) as a cell holds them: LF alone, which is
// what a spreadsheet writes and shows as a new line (a CR would be kept as
// a character of its own by some and dropped by others).
std::string SheetLineBreaks(std::string text) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) text[kept++] = text[i];
    text.resize(kept);
    return text;
}

// The sheet's rows as the forms come, written through the library into
// the file at `path`, which it creates anew. The rows go to the file as
// they are made (its constant-memory mode), so memory stays that of a row.
class XlsxSink final : public FormSink {
public:
    XlsxSink(const XlsxLibrary& lib, const std::string& path) : lib_(lib), columns_(FormColumns()) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_TRUE;
        options.use_zip64 = LXW_TRUE;
        workbook_ = lib_.workbookNewOpt(path.c_str(), &options);
        if (workbook_ == nullptr) return;
        sheet_ = lib_.workbookAddWorksheet(workbook_, "Formulare");
        header_ = lib_.workbookAddFormat(workbook_);
        lib_.formatSetBold(header_);
        lib_.formatSetNumFormat(header_, "@");
        // "@" is text: what a user types into a cell stays text as well.
        text_ = lib_.workbookAddFormat(workbook_);
        lib_.formatSetNumFormat(text_, "@");
    }
    ~XlsxSink() override {
        if (workbook_ != nullptr) lib_.workbookClose(workbook_);
    }
    XlsxSink(const XlsxSink&) = delete;
    XlsxSink& operator=(const XlsxSink&) = delete;

    bool opened() const { return sheet_ != nullptr; }

    bool began() const { return began_; }

    void begin() override {
        began_ = true;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const FormColumn& column = columns_[i];
            const auto col = static_cast<lxw_col_t>(i);
            double width = static_cast<double>(RoomOf(column));
            if (column.kind == ColumnKind::FormNumber) width = kNumberWidth;
            if (column.kind == ColumnKind::Note) width = kNoteWidth;
            // At least as wide as the heading, which is longer than a short field.
            width = std::max(width, static_cast<double>(Characters(column.header))) + 1;
            keep(lib_.worksheetSetColumn(sheet_, col, col, width, text_));
            keep(lib_.worksheetWriteString(sheet_, 0, col, column.header.c_str(), header_));
        }
        lib_.worksheetFreezePanes(sheet_, 1, 0);
    }
    void form(std::int32_t number, const FormRecord& record, const std::optional<std::string>& note) override {
        ++row_;
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const FormColumn& column = columns_[i];
            cell_.clear();
            AppendColumnValue(cell_, column, number, record, note);
            if (column.kind == ColumnKind::Note) cell_ = SheetLineBreaks(std::move(cell_));
            // The library takes text up to a byte 0.
            std::replace(cell_.begin(), cell_.end(), '\0', ' ');
            if (!cell_.empty())
                keep(lib_.worksheetWriteString(sheet_, row_, static_cast<lxw_col_t>(i), cell_.c_str(), text_));
        }
    }
    void end() override {}

    // Writes the file; the first failure of the library, or its closing one.
    lxw_error close() {
        const lxw_error closing = lib_.workbookClose(workbook_);
        workbook_ = nullptr;
        return error_ != LXW_NO_ERROR ? error_ : closing;
    }

private:
    static std::size_t Characters(std::string_view utf8) {
        return static_cast<std::size_t>(std::count_if(
            utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    }
    void keep(lxw_error error) {
        if (error_ == LXW_NO_ERROR) error_ = error;
    }

    const XlsxLibrary& lib_;
    std::vector<FormColumn> columns_;
    lxw_workbook* workbook_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* header_ = nullptr;
    lxw_format* text_ = nullptr;
    lxw_row_t row_ = 0;
    std::string cell_;
    lxw_error error_ = LXW_NO_ERROR;
    bool began_ = false;
};

// Exports into the file at `path` (a new file of this program's: the
// library writes it under that name). `written`: the sheet holds what the
// export wrote (as standard output would have got it).
int ExportInto(const XlsxLibrary& lib, sys::System& system, const std::string& formPath, const FormList& forms,
               const std::string& path, bool& written, std::ostream& err) {
    written = false;
    XlsxSink sink(lib, path);
    if (!sink.opened()) {
        Complain(err, "Die Tabelle kann nicht angelegt werden (" + path + ").");
        return kExitUsage;
    }
    const int status = ExportForms(system, formPath, forms, sink, err);
    if (const lxw_error error = sink.close(); error != LXW_NO_ERROR) {
        Complain(err, std::string("Die Tabelle kann nicht geschrieben werden: ") + lib.strerror(error) + ".");
        return kExitUsage;
    }
    written = sink.began();
    return status;
}

// Copies the file to `out`.
sys::IoResult CopyToStream(sys::File& file, std::ostream& out) {
    if (const sys::IoResult io = file.seek(0); io != sys::ioOk) return io;
    std::vector<char> piece(1 << 16);
    for (;;) {
        std::size_t got = 0;
        if (const sys::IoResult io = file.read(piece.data(), piece.size(), got); io != sys::ioOk) return io;
        if (got == 0) return sys::ioOk;
        out.write(piece.data(), static_cast<std::streamsize>(got));
    }
}

}  // namespace

int RunExportXlsx(sys::System& system, const std::string& formPath, const FormList& forms,
                  const std::string& outputPath, std::ostream& out, std::ostream& err) {
    XlsxLibrary lib;
    if (std::string error; !lib.load(error)) {
        Complain(err, error);
        return kExitUsage;
    }
    if (!outputPath.empty()) {
        // The library writes the new version under its temporary name; the
        // replacement then puts it in place.
        sys::FileReplacement replacement(system);
        if (const sys::IoResult io = replacement.begin(outputPath); io != sys::ioOk) {
            ComplainOutputUnwritable(err, outputPath, io);
            return kExitUsage;
        }
        bool written = false;
        const int status = ExportInto(lib, system, formPath, forms, replacement.temporary(), written, err);
        if (status != kExitOk) {
            ComplainOutputNotWritten(err, outputPath);
            return status;
        }
        if (const sys::IoResult io = replacement.commit(); io != sys::ioOk) {
            ComplainOutputUnwritable(err, outputPath, io);
            return kExitUsage;
        }
        return kExitOk;
    }
    if (system.standardOutputIsTerminal()) {
        Complain(err,
                 "Eine Tabelle gehört nicht auf das Terminal: bitte umleiten (> NAME.xlsx) oder --output=NAME "
                 "angeben.");
        return kExitUsage;
    }
    // The library writes a file; it is made among the temporary files and
    // removed once it has gone to standard output.
    const std::string tmp = system.environment("TMPDIR").value_or("/tmp");
    std::unique_ptr<sys::File> file;
    std::string path;
    if (const sys::IoResult io = system.createTemporary(sys::joinPath(tmp, "export.xlsx"), file, path);
        io != sys::ioOk) {
        Complain(err, "Für die Tabelle ist in " + tmp + " keine Datei anzulegen: " + IoReasonText(io) + ".");
        return kExitUsage;
    }
    bool written = false;
    int status = ExportInto(lib, system, formPath, forms, path, written, err);
    if (written) {
        if (const sys::IoResult io = CopyToStream(*file, out); io != sys::ioOk) {
            Complain(err, "Die Tabelle kann nicht gelesen werden: " + IoReasonText(io) + ".");
            status = kExitUsage;
        }
    }
    // A temporary copy, removed now.
    (void)file->close();
    // A temporary file left behind is a leftover the next write there removes.
    (void)system.erase(path);
    return status;
}

}  // namespace cli
