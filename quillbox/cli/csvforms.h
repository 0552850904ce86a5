// The forms a CSV file describes (the columns of formcolumns.h, in any
// order): every value typed into its field as the form window would take
// it, and every change that made to a value reported.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/system.h"
#include "quillbox/editing/notestore.h"
#include "quillbox/forms/formrecord.h"

namespace cli {

// The most forms a form file holds: form numbers are 16-bit.
inline constexpr std::size_t kMostForms = 32767;

struct CsvForms {
    bool ok = false;
    std::string error;  // !ok: why nothing can be made of the file (German)
    std::vector<FormRecord> forms;
    std::vector<NewNote> notes;
    std::vector<std::string> changes;  // one German line per value that did not land as given
};

// Reads the CSV text (UTF-8, a byte order mark at its start allowed). The
// header must name every column but "Formular", which is optional and not
// read (the forms are numbered in the order of the rows); a blank line is
// no form. `today` fills what a new form has before anything is typed.
CsvForms FormsFromCsv(std::string_view text, const sys::DateTime& today);

}  // namespace cli
