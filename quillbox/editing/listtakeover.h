// Taking over a default-list entry into the form: which field of which part
// of the form window an entry of a context lands in.
#pragma once

#include <cstdint>
#include <string_view>

#include "quillbox/store/formrecord.h"

// Whether the lines of `context` are on the first part of the form window
// (CustomerPart: contexts below 2018) rather than the second.
bool IsCustomerPartContext(std::uint16_t context);

// Writes `entry` into the field of `part` that belongs to `context`, cut to
// the field's length: 2009 splits it into the five address fields, 2010 to
// 2017 fill SystemType, Monitor, Keyboard, Mouse, Printer, Other1..Other3.
// Other contexts leave `part` alone.
void TakeOverEntry(CustomerPart& part, std::uint16_t context, std::string_view entry);

// 2018 to 2029 fill the Designation, 2030 to 2041 the Supplier of the row
// (CaseRow .. Extra3Row) whose line has that context. Other contexts leave
// `part` alone.
void TakeOverEntry(ComponentPart& part, std::uint16_t context, std::string_view entry);
