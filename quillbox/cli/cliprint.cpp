#include "quillbox/cli/cliprint.h"

#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formfile.h"
#include "quillbox/output/printchannel.h"
#include "quillbox/output/printlayout.h"

namespace cli {

int RunPrint(sys::System& system, const std::string& path, std::int64_t number, bool irqList, std::ostream& out,
             std::ostream& err) {
    FormState state;
    if (!OpenFormFileOrComplain(system, path, state, err)) return kExitUsage;
    const std::int32_t count = FormRecordCount(state);
    if (number < 1 || number > count) {
        Complain(err, count == 0 ? "Die Formulardatei " + path + " enthält kein Formular."
                                 : "Ein Formular " + std::to_string(number) + " gibt es nicht: " + path +
                                       " enthält die Formulare 1 bis " + std::to_string(count) + ".");
        return kExitUsage;
    }
    FormRecord form{};
    if (const sys::IoResult io = ReadFormRecord(state, static_cast<std::int32_t>(number), form); io != sys::ioOk) {
        Complain(err, "Formular " + std::to_string(number) + " kann nicht gelesen werden: " + IoReasonText(io) + ".");
        return kExitUsage;
    }
    // The same lines and the same UTF-8 text as the dialog's printout file.
    out << PrintoutFileText(PrintoutLines(form, irqList ? poIrqList : 0, PrintForm::File));
    return kExitOk;
}

}  // namespace cli
