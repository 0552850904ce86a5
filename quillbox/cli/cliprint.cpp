/*
 * Writes the chosen forms to out as one print job in UTF-8. RunPrint opens the form file, resolves
 * the list against its form count, and has a SteadyFormReader go through each range, calling a
 * visitor that lays out and writes one form at a time. A list that cannot be resolved ends the run
 * before any output.
 */
#include "quillbox/cli/cliprint.h"

#include <cstring>

#include "platform/text/cp437.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/cli/steadyreads.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/printlayout.h"
#include "quillbox/store/printout.h"

namespace cli {

int RunPrint(sys::System& system, const std::string& path, const FormList& forms, const PrintOptions& options,
             std::ostream& out, std::ostream& err) {
    FormStore state;
    if (!OpenFormFileOrComplain(system, path, state, err)) return kExitUsage;
    std::string error;
    const std::optional<std::vector<FormRange>> ranges =
        ResolveFormList(forms, FormRecordCount(state), ShownFormFileName(path), error);
    // No value means the list was refused and error says why; an empty one means there is no form
    // to print.
    if (!ranges || ranges->empty()) {
        Complain(err, ranges ? "Die Formulardatei " + ShownFormFileName(path) + " enthält kein Formular." : error);
        return kExitUsage;
    }
    const std::uint16_t flags = options.irqList ? poIrqList : 0;
    SteadyFormReader reader(state);
    FormRecord form{};
    // Kept outside the range loop because all ranges form one job: for 2-3 and 7, the file layout
    // puts a form feed before 3 and before 7, none before 2.
    bool first = true;
    const FormImageVisitor visit = [&](std::int32_t, const unsigned char* image) {
        std::memcpy(&form, image, kFormRecordSize);
        if (options.printerLayout) {
            out << term::cp437ToUtf8(PrinterJobBytes(PrintoutLines(form, flags, PrintForm::Printer), false),
                                     term::ControlBytes::Keep);
        } else {
            // The same lines and the same UTF-8 text as the dialog's printout file.
            if (!first) out << '\f';
            out << PrintoutFileText(PrintoutLines(form, flags, PrintForm::File));
        }
        first = false;
    };
    for (const FormRange& range : *ranges) {
        std::int32_t failedAt = 0;
        if (const sys::IoResult io = reader.read(range, visit, failedAt); io != sys::ioOk) {
            Complain(err,
                     "Formular " + std::to_string(failedAt) + " kann nicht gelesen werden: " + IoReasonText(io) + ".");
            return kExitUsage;
        }
    }
    return kExitOk;
}

}  // namespace cli
