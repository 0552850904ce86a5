// TPrintDialog: "Formulardruck". Prints one form, as the load/print dialog
// read it, to a printer port or to a text file; the dialog stays open after
// each job so the same form can be printed again, until "~A~bbruch".
#pragma once

#include <cstdint>

#include <string>

#include "platform/system/system.h"
#include "platform/ui/views/dialog.h"
#include "quillbox/common/commands.h"
#include "quillbox/output/printsettings.h"
#include "quillbox/store/formrecord.h"

struct FormState;

// How long a print command may take to end once it has the printout (a
// spooler needs a fraction of a second; a command that does not read its
// input or never ends is stopped then, and the job has failed).
inline constexpr std::int64_t kPrintCommandPatienceMs = 60000;

class TPrintDialog : public TDialog {
public:
    // `form` is form `number` of the open form file; the dialog keeps a copy.
    TPrintDialog(FormState& state, const FormRecord& form, std::int32_t number);

    // cmStartPrint reads the settings and runs the file or printer job.
    void handleEvent(TEvent& event) override;

    PrintSettings Settings;  // the values last read from the dialog
    std::int64_t CommandPatienceMs = kPrintCommandPatienceMs;

private:
    void printToFile();
    void printToPrinter();

    FormState& state_;
    FormRecord form_;
};

// Runs the print dialog for `form` (form `number`) on the desktop and
// disposes of it.
void RunPrintDialog(FormState& state, const FormRecord& form, std::int32_t number);

// Writes the printout `text` as the whole new contents of the file `path`
// (sys::FileReplacement: an older file of that name stays until the new
// one is complete). `created`: the new file could be made at all.
sys::IoResult WritePrintoutFile(sys::System& system, const std::string& path, const std::string& text, bool& created);
