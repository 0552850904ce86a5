#include "quillbox/cli/csvforms.h"

#include <map>

#include "quillbox/cli/clitext.h"
#include "quillbox/editing/notesfile.h"
#include "quillbox/forms/blankform.h"

namespace cli {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + Quoted(item);
    return text;
}

bool Changed(const TypedText& typed) {
    return typed.cut || !typed.dropped.empty() || !typed.replaced.empty() || typed.controls > 0;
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
    if (!typed.replaced.empty()) changes.push_back(where + ": ersetzt: " + Listed(typed.replaced) + ".");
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

CsvFormReader::CsvFormReader(CsvReader& csv, const sys::DateTime& today)
    : csv_(csv), today_(today), columns_(FormColumns()) {}

bool CsvFormReader::readHeader() {
    std::size_t line = 0;
    const CsvReader::Result read = csv_.next(cells_, line);
    if (read == CsvReader::Result::Error) {
        error_ = csv_.error();
        return false;
    }
    if (read == CsvReader::Result::End) {
        error_ = "Die CSV-Datei ist leer; ihr fehlt auch die Kopfzeile.";
        return false;
    }
    HeaderMap map = MapHeader(cells_, columns_);
    if (!map.error.empty()) {
        error_ = std::move(map.error);
        return false;
    }
    at_ = std::move(map.at);
    width_ = cells_.size();
    return true;
}

CsvFormReader::Result CsvFormReader::next(FormRecord& form) {
    if (!error_.empty()) return Result::Error;
    if (at_.empty() && !readHeader()) return Result::Error;
    std::size_t line = 0;
    CsvReader::Result read;
    while ((read = csv_.next(cells_, line)) == CsvReader::Result::Record) {
        if (cells_.size() == 1 && cells_[0].empty() && width_ > 1) continue;  // a blank line
        if (cells_.size() != width_) {
            error_ = "Zeile " + std::to_string(line) + " hat " + std::to_string(cells_.size()) +
                     " Werte, die Kopfzeile " + std::to_string(width_) + " Spalten.";
            return Result::Error;
        }
        if (static_cast<std::size_t>(forms_) == kMostForms) {
            error_ = "Die CSV-Datei beschreibt mehr als " + std::to_string(kMostForms) +
                     " Formulare; mehr fasst eine Formulardatei nicht.";
            return Result::Error;
        }
        ++forms_;
        typeIn(form, line);
        return Result::Form;
    }
    if (read == CsvReader::Result::Error) {
        error_ = csv_.error();
        return Result::Error;
    }
    return Result::End;
}

void CsvFormReader::typeIn(FormRecord& form, std::size_t line) {
    NewBlankForm(form, today_);
    const std::int32_t number = forms_;
    // Said only where a value did not land as given: a file of many forms
    // has few of them.
    const auto where = [&](const FormColumn& column) {
        return "Zeile " + std::to_string(line) + " (Formular " + std::to_string(number) + "), Spalte " +
               Quoted(column.header);
    };
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (!at_[i]) continue;
        const FormColumn& column = columns_[i];
        const std::string& value = cells_[*at_[i]];
        switch (column.kind) {
            case ColumnKind::FormNumber:
                if (!numberNoted_ && !value.empty() && value != std::to_string(number)) {
                    changes_.push_back(where(column) + ": Die Formulare werden in der Reihenfolge der Zeilen " +
                                       "nummeriert; die Spalte \"Formular\" wird nicht gelesen.");
                    numberNoted_ = true;
                }
                break;
            case ColumnKind::Note: {
                if (value.empty()) break;
                const TypedText typed = TypeIntoNote(value, kNoteBufferSize);
                if (Changed(typed)) ReportTyped(typed, kNoteBufferSize, "Bytes", where(column), changes_);
                if (!typed.cp437.empty()) notes_.push_back({number, typed.cp437});
                break;
            }
            default: {
                const TypedText typed = TypeIntoField(value, RoomOf(column));
                if (Changed(typed)) ReportTyped(typed, RoomOf(column), "Zeichen", where(column), changes_);
                StoreText(form, column, typed.cp437);
                break;
            }
        }
    }
}

}  // namespace cli
