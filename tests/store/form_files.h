// Forms named and numbered for the tests of the form file store, and form
// files made of them.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "quillbox/store/blankform.h"
#include "quillbox/store/formrecord.h"

namespace form_test {

// A blank form whose Name is `name`.
inline FormRecord FormNamed(const std::string& name) {
    FormRecord form;
    NewBlankForm(form, sys::DateTime{1994, 3, 5});
    form.CustomerPart.Name.set(name);
    return form;
}

// A form file holding these forms, record after record.
inline std::string FormFileBytes(const std::vector<FormRecord>& forms) {
    std::string bytes;
    for (const FormRecord& form : forms) bytes.append(reinterpret_cast<const char*>(&form), sizeof form);
    return bytes;
}

// Form `number` (from 1) of a form file's bytes.
inline FormRecord FormAt(const std::string& bytes, int number) {
    FormRecord form{};
    const std::size_t offset = static_cast<std::size_t>(number - 1) * kFormRecordSize;
    EXPECT_LE(offset + kFormRecordSize, bytes.size()) << "no form " << number;
    if (offset + kFormRecordSize <= bytes.size()) std::memcpy(&form, bytes.data() + offset, kFormRecordSize);
    return form;
}

inline std::string NameOf(const FormRecord& form) { return form.CustomerPart.Name.get(); }

}  // namespace form_test
