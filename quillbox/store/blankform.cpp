/*
 * Builds a new form in memory; the date is set last, since zeroing ComponentPart would wipe it.
 */
#include "quillbox/store/blankform.h"

#include <cstring>

std::string FormDateText(const sys::DateTime& date) {
    std::string text = std::to_string(date.day) + "." + std::to_string(date.month) + "." + std::to_string(date.year);
    // "24.12.1993" fills the 10 characters exactly; with a five-digit year the last digit would be
    // cut here.
    if (text.size() > decltype(ComponentPart::Date)::kMaxLength) text.resize(decltype(ComponentPart::Date)::kMaxLength);
    return text;
}

void NewBlankForm(FormRecord& record, const sys::DateTime& today) {
    std::memset(&record.CustomerPart, 0, sizeof record.CustomerPart);
    std::memset(&record.ComponentPart, 0, sizeof record.ComponentPart);
    for (IrqLine& line : record.IrqTable) line.set(std::string(IrqLine::kMaxLength, ' '));
    record.ComponentPart.Date.set(FormDateText(today));
}
