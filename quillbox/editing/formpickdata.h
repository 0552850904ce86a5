// The data record of the copy and delete dialogs: the number input's text,
// then four preview lines with the first 25 characters of the chosen
// form's Name, City, Street and SystemType.
#pragma once

#include <array>
#include <type_traits>

#include "quillbox/store/formrecord.h"
#include "quillbox/store/pstring.h"

inline constexpr std::size_t kFormPickLines = 4;
inline constexpr std::size_t kFormPickLineLength = 25;

struct FormPickData {
    PString<5> Number;  // the form number as typed or proposed
    std::array<PString<kFormPickLineLength>, kFormPickLines> Lines;
};

static_assert(std::is_trivially_copyable_v<FormPickData> && alignof(FormPickData) == 1);
static_assert(sizeof(FormPickData) == 6 + 4 * 26);

// The four preview lines of `form`.
inline void FillFormPickLines(const FormRecord& form, FormPickData& data) {
    const CustomerPart& c = form.CustomerPart;
    const std::string_view fields[kFormPickLines] = {c.Name.view(), c.City.view(), c.Street.view(),
                                                     c.SystemType.view()};
    for (std::size_t i = 0; i < kFormPickLines; ++i)
        data.Lines[i].setZeroPadded(fields[i].substr(0, kFormPickLineLength));
}
