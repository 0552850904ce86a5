#include "quillbox/cli/formexport.h"

#include <cstring>
#include <ostream>

#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/cli/formnotes.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formfile.h"
#include "quillbox/output/searchscan.h"

namespace cli {

int ExportForms(sys::System& system, const std::string& path, FormSink& sink, std::ostream& err) {
    FormState state;
    if (!OpenFormFileOrComplain(system, path, state, err)) return kExitUsage;
    // The notes are read before the scan starts: it may read the form file
    // ahead while it lives.
    const FormNotes notes = ReadFormNotes(system, path, FormRecordCount(state));
    int status = kExitOk;
    if (notes.unreadable) {
        Complain(err, "Die Notizdatei " + notes.path + " ist beschädigt; ausgegeben sind nur die lesbaren Notizen.");
        status = kExitUsage;
    }

    sink.begin();
    FormScan scan(state);
    // Writing a form takes far longer than reading it (measured: the CSV
    // export as fast on one thread, the JSON export a tenth faster).
    scan.readOnCallingThreadOnly();
    FormRecord record;
    const std::optional<std::string> noNote;
    const FormImageVisitor visit = [&](std::int32_t number, const unsigned char* image) {
        std::memcpy(&record, image, kFormRecordSize);
        // A form appended since the notes were read has none of them.
        const auto index = static_cast<std::size_t>(number - 1);
        sink.form(number, record, index < notes.texts.size() ? notes.texts[index] : noNote);
    };
    while (scan.step(visit)) {}
    sink.end();
    if (scan.result() != sys::ioOk) {
        Complain(err, "Formular " + std::to_string(scan.scanned() + 1) + " von " + path +
                          " kann nicht gelesen werden: " + IoReasonText(scan.result()) +
                          ". Die Ausgabe ist unvollständig.");
        status = kExitUsage;
    }
    return status;
}

}  // namespace cli
