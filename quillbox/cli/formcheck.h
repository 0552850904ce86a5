// Whether a form file and its notes are whole: a form file holds whole
// forms, no more than a form number reaches, each field's length byte
// within its room; the notes file reads whole and holds notes only of
// forms the form file has. Only reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/system/system.h"
#include "quillbox/store/formlimits.h"

struct FormStore;

namespace cli {

// A length byte larger than its field: the program reads such a field as
// its whole room.
struct LengthFault {
    std::int32_t form = 0;     // from 1
    std::string field;         // the field's name in the field table, or "IrqTable[i]" (i from 1)
    std::uint16_t offset = 0;  // record offset of the length byte
    std::uint8_t stored = 0;
    std::uint8_t room = 0;
};

struct FormFileFindings {
    std::int64_t size = 0;   // bytes
    std::int32_t forms = 0;  // whole forms
    std::int64_t tail = 0;   // bytes of an incomplete form after the last whole one
    std::vector<LengthFault> lengths;
    sys::IoResult read = sys::ioOk;  // a failure of reading: the forms before it were checked

    // Forms beyond kMostFormsInFile have no number of their own.
    bool tooMany() const { return forms > kMostFormsInFile; }
    bool damaged() const { return tail != 0 || !lengths.empty() || tooMany(); }
};

// The length faults of one stored form (kFormRecordSize bytes), in record order.
void FindLengthFaults(std::int32_t number, const unsigned char* image, std::vector<LengthFault>& faults);

// Sets every length byte of a stored form that is larger than its field to
// the field's room, as the program reads it; the characters stay.
void ClampLengths(unsigned char* image);

// Reads every form of the open form file of `state` with the search's scan.
FormFileFindings CheckFormFile(FormStore& state);

struct NotesFindings {
    std::string path;  // the notes file of the form file
    bool present = false;
    sys::IoResult read = sys::ioOk;        // not 0: the file could not be read at all (not checked)
    bool damaged = false;                  // it does not read whole: no consistent file, or a note that does not read
    std::int32_t notes = 0;                // notes read
    std::vector<std::int32_t> orphans;     // form numbers of notes whose form the form file lacks, ascending
    std::vector<std::string> rescuedKeys;  // notes kept without their form after an earlier damage
    // damaged: what the program carries over when it next saves a note there
    std::size_t salvageable = 0, salvageableWithoutForm = 0;

    bool faulty() const { return damaged || !orphans.empty(); }
};

// Checks the notes file at `path` against a form file of `forms` forms.
NotesFindings CheckNotesFile(sys::System& system, const std::string& path, std::int32_t forms);

}  // namespace cli
