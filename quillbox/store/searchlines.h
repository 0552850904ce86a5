// The texts the search shows of a form: its line in the result list, the
// number read back from such a line, and the text of "~I~nfo".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quillbox/store/formrecord.h"

// The longest result line; the number at its start is always whole.
inline constexpr std::size_t kResultLineLength = 67;

// A copy of `s` with every blank deleted.
std::string RemoveBlanks(std::string_view s);

// The form number right-aligned in 5 characters, ", ", Name, ", ", City,
// cut to 67 characters. Lines sort by string in ascending form number.
std::string SearchResultLine(std::int32_t number, const FormRecord& form);
// The same of a form's stored image (kFormRecordSize bytes), of which only
// Name and City, the first 131 bytes, are read.
std::string SearchResultLine(std::int32_t number, const unsigned char* image);
// The same line appended to `to`.
void AppendSearchResultLine(std::string& to, std::int32_t number, const unsigned char* image);

// The form number at the start of a result line: the characters before the
// first comma (the first five of every line the search builds) without
// blanks. Nothing for a line that does not start with a number.
std::optional<std::int32_t> ResultLineNumber(std::string_view line);

// Name, street and town (58 characters each), telephone and fax, system
// type, monitor and printer, one per line (character 13 between them), the
// whole cut to 255 characters.
std::string SearchInfoText(const FormRecord& form);
