// The header of a CSV file to import, matched to the columns of a form:
// every header --export=csv writes, and the names a user's own list has
// ("Firma", "Strasse", "PLZ" and "Ort" as two columns, "Telefon", ...).
// Matching is blind to case, blanks, points and the spelling of umlauts
// ("Straße" = "STRASSE" = "Stra sse"). A CSV column no form column takes
// is skipped; where two CSV columns fill one field the better name wins
// (the export's header, then the aliases in their order below).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quillbox/cli/formcolumns.h"

namespace cli {

// What one CSV column fills.
struct ColumnUse {
    enum class Kind : std::uint8_t { Skip, Column, PostCode, Town };
    Kind kind = Kind::Skip;
    std::size_t column = 0;  // Column: the index into FormColumns()
};

struct HeaderMatch {
    std::vector<ColumnUse> uses;       // by CSV column
    std::size_t filled = 0;            // CSV columns that fill a field, a note or the number
    std::vector<std::string> notices;  // the columns skipped, one German line each kind
};

// Matches the header cells `header` to `columns` (FormColumns()). The
// "PLZ,Ort" field is filled from "PLZ" and "Ort" when no column of its own
// fills it.
HeaderMatch MatchHeader(const std::vector<std::string>& header, const std::vector<FormColumn>& columns);

// A header name as it is compared: lower case, umlauts and ß spelt out
// (ae, oe, ue, ss), without blanks and points.
std::string HeaderKey(std::string_view utf8);

// The lines (at most ten, German) that refuse a header matching nothing:
// the separator read with, whether it was found or given, the first cells
// read and the headers expected.
std::string NothingMatchedMessage(const std::vector<std::string>& header, std::size_t cells, char delimiter,
                                  bool delimiterGiven);

// A piece of outside text for a message: at most `most` characters, cut
// with "…", in quotes.
std::string QuotedPiece(std::string_view utf8, std::size_t most = 40);

}  // namespace cli
