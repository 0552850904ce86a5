// The texts of the error reporters (errors.h), as pure functions so they can
// be checked without a screen. Texts are code page 437; "\r" breaks a line
// and "\x03" centres the line that follows it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/system.h"

// The message for a device-level error: the critical-error code (0..12 from
// the device, 13..15 of the framework's own) and the drive, which here is the
// mount point (UTF-8) of the filesystem concerned, shown whole.
std::string SystemErrorText(int errorCode, const std::string& drive);

// The message for a failed file operation with its I/O result code,
// ending in "Fehler: " and the code.
std::string IoErrorText(sys::IoResult code);

// The text of the retry dialog after a failed write of the working form.
std::string RetrySaveText(sys::IoResult code);

// After a failed save whose undoing failed too: form `number` of the form
// file `fileName` may be torn.
std::string DamagedFormText(std::int32_t number, const std::string& fileName);

// The question of the open that finds such a form.
std::string RepairFormQuestion(std::int32_t number, const std::string& fileName);
