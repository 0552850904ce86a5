// Reading every form of the open form file in order for the search. The
// forms come in blocks of many records per read call (one read a record
// costs far more on a large file, see bench/search_bench.cpp); each form is
// then copied into the caller's scan record, never into the working form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/system/system.h"
#include "quillbox/forms/formrecord.h"

struct FormState;

// Records asked for per read call.
inline constexpr std::size_t kScanRecordsPerRead = 64;

// Called with each form's number (from 1) while `scan` holds that form.
using FormVisitor = std::function<void(std::int32_t number, const FormRecord& scan)>;

// Puts forms 1 to FormRecordCount in turn into `scan` and calls `visit` for
// each. Returns 0 after the last form, or the code of the failed seek or
// read (the forms before it were visited); 103 without an open file. The
// position (FormPosition) is that of the last form read, as if each had
// been read alone.
sys::IoResult ScanFormFile(FormState& state, FormRecord& scan, const FormVisitor& visit,
                           std::size_t recordsPerRead = kScanRecordsPerRead);
