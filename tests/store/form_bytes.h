// Forms and form files as bytes, for tests that build their own files.
#pragma once

#include <cstring>
#include <functional>
#include <string>

#include "quillbox/store/formrecord.h"

namespace form_bytes {

// A form as a new blank form leaves it, but without a date: the first two
// blocks zero-filled, every IRQ/address line 47 blanks.
inline FormRecord BlankFormRecord() {
    FormRecord form;
    std::memset(&form, 0, sizeof form);
    for (IrqLine& line : form.IrqTable) line.set(std::string(47, ' '));
    return form;
}

// The 2167 bytes of a record as the form file holds them.
inline std::string RecordBytes(const FormRecord& form) {
    return std::string(reinterpret_cast<const char*>(&form), sizeof form);
}

// Form n of a test's file: a blank form with the name "Kunde n". Tests add
// the fields their case reads.
inline FormRecord CustomerForm(int n) {
    FormRecord form = BlankFormRecord();
    form.CustomerPart.Name.set("Kunde " + std::to_string(n));
    return form;
}

// The bytes of a file of forms 1 to `count`, each made by `make`.
inline std::string FileOfForms(int count, const std::function<FormRecord(int)>& make) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) bytes += RecordBytes(make(n));
    return bytes;
}

}  // namespace form_bytes
