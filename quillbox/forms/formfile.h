// The open form file as a file of records: form n (counted from 1) is the
// 2167 bytes at offset (n - 1) * 2167; there is no header. Every access is
// one whole record at its offset, so nothing here reads the whole file.
//
// The record position (FormState::FormPosition) follows the file's own
// position: reading or writing form n leaves it at n. A failed access
// leaves it, and the record in memory, as they were.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/system.h"
#include "quillbox/forms/formrecord.h"

struct FormState;

// The number of records in the open form file: its size divided by 2167
// (0 without an open file, or when its size cannot be read).
std::int32_t FormRecordCount(FormState& state);

// Reads form `number` into `record`. Fails with 103 without an open file,
// with 100 when the file holds no complete record there, or with the code
// of the seek or read; `record` is then unchanged. Success: the position
// is `number`.
sys::IoResult ReadFormRecord(FormState& state, std::int32_t number, FormRecord& record);

// Writes `record` as form `number` (FormRecordCount + 1 appends it). Fails
// with 103 without an open file or with the code of the seek or write.
// Success: the position is `number`.
sys::IoResult WriteFormRecord(FormState& state, std::int32_t number, const FormRecord& record);

// Makes `file`, open for reading and writing on `path`, the form file at
// position 0, and sets FormFileOpen, FormFileName (name and extension) and
// FormFileDir (with a trailing '/'). A form file open before must have been
// closed.
void AdoptFormFile(FormState& state, const std::string& path, std::unique_ptr<sys::File> file);

// Opens the existing file `path` for reading and writing and adopts it as
// the form file. On failure nothing is open and the code is returned.
sys::IoResult OpenFormFileAt(FormState& state, const std::string& path);

// Closes the open form file (an error of closing is ignored; nothing can
// be done about it); FormFileOpen becomes false. Nothing without one.
void CloseFormFile(FormState& state);
