// How many forms a form file may hold. The form number is a 16-bit signed
// number, so forms are numbered 1..32767: a form beyond the last number
// cannot be reached by number (neither chosen, printed nor shown by it).
// Every part of the program that bounds a file's forms takes this one rule.
#pragma once

#include <cstdint>

inline constexpr std::int32_t kMostFormsInFile = 32767;
