// How the sample-data builder reports a fault in a source file: the line it
// is on (1-based; 0 when it concerns the whole file) and what is wrong.
#pragma once

#include <optional>
#include <string>

namespace sampledata {

struct SourceError {
    int line = 0;
    std::string message;
};

// A parse result: `value` is meaningful only when `error` is empty.
template <class T>
struct Parsed {
    T value{};
    std::optional<SourceError> error;
};

// "<file>:<line>: <message>", the form compilers use, so editors can jump to it.
std::string describe(const std::string& fileName, const SourceError& error);

}  // namespace sampledata
