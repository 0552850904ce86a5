// Reads CSV as RFC 4180 has it, record by record: fields separated by
// commas; a field in double quotes may hold commas, line breaks and quotes
// (doubled). Records end with CR LF, LF alone or CR alone; the last one
// needs no line end. A quote inside an unquoted field, anything but a comma
// or a line end after a closing quote, and a quote left open at the end are
// errors, reported with the line they are on.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

class CsvReader {
public:
    // The whole text at once; `text` must outlive the reader.
    explicit CsvReader(std::string_view text) : text_(text), ended_(true) {}
    // Text that arrives in pieces: `more` appends the next piece to its
    // argument and returns true, or returns false at the end of the text.
    // The reader keeps only the record it reads and what follows it.
    using MoreText = std::function<bool(std::string& text)>;
    explicit CsvReader(MoreText more) : more_(std::move(more)) {}

    enum class Result { Record, End, Error };
    // The next record into `fields`; `line` receives the line it begins
    // on (1-based). Error: `error` says what and where.
    Result next(std::vector<std::string>& fields, std::size_t& line);
    const std::string& error() const { return error_; }

private:
    MoreText more_;
    std::string buffer_;  // the pieces not read yet, when the text arrives in pieces
    std::string_view text_;
    bool ended_ = false;  // text_ holds all there is
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::string error_;

    bool has(std::size_t at);  // whether the text has a byte at `at`, asking for more pieces
    void dropRead();           // forgets what the records before at_ took
    void lineEnd();            // at_ on CR or LF: past the line end (CR LF, LF or CR)
};

}  // namespace cli
