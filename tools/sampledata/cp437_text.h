// Turning a UTF-8 source value into the code-page-437 text the files store.
#pragma once

#include <string>
#include <string_view>

namespace sampledata {

struct Cp437Text {
    std::string bytes;  // the CP437 characters; meaningful only when error is empty
    std::string error;  // why the value cannot be stored, e.g. a character without a CP437 code
};

// Every character of `utf8` must have a CP437 code; control characters (below
// U+0020 and U+007F) are refused too, since no field holds them.
Cp437Text toCp437(std::string_view utf8);

}  // namespace sampledata
