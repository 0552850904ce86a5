// What the installer copies: its file table in copy order, the group each
// file belongs to, and the free space a target filesystem must have.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/system/system.h"

struct InstallFile {
    const char* name;  // the name in the distribution directory (found in any letter case) and in the target
    bool sample;       // copied only when the sample files are asked for
};

// The program, its help file, its readme and its manual page, then the
// sample files.
std::span<const InstallFile> InstallFiles();

// The sample form file and the notes file that goes with it: the program
// finds a form file's notes beside it under its base name, so the two are
// installed together or not at all.
inline constexpr const char* kSampleFormFile = "QUILB.DAT";
inline constexpr const char* kSampleNotesFile = "QUILB.NOT";

// Where a file of the table is copied from, found in any letter case; none
// when it is missing. The program and its texts lie in the installer's own
// directory. The samples come from the folder kSamplesFolder beside the
// installer when there is one, and then only from there: the build's
// distribution directory is also where the program runs and keeps the
// user's forms, notes and lists, so the pristine samples are kept apart. A
// flat distribution (all files beside the installer) gives them from there.
inline constexpr const char* kSamplesFolder = "samples";
std::optional<std::string> InstallSourcePath(sys::System& system, const std::string& sourceDir,
                                             const InstallFile& file);

// The fixed least free space of the target: 295,000 bytes with the sample
// files, 290,000 without. (The installer also asks for the real total of the
// files when that is larger.)
std::int64_t RequiredFreeSpace(bool samples);
