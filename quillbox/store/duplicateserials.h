// The forms of the open form file that hold one of a form's serial numbers
// (serialnumbers.h says which fields and when two are the same), found
// with the search's scan: every form as the file holds it now, including
// those another program appended or changed since it was opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/system/system.h"
#include "quillbox/store/formfields.h"
#include "quillbox/store/formrecord.h"
#include "quillbox/store/searchrun.h"
#include "quillbox/store/searchscan.h"

struct FormStore;

// One serial number of the form being saved.
struct FormSerial {
    std::string key;         // SerialKey of the field: what is compared
    std::string text;        // as the user typed it, without the blanks at its ends
    const FormField* field;  // the first field of the form that holds it
};

// The serial numbers of `form` in record order, each once (a number that
// stands in two fields of the form counts at the first).
std::vector<FormSerial> SerialsOf(const FormRecord& form);

// A serial number that stands in another form too.
struct SerialDuplicate {
    std::int32_t form = 0;   // the other form's number
    std::string name;        // its Name, without the blanks at its ends
    std::size_t serial = 0;  // the serial number: an index into the serials looked for
};

struct DuplicateSerials {
    // The first ones found, at most as many as asked for: in form order,
    // within a form in the order of the serials looked for.
    std::vector<SerialDuplicate> first;
    std::int32_t count = 0;            // all found: each serial number once for each other form that holds it
    std::int32_t scanned = 0;          // the forms read
    sys::IoResult result = sys::ioOk;  // of the scan; the forms before a failure were compared
    bool interrupted = false;          // `interrupt` ended the scan before the last form
};

// Compares `serials` with those of every form of the open form file but
// form `ownNumber` (the form being saved; 0 for a new form, which has no
// record yet). Keeps the first `keep` duplicates in full. `interrupt` is
// asked between two steps of `recordsPerStep` forms, as the search asks.
// The form file's position (FormPosition) is left as it was.
DuplicateSerials FindDuplicateSerials(FormStore& state, std::span<const FormSerial> serials, std::int32_t ownNumber,
                                      std::size_t keep, const SearchInterrupt& interrupt,
                                      std::size_t recordsPerStep = kScanRecordsPerStep);
