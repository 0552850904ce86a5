// File reading and writing for the build-time tools.
#pragma once

#include <string>

namespace toolfiles {

// The whole file as bytes; false when it cannot be read.
bool readFile(const std::string& path, std::string& text);

// Writes beside the target and renames, so a failed run never leaves a
// partial file that the build would take as up to date.
bool writeFile(const std::string& path, const std::string& bytes);

}  // namespace toolfiles
