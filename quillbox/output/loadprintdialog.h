// TLoadPrintDialog: "Formular laden/drucken". The user picks a form of the
// open form file by number while a read-only preview shows its main
// contents; "~L~aden" (cmOK) loads it, "~D~rucken" prints it, "~A~bbruch"
// leaves everything as it was. The forms are read into the dialog's own
// PreviewRecord, never into the working form.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/system.h"
#include "platform/ui/views/dialog.h"
#include "quillbox/common/commands.h"
#include "quillbox/output/loadprintdata.h"
#include "quillbox/store/formrecord.h"

struct FormState;
class TNumberInput;

class TLoadPrintDialog : public TDialog {
public:
    // `fileName` and `formCount` go into the text on the bottom frame; the
    // number input runs from 1 to `formCount` (at most 32767).
    TLoadPrintDialog(FormState& state, const std::string& fileName, std::int32_t formCount);

    // cmNumberChanged reads the chosen form and shows its preview;
    // cmPrintForm prints it; the dialog stays open for both.
    void handleEvent(TEvent& event) override;

    // Reads form `formNumber` into PreviewRecord; the I/O result.
    sys::IoResult readPreview(std::int32_t formNumber);
    // Puts the IRQ status and the preview lines of PreviewRecord into Data.
    void buildPreview();

    TNumberInput* Number;        // owned as a subview
    FormRecord PreviewRecord{};  // the form whose preview is shown
    LoadPrintData Data{};        // the transfer record

private:
    void numberChanged();
    void printPreview();

    FormState& state_;
};

// " aktuelle Datei: [name]    Anzahl Formulare: [count] " for the form file
// name (UTF-8): the text on the dialog's bottom frame, at most 64 characters
// so the frame's corner stays; a longer name is cut visibly in its middle.
std::string LoadPrintFrameText(const std::string& fileName, std::int32_t formCount);
