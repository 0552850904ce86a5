// Setting up a new, not yet stored form in memory.
#pragma once

#include <string>

#include "platform/system/system.h"
#include "quillbox/store/formrecord.h"

// day.month.year without leading zeros, the year with all its digits
// ("5.3.1994", "24.12.1993"), at most 10 characters.
std::string FormDateText(const sys::DateTime& date);

// The blank form: CustomerPart and ComponentPart all zero bytes, each IRQ
// line 47 blanks, Date = `today`. Nothing else is preset.
void NewBlankForm(FormRecord& record, const sys::DateTime& today);
