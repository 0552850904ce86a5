/*
 * Opens a form file, resolves the requested list against the number of forms in it, loads the
 * notes and passes each chosen form to a sink. Whatever refuses the run outright is checked before
 * the sink's begin(), so such a run leaves the sink untouched. Faults found later are reported and
 * change only the exit status, and end() still runs.
 */
#include "quillbox/cli/formexport.h"

#include <cstring>
#include <ostream>

#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/clitext.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/cli/formnotes.h"
#include "quillbox/cli/steadyreads.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formstore.h"

namespace cli {

void AppendColumnValue(std::string& out, const FormColumn& column, std::int32_t number, const FormRecord& record,
                       const std::optional<std::string>& note) {
    switch (column.kind) {
        case ColumnKind::FormNumber: out += std::to_string(number); break;
        case ColumnKind::Note:
            if (note) out += ExportNoteText(*note);
            break;
        // Field and IrqLine both land here, the two kinds for which StoredText yields text.
        default: AppendExportFieldText(out, StoredText(record, column)); break;
    }
}

int ExportForms(sys::System& system, const std::string& path, const FormList& forms, FormSink& sink,
                std::ostream& err) {
    FormStore state;
    if (!OpenFormFileOrComplain(system, path, state, err)) return kExitUsage;
    const std::int32_t count = FormRecordCount(state);
    std::string error;
    const std::optional<std::vector<FormRange>> ranges = ResolveFormList(forms, count, ShownFormFileName(path), error);
    if (!ranges) {
        Complain(err, error);
        return kExitUsage;
    }
    // Standard input has no name, so no notes go with it.
    const FormNotes notes =
        path == kStandardInputName ? FormNotes{} : ReadFormNotes(system, path, count, state.FormFile.get());
    int status = kExitOk;
    if (notes.unreadable) {
        Complain(err, "Die Notizdatei " + notes.path + " ist beschädigt; ausgegeben sind nur die lesbaren Notizen.");
        status = kExitUsage;
    }

    sink.begin();
    SteadyFormReader reader(state);
    FormRecord record;
    const std::optional<std::string> noNote;
    const FormImageVisitor visit = [&](std::int32_t number, const unsigned char* image) {
        // One record is reused for the whole walk, so a sink must copy what it wants to keep
        // beyond its form() call.
        std::memcpy(&record, image, kFormRecordSize);
        const auto index = static_cast<std::size_t>(number - 1);
        // Form 5 takes texts[4]. For standard input `texts` is empty, and the bounds check then
        // gives noNote.
        sink.form(number, record, index < notes.texts.size() ? notes.texts[index] : noNote);
    };
    for (const FormRange& range : *ranges) {
        std::int32_t failedAt = 0;
        if (const sys::IoResult io = reader.read(range, visit, failedAt); io != sys::ioOk) {
            Complain(err, "Formular " + std::to_string(failedAt) + " von " + ShownFormFileName(path) +
                              " kann nicht gelesen werden: " + IoReasonText(io) + ". Die Ausgabe ist unvollständig.");
            status = kExitUsage;
            // Later ranges are skipped too, since the output is already incomplete; leaving the
            // loop rather than returning lets the sink finish.
            break;
        }
    }
    sink.end();
    return status;
}

}  // namespace cli
