// Reads CSV as RFC 4180 has it, record by record: fields separated by
// commas; a field in double quotes may hold commas, line breaks and quotes
// (doubled). Records end with CR LF, LF alone or CR alone; the last one
// needs no line end. A quote inside an unquoted field, anything but a comma
// or a line end after a closing quote, and a quote left open at the end are
// errors, reported with the line they are on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class CsvReader {
public:
    // `text` must outlive the reader.
    explicit CsvReader(std::string_view text) : text_(text) {}

    enum class Result { Record, End, Error };
    // The next record into `fields`; `line` receives the line it begins
    // on (1-based). Error: `error` says what and where.
    Result next(std::vector<std::string>& fields, std::size_t& line);
    const std::string& error() const { return error_; }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::string error_;

    void lineEnd();  // at_ on CR or LF: past the line end (CR LF, LF or CR)
};

}  // namespace cli
