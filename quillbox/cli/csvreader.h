// Reads CSV as RFC 4180 has it, record by record, with the separator a
// spreadsheet uses: ',' or ';', given by the caller or found from the
// first line. A value in double quotes may hold separators, line breaks
// and quotes (doubled). Records end with CR LF, LF alone or CR alone; the
// last one needs no line end. A quote inside an unquoted value, anything
// but a separator or a line end after a closing quote, and a quote left
// open at the end are errors, reported with the line they are on.
//
// The reader is bounded for any input: it keeps only the first values of
// a record and the first bytes of a value (limit()), and counts the rest;
// the text it holds is the unread part and at most one piece before it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct CsvRecord {
    std::vector<std::string> fields;   // the first values, at most the reader's value limit
    std::size_t count = 0;             // values in the record, kept or not
    std::size_t line = 0;              // the line it begins on (1-based)
    std::vector<std::size_t> tooLong;  // kept values longer than the byte limit: their first bytes are kept
    bool empty = true;                 // every value is empty (a blank line, a row of separators)
};

class CsvReader {
public:
    // Found from the first line: the one of ',' and ';' that stands more
    // often outside quotes in it (',' when neither does).
    static constexpr char kFindDelimiter = 0;

    // The whole text at once; `text` must outlive the reader.
    explicit CsvReader(std::string_view text, char delimiter = ',')
        : text_(text), ended_(true), delimiter_(delimiter) {}
    // Text that arrives in pieces: `more` appends the next piece to its
    // argument and returns true, or returns false at the end of the text.
    using MoreText = std::function<bool(std::string& text)>;
    explicit CsvReader(MoreText more, char delimiter = ',') : more_(std::move(more)), delimiter_(delimiter) {}

    // At most `values` values of a record are kept, of each at most `bytes` bytes.
    void limit(std::size_t values, std::size_t bytes) {
        mostValues_ = values;
        mostBytes_ = bytes;
    }

    enum class Result { Record, End, Error };
    // The next record into `record`. Error: error() says what and where.
    Result next(CsvRecord& record);
    // The same, its values into `fields` and its first line into `line`.
    Result next(std::vector<std::string>& fields, std::size_t& line);
    const std::string& error() const { return error_; }

    // The separator: the one given, or after the first next() the one found.
    char delimiter() const { return delimiter_; }

private:
    MoreText more_;
    std::string buffer_;  // the pieces not read yet, when the text arrives in pieces
    std::string_view text_;
    bool ended_ = false;  // text_ holds all there is
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    char delimiter_;
    std::size_t mostValues_ = static_cast<std::size_t>(-1);
    std::size_t mostBytes_ = static_cast<std::size_t>(-1);
    std::string error_;

    // Whether the text has a byte `ahead` bytes after at_, asking for more
    // pieces; what lies before at_ may be dropped then.
    bool has(std::size_t ahead);
    void findDelimiter();
    void lineEnd();  // at_ on CR or LF: past the line end (CR LF, LF or CR)
    // Adds the text up to the next byte of `stops` to `value`, across
    // pieces, and leaves at_ on that byte; false when the text ends first.
    template <class Value>
    bool takeUntil(Value& value, const char* stops);
};

// How a separator is named in a message: "Komma (,)", "Semikolon (;)".
std::string DelimiterName(char delimiter);

}  // namespace cli
