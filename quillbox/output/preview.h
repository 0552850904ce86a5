// What the load/print dialog shows of a form: the state of its IRQ/address
// list and eleven lines of its main contents.
#pragma once

#include <string>

#include "quillbox/output/loadprintdata.h"
#include "quillbox/store/formrecord.h"

// "IRQ/Adr-Liste enthält Einträge" when one of the 14 lines holds anything
// but blanks, else "keine Einträge in IRQ/Adr-Liste" (code page 437).
std::string IrqStatusText(const IrqTable& table);

// Fills the IRQ status and the preview lines of `data` from `form` (each
// line zero-padded and cut to 64 characters); the number stays as it is.
// Only the characters within each field's maximum are used, whatever
// length bytes a stored record carries.
void BuildPreview(const FormRecord& form, LoadPrintData& data);
