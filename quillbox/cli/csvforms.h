// The forms a CSV file describes (the columns of formcolumns.h, in any
// order), one at a time as its records are read: every value typed into
// its field as the form window would take it, and every change that made
// to a value reported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/system.h"
#include "quillbox/cli/csvreader.h"
#include "quillbox/cli/formcolumns.h"
#include "quillbox/editing/notestore.h"
#include "quillbox/forms/formrecord.h"

namespace cli {

// The most forms a form file holds: form numbers are 16-bit.
inline constexpr std::size_t kMostForms = 32767;

// Reads the forms of the CSV text `csv` (UTF-8, without a byte order
// mark). The header must name every column but "Formular", which is
// optional and not read (the forms are numbered in the order of the rows);
// a blank line is no form. `today` fills what a new form has before
// anything is typed.
class CsvFormReader {
public:
    CsvFormReader(CsvReader& csv, const sys::DateTime& today);

    enum class Result { Form, End, Error };
    // The next form into `form`; its note and the changes typing made are noted.
    Result next(FormRecord& form);

    const std::string& error() const { return error_; }  // Error: why nothing can be made of the file (German)
    std::int32_t forms() const { return forms_; }        // forms read so far
    std::vector<NewNote>& notes() { return notes_; }
    const std::vector<std::string>& changes() const {
        return changes_;
    }  // one German line per value that did not land as given

private:
    CsvReader& csv_;
    sys::DateTime today_;
    std::vector<FormColumn> columns_;
    std::vector<std::optional<std::size_t>> at_;  // the CSV column of each form column; empty before the header
    std::size_t width_ = 0;                       // columns of the header
    std::vector<std::string> cells_;
    std::int32_t forms_ = 0;
    bool numberNoted_ = false;
    std::vector<NewNote> notes_;
    std::vector<std::string> changes_;
    std::string error_;

    bool readHeader();
    void typeIn(FormRecord& form, std::size_t line);
};

}  // namespace cli
