// A list of form numbers as a user writes it on the command line: numbers
// and ranges separated by commas ("1,3,5-9"), or "alle" for every form.
// The forms come in the order written; blanks around the parts are allowed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct FormRange {
    std::int32_t first = 1;
    std::int32_t last = 1;  // first <= last
    bool operator==(const FormRange&) const = default;
};

struct FormList {
    bool all = true;                // "alle" (also when no list was given)
    std::vector<FormRange> ranges;  // when not all, in the order written
    bool operator==(const FormList&) const = default;
};

// The list, or a German sentence saying what is wrong in `error`.
std::optional<FormList> ParseFormList(std::string_view text, std::string& error);

// The ranges of `list` in a file of `count` forms ("alle": 1..count, none
// for an empty file). A number beyond the file gives nothing and a German
// sentence in `error` that names it and what the file holds; `fileName`
// is how the file is named there ("Die Formulardatei " + fileName).
std::optional<std::vector<FormRange>> ResolveFormList(const FormList& list, std::int32_t count,
                                                      const std::string& fileName, std::string& error);

}  // namespace cli
