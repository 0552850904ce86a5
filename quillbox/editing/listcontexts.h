// Which default list belongs to an input line. The line's help context is
// the key: from 2009 on every input line has a list, named after the
// context, except three groups of lines that share one file.
#pragma once

#include <cstdint>
#include <string>

// The number of the list file of `context` (2009 or higher): 2015 for the
// three "Anderes" units (2015..2017), 2027 for the designations of the three
// extra rows (2027..2029), 2030 for every supplier (2030..2041), else the
// context itself.
std::uint16_t ListFileNumber(std::uint16_t context);

// Whether the list of `context` holds addresses (the five address lines
// share list 2009) rather than single texts.
bool IsAddressList(std::uint16_t context);
