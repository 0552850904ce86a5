// Form files for the benchmarks, written and opened through the real
// system as the program writes and opens them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/system/posix_system.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/store/formrecord.h"

// Makes form `number` (from 1) of a benchmark's file.
using MakeForm = std::function<FormRecord(std::int32_t number)>;

// Writes forms 1..forms, each as `form` makes it, as the new file `path`,
// in pieces of 1 MiB as a copy of a form file would be written; false
// when it cannot be written whole.
bool WriteFormFile(sys::System& system, const std::string& path, std::int32_t forms, const MakeForm& form);

// Opens the existing `path` as the program opens a form file, on `system`
// (the search's scan asks it for the processors).
bool OpenFormFile(sys::System& system, FormState& state, const std::string& path);

// A form file written once in a new directory under /tmp (named after
// `tag`), removed with its directory when this ends; aborts when it cannot
// be written.
class TempFormFile {
public:
    TempFormFile(const std::string& tag, std::int32_t forms, const MakeForm& form);
    ~TempFormFile();
    TempFormFile(const TempFormFile&) = delete;
    TempFormFile& operator=(const TempFormFile&) = delete;

    sys::PosixSystem& system() { return system_; }
    const std::string& path() const { return path_; }

private:
    sys::PosixSystem system_;
    std::string dir_, path_;
};
