// Writes CSV as RFC 4180 has it: fields separated by commas, records ended
// by CR LF, a field in double quotes (its quotes doubled) when it holds a
// comma, a quote, CR or LF. Other fields stand as they are, blanks included.
// The text is collected and handed to the stream in large pieces.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace cli {

class CsvWriter {
public:
    explicit CsvWriter(std::ostream& out) : out_(out) {}
    ~CsvWriter() { flush(); }
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    void field(std::string_view text);
    void endRecord();
    void flush();

private:
    std::ostream& out_;
    std::string buffer_;
    bool first_ = true;  // no comma before the record's first field
};

}  // namespace cli
