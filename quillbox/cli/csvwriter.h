// Writes CSV as RFC 4180 has it: fields separated by commas, records ended
// by CR LF, a field in double quotes (its quotes doubled) when it holds a
// comma, a quote, CR or LF. Other fields stand as they are, blanks included.
// The text is collected and handed to the stream in large pieces. A
// German spreadsheet expects ';' between the fields; the same rules hold
// with it in place of the comma.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace cli {

class CsvWriter {
public:
    explicit CsvWriter(std::ostream& out, char delimiter = ',') : out_(out), delimiter_(delimiter) {}
    ~CsvWriter() { flush(); }
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    void field(std::string_view text);
    void endRecord();
    // Bytes that are no field (a byte order mark), as they are.
    void raw(std::string_view bytes) { buffer_ += bytes; }
    void flush();

private:
    std::ostream& out_;
    char delimiter_;
    std::string buffer_;
    bool first_ = true;  // no comma before the record's first field
};

}  // namespace cli
