#include "quillbox/cli/csvforms.h"

#include <algorithm>
#include <map>
#include <optional>

#include "quillbox/cli/clitext.h"
#include "quillbox/cli/csvreader.h"
#include "quillbox/cli/formcolumns.h"
#include "quillbox/forms/blankform.h"

namespace cli {
namespace {

constexpr std::size_t kNoteRoom = 512;  // the note editor's buffer
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + Quoted(item);
    return text;
}

// The lines that say what typing did to one value.
void ReportTyped(const TypedText& typed, std::size_t room, std::string_view unit, const std::string& where,
                 std::vector<std::string>& changes) {
    if (typed.cut)
        changes.push_back(where + ": auf " + std::to_string(room) + " " + std::string(unit) + " gekürzt (waren " +
                          std::to_string(typed.givenLength) + ").");
    if (!typed.dropped.empty())
        changes.push_back(where + ": Zeichen ohne Entsprechung in Codepage 437 entfallen: " + Listed(typed.dropped) +
                          ".");
    if (!typed.replaced.empty())
        changes.push_back(where + ": ersetzt: " + Listed(typed.replaced) + ".");
    if (typed.controls > 0)
        changes.push_back(where + ": " + std::to_string(typed.controls) +
                          " Steuerzeichen (Zeilenumbruch, Tabulator ...) entfallen; ein Feld nimmt keine auf.");
}

// Which CSV column holds each form column; the error when the header does not fit.
struct HeaderMap {
    std::vector<std::optional<std::size_t>> at;  // by form column
    std::string error;
};

HeaderMap MapHeader(const std::vector<std::string>& header, const std::vector<FormColumn>& columns) {
    HeaderMap map;
    map.at.resize(columns.size());
    std::map<std::string, std::size_t, std::less<>> byName;
    for (std::size_t i = 0; i < columns.size(); ++i) byName[columns[i].header] = i;
    std::vector<std::string> unknown, doubled, missing;
    for (std::size_t csvColumn = 0; csvColumn < header.size(); ++csvColumn) {
        const auto found = byName.find(header[csvColumn]);
        if (found == byName.end()) {
            unknown.push_back(header[csvColumn]);
        } else if (map.at[found->second]) {
            doubled.push_back(header[csvColumn]);
        } else {
            map.at[found->second] = csvColumn;
        }
    }
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (!map.at[i] && columns[i].kind != ColumnKind::FormNumber) missing.push_back(columns[i].header);
    if (!unknown.empty()) map.error += "Unbekannte Spalten: " + Listed(unknown) + ". ";
    if (!doubled.empty()) map.error += "Doppelte Spalten: " + Listed(doubled) + ". ";
    if (!missing.empty()) map.error += "Es fehlen die Spalten: " + Listed(missing) + ". ";
    if (!map.error.empty())
        map.error += "Die Kopfzeile muss die Spalten nennen, die --export=csv schreibt (in beliebiger Reihenfolge).";
    return map;
}

}  // namespace

CsvForms FormsFromCsv(std::string_view text, const sys::DateTime& today) {
    CsvForms result;
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (std::size_t badAt = 0; !IsValidUtf8(text, badAt)) {
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + badAt, '\n'));
        result.error = "Die CSV-Datei ist nicht in UTF-8 geschrieben (Zeile " + std::to_string(line) +
                       "). Bitte als CSV in UTF-8 speichern.";
        return result;
    }

    const std::vector<FormColumn> columns = FormColumns();
    CsvReader reader(text);
    std::vector<std::string> cells;
    std::size_t line = 0;
    CsvReader::Result read = reader.next(cells, line);
    if (read == CsvReader::Result::Error) {
        result.error = reader.error();
        return result;
    }
    if (read == CsvReader::Result::End) {
        result.error = "Die CSV-Datei ist leer; ihr fehlt auch die Kopfzeile.";
        return result;
    }
    const HeaderMap map = MapHeader(cells, columns);
    if (!map.error.empty()) {
        result.error = map.error;
        return result;
    }
    const std::size_t width = cells.size();

    bool numberNoted = false;
    while ((read = reader.next(cells, line)) == CsvReader::Result::Record) {
        if (cells.size() == 1 && cells[0].empty() && width > 1) continue;  // a blank line
        if (cells.size() != width) {
            result.error = "Zeile " + std::to_string(line) + " hat " + std::to_string(cells.size()) +
                           " Werte, die Kopfzeile " + std::to_string(width) + " Spalten.";
            return result;
        }
        if (result.forms.size() == kMostForms) {
            result.error = "Die CSV-Datei beschreibt mehr als " + std::to_string(kMostForms) +
                           " Formulare; mehr fasst eine Formulardatei nicht.";
            return result;
        }
        const auto number = static_cast<std::int32_t>(result.forms.size() + 1);
        FormRecord& record = result.forms.emplace_back();
        NewBlankForm(record, today);
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (!map.at[i]) continue;
            const FormColumn& column = columns[i];
            const std::string& value = cells[*map.at[i]];
            const std::string where = "Zeile " + std::to_string(line) + " (Formular " + std::to_string(number) +
                                      "), Spalte " + Quoted(column.header);
            switch (column.kind) {
                case ColumnKind::FormNumber:
                    if (!numberNoted && !value.empty() && value != std::to_string(number)) {
                        result.changes.push_back(where + ": Die Formulare werden in der Reihenfolge der Zeilen " +
                                                 "nummeriert; die Spalte \"Formular\" wird nicht gelesen.");
                        numberNoted = true;
                    }
                    break;
                case ColumnKind::Note: {
                    if (value.empty()) break;
                    const TypedText typed = TypeIntoNote(value, kNoteRoom);
                    ReportTyped(typed, kNoteRoom, "Bytes", where, result.changes);
                    if (!typed.cp437.empty()) result.notes.push_back({number, typed.cp437});
                    break;
                }
                default: {
                    const TypedText typed = TypeIntoField(value, RoomOf(column));
                    ReportTyped(typed, RoomOf(column), "Zeichen", where, result.changes);
                    StoreText(record, column, typed.cp437);
                    break;
                }
            }
        }
    }
    if (read == CsvReader::Result::Error) {
        result.error = reader.error();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace cli
