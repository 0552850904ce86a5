// A default-list source: UTF-8 text, one entry per line (lines beginning with
// '#' are comments). The address list (file number 2009) holds entries of
// the form name,town,street,phone,fax; every other list holds plain texts.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/data/stringcollection.h"
#include "tools/sampledata/source_error.h"

namespace sampledata {

// Whether `fileNumber` names one of the program's list files (2009 to 2015,
// 2018 to 2027, 2030).
bool isListFileNumber(int fileNumber);

// The entries of the source in a collection as the program builds a new list
// (limit 10, delta 2, no duplicates), so its limit grows as the program's
// would. Refused with the line number: a character without a CP437 code, a
// text longer than 67 characters, an address that is not five parts within
// their limits (60, 63, 64, 28, 29) or has blanks around a part, an address
// of nothing but commas, and an entry given twice.
Parsed<TStringCollection> parseListSource(std::string_view text, int fileNumber);

// The list file: the collection as its stream object (type number 51 first).
std::string listFileBytes(const TStringCollection& entries);

}  // namespace sampledata
