// What the installer copies: its file table in copy order, the group each
// file belongs to, and the free space a target filesystem must have.
#pragma once

#include <cstdint>
#include <span>

struct InstallFile {
    const char* name;  // the name in the distribution directory (found in any letter case) and in the target
    bool sample;       // copied only when the sample files are asked for
};

// The program, its help file and its readme, then the sample files.
std::span<const InstallFile> InstallFiles();

// The sample form file and the notes file that goes with it: the program
// finds a form file's notes beside it under its base name, so the two are
// installed together or not at all.
inline constexpr const char* kSampleFormFile = "QUILB.DAT";
inline constexpr const char* kSampleNotesFile = "QUILB.NOT";

// The fixed least free space of the target: 295,000 bytes with the sample
// files, 290,000 without. (The installer also asks for the real total of the
// files when that is larger.)
std::int64_t RequiredFreeSpace(bool samples);
