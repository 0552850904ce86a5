// The forms a CSV file describes, one at a time as its records are read:
// the header matched to the form's columns (csvheader.h), every value
// typed into its field as the form window would take it, and every change
// that made to a value reported, by row and column.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/system.h"
#include "quillbox/cli/csvheader.h"
#include "quillbox/cli/csvreader.h"
#include "quillbox/cli/formcolumns.h"
#include "quillbox/cli/messagelines.h"
#include "quillbox/store/formrecord.h"
#include "quillbox/store/notestore.h"

namespace cli {

// The most columns a header may have; the columns of a form and their
// other names are far fewer.
inline constexpr std::size_t kMostColumns = 1024;
// The most bytes of a value: far more than any field's room (a note of 512
// bytes is at most 1536 in UTF-8). A longer value is not taken.
inline constexpr std::size_t kMostValueBytes = 4096;

// Reads the forms of the CSV text `csv` (UTF-8, without a byte order
// mark). Columns the header does not name stay empty (an IRQ line is 47
// blanks, as in a blank form); "Formular" is not read (the forms are
// numbered in the order of the rows). A blank line or a row of separators
// only is no form. The current year of `today` reads two-digit years as
// the date line does.
class CsvFormReader {
public:
    // `delimiterGiven`: whether the separator was given, for the message
    // that refuses a header.
    CsvFormReader(CsvReader& csv, const sys::DateTime& today, bool delimiterGiven);

    enum class Result { Form, End, Error };
    // The next form into `form`; its note and the changes typing made are noted.
    Result next(FormRecord& form);

    const std::string& error() const { return error_; }  // Error: why nothing can be made of the file (German)
    std::int32_t forms() const { return forms_; }        // forms read so far
    std::vector<NewNote>& notes() { return notes_; }
    // One German line for each column skipped and each value that did not
    // land as given.
    const MessageLines& messages() const { return messages_; }

private:
    CsvReader& csv_;
    sys::DateTime today_;
    bool delimiterGiven_;
    std::vector<FormColumn> columns_;
    std::optional<std::size_t> cityColumn_;  // the column of "PLZ,Ort"
    std::vector<ColumnUse> uses_;            // by CSV column; empty before the header
    std::vector<std::string> headers_;       // the header cell of each used CSV column
    std::size_t width_ = 0;                  // columns of the header
    CsvRecord record_;
    std::int32_t forms_ = 0;
    bool numberNoted_ = false;
    std::vector<NewNote> notes_;
    MessageLines messages_;
    std::string error_;

    bool readHeader();
    void typeIn(FormRecord& form);
};

}  // namespace cli
