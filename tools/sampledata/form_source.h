// The sample form source: UTF-8 text, one "[form]" section per form, in the
// order of the form file. Inside a section:
//
//   Name = Elektro Hübner GmbH          a field of CustomerPart, or Date, Clerk
//   CaseRow = Designation | SerialNo | Supplier | TestMark
//   MemoryRow = Designation | Supplier | TestMark
//   Irq = description | irq | dma | io | base
//
// Values are trimmed; an empty value leaves the field empty. Each field and
// row is given at most once per form; up to 14 Irq lines fill the list from
// its first line, the rest stay unused (47 blanks). Lines beginning with '#'
// are comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "quillbox/store/formrecord.h"
#include "tools/sampledata/source_error.h"

namespace sampledata {

// The forms of the source, each as the program would have stored it: text
// fields zero-filled behind their characters, IRQ lines assigned over the
// 47 blanks of a new form. A value that does not fit its field, a character
// without a CP437 code, or a line that is not of the form above is refused
// with its line number.
Parsed<std::vector<FormRecord>> parseFormSource(std::string_view text);

// The form file: the records end to end, 2167 bytes each.
std::string formFileBytes(const std::vector<FormRecord>& forms);

}  // namespace sampledata
