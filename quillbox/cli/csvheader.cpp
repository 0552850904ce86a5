/*
 * Gives each CSV column its use and words the notices on columns left out. MatchHeader() looks
 * each cell up by its HeaderKey() in a table built from the form's columns, and rank settles which
 * cell keeps a contested field. Only when all cells are placed does a whole "PLZ,Ort" column
 * displace its two halves. NothingMatchedMessage() words the refusal of a header with the same key
 * and quoting functions. Nothing is kept between calls.
 */
#include "quillbox/cli/csvheader.h"

#include <map>
#include <optional>

#include "platform/text/utf8.h"
#include "quillbox/cli/csvreader.h"

namespace cli {
namespace {

// The names of a user's list for a column headed so by the export, the
// better first. "PLZ" and "Ort" stand for the two halves of "PLZ,Ort".
struct Alias {
    // Must equal a form column's header to the letter, as ColumnHeaded() does not go through
    // HeaderKey(); an alias whose column is not found is left out.
    std::string_view exportHeader;
    std::string_view name;
};
constexpr Alias kAliases[] = {
    {"Name/Firma", "Firma"}, {"Name/Firma", "Name"},           {"Tel", "Telefon"},
    {"Fax", "Telefax"},      {"Sachbearbeiter", "Bearbeiter"}, {"Notiz", "Bemerkung"},
};
constexpr std::string_view kPostCode = "PLZ", kTown = "Ort";

// Messages list this many names of columns, then say how many more.
constexpr std::size_t kNamesListed = 10;

// What a header key leads to; of two cells with the same use, the lower rank keeps the field.
struct Target {
    ColumnUse use;
    std::size_t rank = 0;  // 0 the export's header, then the aliases in their order
};

// Rank plays no part, so "Firma" and "Name" clash over their one field. The kind must match too:
// PostCode and Town both carry column 0, as the form's first column does.
bool SameTarget(const ColumnUse& a, const ColumnUse& b) { return a.kind == b.kind && a.column == b.column; }

std::optional<std::size_t> ColumnHeaded(const std::vector<FormColumn>& columns, std::string_view header) {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].header == header) return i;
    return std::nullopt;
}

// The form's own headers go in first; try_emplace() leaves an existing key alone, so no alias
// displaces one of them.
std::map<std::string, Target, std::less<>> TargetsByKey(const std::vector<FormColumn>& columns) {
    std::map<std::string, Target, std::less<>> targets;
    for (std::size_t i = 0; i < columns.size(); ++i)
        targets[HeaderKey(columns[i].header)] = {{ColumnUse::Kind::Column, i}, 0};
    // Raised before use, so aliases rank behind the headers' 0: if the form has "Name/Firma",
    // "Firma" gets 1 and "Name" 2.
    std::size_t rank = 0;
    for (const Alias& alias : kAliases)
        if (const std::optional<std::size_t> column = ColumnHeaded(columns, alias.exportHeader))
            targets.try_emplace(HeaderKey(alias.name), Target{{ColumnUse::Kind::Column, *column}, ++rank});
    // A key keeps its comma, so "plz" and "ort" do not collide with "plz,ort".
    targets.try_emplace(HeaderKey(kPostCode), Target{{ColumnUse::Kind::PostCode, 0}, 0});
    targets.try_emplace(HeaderKey(kTown), Target{{ColumnUse::Kind::Town, 0}, 0});
    return targets;
}

std::string ListedPieces(const std::vector<std::string>& names, std::size_t listed = kNamesListed) {
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < listed; ++i) text += (i == 0 ? "" : ", ") + QuotedPiece(names[i]);
    if (names.size() > listed) text += " und " + std::to_string(names.size() - listed) + " weitere";
    return text;
}

}  // namespace

// Folds one character at a time: "Tel." gives "tel", "STRASSE" and "Straße" both give "strasse". A
// cell of blanks and points alone gives an empty key, which the callers take as a column without a
// heading.
std::string HeaderKey(std::string_view utf8) {
    std::string key;
    while (!utf8.empty()) {
        const term::Utf8Decoded d = term::decodeUtf8(utf8);
        // A byte that does not decode is passed over as one character, so malformed text does not
        // stop the loop.
        const std::size_t length = d.status == term::Utf8Decoded::Status::Ok ? d.length : 1;
        const std::string_view character = utf8.substr(0, length);
        utf8.remove_prefix(length);
        switch (d.codePoint) {
            case ' ':
            case '\t':
            case '.':
            case 0xA0: break;  // no-break space
            case U'ä':
            case U'Ä': key += "ae"; break;
            case U'ö':
            case U'Ö': key += "oe"; break;
            case U'ü':
            case U'Ü': key += "ue"; break;
            case U'ß':
            case U'ẞ': key += "ss"; break;
            default:
                // Only ASCII letters are lowered: "É" and "é" stay different.
                if (d.codePoint >= 'A' && d.codePoint <= 'Z')
                    key += static_cast<char>(d.codePoint - 'A' + 'a');
                else
                    key += character;
        }
    }
    return key;
}

std::string QuotedPiece(std::string_view utf8, std::size_t most) {
    std::string piece;
    std::size_t characters = 0;
    while (!utf8.empty()) {
        // Tested while text is left, so exactly `most` characters stay uncut and one more brings
        // the "…". Characters are counted, not bytes, so a UTF-8 sequence is not split.
        if (characters == most) {
            piece += "…";
            break;
        }
        const term::Utf8Decoded d = term::decodeUtf8(utf8);
        const std::size_t length = d.status == term::Utf8Decoded::Status::Ok ? d.length : 1;
        // A message stays one line: a line break or tab of a value is a blank there.
        if (d.codePoint < 0x20 || d.codePoint == 0x7F)
            piece += ' ';
        else
            piece += utf8.substr(0, length);
        utf8.remove_prefix(length);
        ++characters;
    }
    return "\"" + piece + "\"";
}

HeaderMatch MatchHeader(const std::vector<std::string>& header, const std::vector<FormColumn>& columns) {
    const auto targets = TargetsByKey(columns);
    HeaderMatch match;
    // One entry for each header cell, Skip at first, so every `continue` in the loop leaves its
    // column skipped.
    match.uses.resize(header.size());
    std::vector<Target> taken;         // the targets filled so far
    std::vector<std::size_t> takenBy;  // the CSV column of each
    std::vector<std::string> unknown, doubled;
    std::size_t unnamed = 0;
    for (std::size_t csvColumn = 0; csvColumn < header.size(); ++csvColumn) {
        const std::string key = HeaderKey(header[csvColumn]);
        if (key.empty()) {
            ++unnamed;
            continue;
        }
        const auto found = targets.find(key);
        if (found == targets.end()) {
            unknown.push_back(header[csvColumn]);
            continue;
        }
        const Target& target = found->second;
        std::size_t holder = 0;
        while (holder < taken.size() && !SameTarget(taken[holder].use, target.use)) ++holder;
        // Take "Name" and then "Firma": "Name" (rank 2) gets the field, then 2 <= 1 fails for
        // "Firma" (rank 1), which takes over while "Name" goes back to Skip. In the other order 1
        // <= 2 holds and "Name" is skipped. Equal ranks leave the field with the earlier cell.
        if (holder == taken.size()) {
            taken.push_back(target);
            takenBy.push_back(csvColumn);
        } else if (taken[holder].rank <= target.rank) {
            doubled.push_back(QuotedPiece(header[csvColumn]) + " (wie " + QuotedPiece(header[takenBy[holder]]) + ")");
            continue;
        } else {
            // The better name takes the field from the column that had it.
            doubled.push_back(QuotedPiece(header[takenBy[holder]]) + " (wie " + QuotedPiece(header[csvColumn]) + ")");
            match.uses[takenBy[holder]] = {};
            // Overwritten in place: `taken` and `takenBy` stay parallel, and a third cell is
            // weighed against the new rank.
            taken[holder] = target;
            takenBy[holder] = csvColumn;
        }
        match.uses[csvColumn] = target.use;
    }
    // "PLZ,Ort" in a column of its own is the whole field: "PLZ" and "Ort" beside it are skipped.
    const std::optional<std::size_t> city = ColumnHeaded(columns, "PLZ,Ort");
    // Looked up in the finished uses, since "PLZ,Ort" may stand to the right of "PLZ"; stays false
    // when the form has no such column.
    bool cityFilled = false;
    for (const ColumnUse& use : match.uses)
        cityFilled = cityFilled || (city && use.kind == ColumnUse::Kind::Column && use.column == *city);
    for (std::size_t csvColumn = 0; csvColumn < match.uses.size(); ++csvColumn) {
        ColumnUse& use = match.uses[csvColumn];
        if (cityFilled && (use.kind == ColumnUse::Kind::PostCode || use.kind == ColumnUse::Kind::Town)) {
            doubled.push_back(QuotedPiece(header[csvColumn]) + " (wie \"PLZ,Ort\")");
            use = {};
        }
        // Counted after the halves are cleared. A column matched to the form number keeps its use
        // but does not count, so a header naming just that one gives 0.
        if (use.kind != ColumnUse::Kind::Skip &&
            !(use.kind == ColumnUse::Kind::Column && columns[use.column].kind == ColumnKind::FormNumber))
            ++match.filled;
    }

    if (!unknown.empty())
        match.notices.push_back("Unbekannte Spalten werden übergangen: " + ListedPieces(unknown) + ".");
    if (!doubled.empty()) {
        // Each entry is the name and the column it yields to.
        std::string text;
        // The entries are quoted already; ListedPieces() would quote them again.
        for (std::size_t i = 0; i < doubled.size() && i < kNamesListed; ++i) text += (i == 0 ? "" : ", ") + doubled[i];
        if (doubled.size() > kNamesListed) text += " und " + std::to_string(doubled.size() - kNamesListed) + " weitere";
        match.notices.push_back("Doppelte Spalten werden übergangen: " + text + ".");
    }
    if (unnamed > 0)
        match.notices.push_back(std::to_string(unnamed) +
                                (unnamed == 1 ? " Spalte ohne Überschrift wird" : " Spalten ohne Überschrift werden") +
                                " übergangen.");
    return match;
}

// `cells` comes apart from `header`, since a reader with a value limit counts more cells than it
// keeps. Cell text adds no lines to the message, as QuotedPiece() makes line breaks blanks.
std::string NothingMatchedMessage(const std::vector<std::string>& header, std::size_t cells, char delimiter,
                                  bool delimiterGiven) {
    std::vector<std::string> named;
    for (const std::string& cell : header)
        if (!HeaderKey(cell).empty()) named.push_back(cell);
    std::string seen = std::to_string(cells) + (cells == 1 ? " Spalte" : " Spalten");
    if (!named.empty()) {
        seen += ": " + ListedPieces(named, 5);
    } else {
        seen += ", alle ohne Überschrift";
    }
    return "Die Kopfzeile nennt keine Spalte eines Formulars.\n"
           "  Gelesen mit dem Trennzeichen " +
           DelimiterName(delimiter) +
           (delimiterGiven ? " (mit --delimiter vorgegeben)" : " (aus der Kopfzeile erkannt)") + ": " + seen +
           ".\n"
           "  Erwartet werden Überschriften wie Firma oder Name, Straße oder Strasse, PLZ und Ort,\n"
           "  Telefon oder Tel, Telefax oder Fax, Datum, Sachbearbeiter oder Bearbeiter, Notiz oder Bemerkung\n"
           "  und jede Spalte, die --export=csv schreibt (\"PLZ,Ort\", \"Monitor Nr\", \"IRQ/Adressen 1\" ...);\n"
           "  Groß- und Kleinschreibung, Leerzeichen und ä oder ae zählen nicht.\n"
           "  Ein anderes Trennzeichen geben --delimiter=, und --delimiter=\\; vor.";
}

}  // namespace cli
