// Whether a stored form holds a search text. The search looks at the raw
// 2167-byte image of a form, so a text is found in any field, the
// component table, date, clerk and IRQ/address list included, and also in
// length bytes and in the bytes behind a field's characters.
#pragma once

#include <string>
#include <string_view>

#include "quillbox/forms/formrecord.h"

// The text as the search compares it: only a-z turned into A-Z (umlauts
// stay as they are, so a small umlaut finds only small umlauts).
std::string SearchKey(std::string_view typed);

// Whether `key` (already a SearchKey) stands in the image of `form` at some
// offset k with 1 <= k and k + key.size() <= 2167, each byte of the image
// folded the same way. Offset 0, the length byte of Name, never starts a
// match. An empty key matches nothing.
bool FormContainsKey(const FormRecord& form, std::string_view key);
