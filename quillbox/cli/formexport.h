// The walk every export takes through a form file: opened for reading
// only, then every chosen form, whole, with its note handed to a sink,
// then what was wrong reported on standard error. The sink writes the
// format.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "platform/system/system.h"
#include "quillbox/cli/formcolumns.h"
#include "quillbox/cli/formlist.h"
#include "quillbox/store/formrecord.h"

namespace cli {

class FormSink {
public:
    virtual ~FormSink() = default;
    virtual void begin() = 0;  // once the file is open
    // Form `number` (from 1) as stored, and its note (code page 437) when it has one.
    virtual void form(std::int32_t number, const FormRecord& record, const std::optional<std::string>& note) = 0;
    virtual void end() = 0;  // after the last form, also after a failure part way
};

// Appends the value of `column` for form `number` as the table exports
// write it (UTF-8): the number, the note (nothing without one), or the
// stored text of a field or IRQ line (clitext.h).
void AppendColumnValue(std::string& out, const FormColumn& column, std::int32_t number, const FormRecord& record,
                       const std::optional<std::string>& note);

// Exports the forms `forms` of the form file at `path` ("-": standard
// input) into `sink`, each read whole while another instance may save
// (steadyreads.h). Exit status: 0; 2 when the file cannot be read or a
// chosen form is not in it (nothing is written then), when reading fails
// part way, or when its notes file does not read whole (the forms are
// written all the same, with the notes that could be read). An incomplete
// form at the end is left out and reported.
int ExportForms(sys::System& system, const std::string& path, const FormList& forms, FormSink& sink, std::ostream& err);

}  // namespace cli
