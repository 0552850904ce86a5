// The forms of a CSV file to import, read to the file's end. Its faults
// are told as if the file had been read first: one that does not read or
// changes its character set before the CSV's own faults.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/system.h"
#include "quillbox/cli/messagelines.h"
#include "quillbox/store/formrecord.h"
#include "quillbox/store/notestore.h"

namespace cli {

struct CsvFormsRead {
    bool ok = false;             // read whole without a fault
    std::int32_t forms = 0;      // forms read; numbered 1.. in the order of the rows
    std::vector<NewNote> notes;  // by those numbers
    MessageLines messages;       // the columns skipped and the values typing changed
};

// Reads the forms of `csvPath` with the separator `delimiter` (0: found
// from the header), handing each to `take` as it is read. Said on `err`
// at once: that the file is read as Windows-1252, and a fault, whose line
// ends with `nothingDone` ("Es wurde nichts angelegt.").
CsvFormsRead ReadCsvForms(sys::System& system, const std::string& csvPath, char delimiter,
                          const std::function<void(const FormRecord&)>& take, std::string_view nothingDone,
                          std::ostream& err);

}  // namespace cli
