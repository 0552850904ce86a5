/*
 * Formats a fault as one line of text, without a number when none is positive.
 */
#include "tools/sampledata/source_error.h"

namespace sampledata {

std::string describe(const std::string& fileName, const SourceError& error) {
    if (error.line <= 0) return fileName + ": " + error.message;
    return fileName + ":" + std::to_string(error.line) + ": " + error.message;
}

}  // namespace sampledata
