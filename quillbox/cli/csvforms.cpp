/*
 * Turns the records of a CSV file into forms, one per row. The first call of next() reads the
 * header, which fixes what each column is used for; after that each call skips empty rows, checks
 * the width and has typeIn() fill a form. Values pass through the typing functions of clitext.h,
 * so they end up as if entered by hand, and whatever was altered is told in messages_. Notes are
 * collected in notes_ under the form's number, apart from the form itself. Once error_ is set,
 * every later call fails too.
 */
#include "quillbox/cli/csvforms.h"

#include <algorithm>

#include "quillbox/cli/clitext.h"
#include "quillbox/store/blankform.h"
#include "quillbox/store/formdate.h"
#include "quillbox/store/formlimits.h"
#include "quillbox/store/notesfile.h"

namespace cli {
namespace {

// At most ten pieces, each cut: a value of 4096 bytes may hold a thousand
// characters code page 437 lacks.
std::string Listed(const std::vector<std::string>& items) {
    // With 13 items, ten are listed and " und 3 weitere" follows.
    constexpr std::size_t kListed = 10;
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < kListed; ++i)
        text += (i == 0 ? "" : ", ") + QuotedPiece(items[i], 12);
    if (items.size() > kListed) text += " und " + std::to_string(items.size() - kListed) + " weitere";
    return text;
}

// Callers ask this first so that the text naming row and column is built only for values that have
// something to report.
bool Changed(const TypedText& typed) {
    return typed.cut || !typed.dropped.empty() || !typed.replaced.empty() || typed.controls > 0;
}

// The lines that say what typing did to one value.
void ReportTyped(const TypedText& typed, std::size_t room, std::string_view unit, const std::string& where,
                 MessageLines& messages) {
    // The four tests are independent, so one value can give up to four lines. givenLength counts
    // in the same unit as `room`: characters for a field, bytes for a note.
    if (typed.cut)
        messages.add(where + ": auf " + std::to_string(room) + " " + std::string(unit) + " gekürzt (waren " +
                     std::to_string(typed.givenLength) + ").");
    if (!typed.dropped.empty())
        messages.add(where + ": Zeichen ohne Entsprechung in Codepage 437 entfallen: " + Listed(typed.dropped) + ".");
    if (!typed.replaced.empty()) messages.add(where + ": ersetzt: " + Listed(typed.replaced) + ".");
    if (typed.controls > 0) {
        std::string names;
        // The count covers every control character but the names appear once each: three tabs give
        // "3 Steuerzeichen entfallen (Tabulator)".
        for (const std::string& name : typed.controlNames) names += (names.empty() ? "" : ", ") + name;
        messages.add(where + ": " + std::to_string(typed.controls) + " Steuerzeichen entfallen (" + names +
                     "); ein Feld nimmt keine auf.");
    }
}

// "PLZ Ort": the two halves with a blank between, either alone without one.
std::string JoinedCity(const std::string& postCode, const std::string& town) {
    if (postCode.empty()) return town;
    if (town.empty()) return postCode;
    return postCode + " " + town;
}

}  // namespace

CsvFormReader::CsvFormReader(CsvReader& csv, const sys::DateTime& today, bool delimiterGiven)
    : csv_(csv), today_(today), delimiterGiven_(delimiterGiven), columns_(FormColumns()) {
    // Remembers the column that holds post code and town together, so that a file with two
    // separate columns can still fill it. It stays unset if no header matches.
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].header == "PLZ,Ort") cityColumn_ = i;
}

bool CsvFormReader::readHeader() {
    // The limits must be set before the first record is read. They bound what is kept of the
    // header row, while record_.count still tells how many columns it really has.
    csv_.limit(kMostColumns, kMostValueBytes);
    const CsvReader::Result read = csv_.next(record_);
    if (read == CsvReader::Result::Error) {
        error_ = csv_.error();
        return false;
    }
    if (read == CsvReader::Result::End) {
        error_ = "Die CSV-Datei ist leer; ihr fehlt auch die Kopfzeile.";
        return false;
    }
    HeaderMatch match = MatchHeader(record_.fields, columns_);
    // Tested before the width, so a header in which nothing is recognised gets the message that
    // takes the delimiter into account.
    if (match.filled == 0) {
        error_ = NothingMatchedMessage(record_.fields, record_.count, csv_.delimiter(), delimiterGiven_);
        return false;
    }
    if (record_.count > kMostColumns) {
        error_ = "Die Kopfzeile hat " + std::to_string(record_.count) + " Spalten; mehr als " +
                 std::to_string(kMostColumns) + " nimmt der Import nicht.";
        return false;
    }
    for (std::string& notice : match.notices) messages_.add("Kopfzeile: " + notice);
    // A filled uses_ is also the sign for next() that the header is done, so it is set only after
    // all checks have passed.
    uses_ = std::move(match.uses);
    headers_ = std::move(record_.fields);
    width_ = record_.count;
    // The rows keep their values up to the last column used.
    std::size_t used = 0;
    // For the uses Field, Skip, Note, Skip this gives 3: the fourth value of each row is counted
    // but not kept.
    for (std::size_t i = 0; i < uses_.size(); ++i)
        if (uses_[i].kind != ColumnUse::Kind::Skip) used = i + 1;
    csv_.limit(used, kMostValueBytes);
    return true;
}

CsvFormReader::Result CsvFormReader::next(FormRecord& form) {
    if (!error_.empty()) return Result::Error;
    // The header is read on demand, so a caller needs no separate first step.
    if (uses_.empty() && !readHeader()) return Result::Error;
    CsvReader::Result read;
    while ((read = csv_.next(record_)) == CsvReader::Result::Record) {
        if (record_.empty) {
            // A blank line is no form, and says nothing; a row of separators
            // only is one a spreadsheet left empty.
            if (record_.count > 1)
                messages_.add("Zeile " + std::to_string(record_.line) +
                              ": nur Trennzeichen, keine Werte; übersprungen.");
            continue;
        }
        // Compared by count and not by fields.size(), because the values behind the last used
        // column are not kept. A row with a missing or extra delimiter would otherwise put values
        // into the wrong fields.
        if (record_.count != width_) {
            error_ = "Zeile " + std::to_string(record_.line) + " hat " + std::to_string(record_.count) +
                     " Werte, die Kopfzeile " + std::to_string(width_) + " Spalten (Trennzeichen " +
                     DelimiterName(csv_.delimiter()) + ").";
            return Result::Error;
        }
        // Tested before counting up, so exactly kMostFormsInFile forms pass and the next row is
        // the error. Empty rows were skipped above and do not count.
        if (forms_ == kMostFormsInFile) {
            error_ = "Die CSV-Datei beschreibt mehr als " + std::to_string(kMostFormsInFile) +
                     " Formulare; mehr fasst eine Formulardatei nicht.";
            return Result::Error;
        }
        // typeIn() takes the form's number from forms_, so the count must go up first; the first
        // form is 1.
        ++forms_;
        typeIn(form);
        return Result::Form;
    }
    // The loop ends on Error or End; only the first sets error_.
    if (read == CsvReader::Result::Error) {
        error_ = csv_.error();
        return Result::Error;
    }
    return Result::End;
}

void CsvFormReader::typeIn(FormRecord& form) {
    NewBlankForm(form, today_);
    // It must follow NewBlankForm, which is given today_. A row without a date column and a
    // refused date both rely on this empty value.
    form.ComponentPart.Date.setZeroPadded("");  // a date is what the file gives, or none
    const std::int32_t number = forms_;
    // Said only where a value did not land as given: a file of many forms
    // has few of them.
    const auto where = [&](std::string_view header) {
        return "Zeile " + std::to_string(record_.line) + " (Formular " + std::to_string(number) + "), Spalte " +
               QuotedPiece(header);
    };
    // Held back until the loop is over, since the two columns may stand in either order and far
    // apart.
    std::string postCode, town;
    // Both bounds are needed: uses_ covers all columns of the header, the row's fields only those
    // kept.
    for (std::size_t csvColumn = 0; csvColumn < uses_.size() && csvColumn < record_.fields.size(); ++csvColumn) {
        const ColumnUse& use = uses_[csvColumn];
        if (use.kind == ColumnUse::Kind::Skip) continue;
        const std::string& value = record_.fields[csvColumn];
        const std::string& header = headers_[csvColumn];
        // An overlong value is refused whole instead of being cut to the field's room. Skipped
        // columns were passed over above, so their length raises no message.
        if (std::find(record_.tooLong.begin(), record_.tooLong.end(), csvColumn) != record_.tooLong.end()) {
            messages_.add(where(header) + ": Der Wert ist länger als " + std::to_string(kMostValueBytes) +
                          " Bytes, viel mehr, als das Feld fasst; er wird nicht übernommen.");
            continue;
        }
        if (use.kind == ColumnUse::Kind::PostCode) {
            postCode = value;
            continue;
        }
        if (use.kind == ColumnUse::Kind::Town) {
            town = value;
            continue;
        }
        const FormColumn& column = columns_[use.column];
        switch (column.kind) {
            case ColumnKind::FormNumber:
                // The comparison is between texts, so "07" in form 7 counts as different. One
                // message stands for the whole file, otherwise a file with other numbers would
                // give one for nearly each row.
                if (!numberNoted_ && !value.empty() && value != std::to_string(number)) {
                    messages_.add(where(header) + ": Die Formulare werden in der Reihenfolge der Zeilen " +
                                  "nummeriert; die Spalte \"Formular\" wird nicht gelesen.");
                    numberNoted_ = true;
                }
                break;
            case ColumnKind::Note: {
                if (value.empty()) break;
                const TypedText typed = TypeIntoNote(value, kNoteBufferSize);
                if (Changed(typed)) ReportTyped(typed, kNoteBufferSize, "Bytes", where(header), messages_);
                // A value that typing leaves empty, such as one of zero bytes only, adds no note,
                // though its message is still given.
                if (!typed.cp437.empty()) notes_.push_back({number, typed.cp437});
                break;
            }
            case ColumnKind::IrqLine: {
                const TypedText typed = TypeIntoField(value, RoomOf(column));
                if (Changed(typed)) ReportTyped(typed, RoomOf(column), "Zeichen", where(header), messages_);
                // An unused line is 47 blanks, as the list editor writes it.
                StoreText(form, column, typed.cp437.empty() ? std::string(IrqLine::kMaxLength, ' ') : typed.cp437);
                break;
            }
            case ColumnKind::Field: {
                const TypedText typed = TypeIntoField(value, RoomOf(column));
                if (Changed(typed)) ReportTyped(typed, RoomOf(column), "Zeichen", where(header), messages_);
                // The date is recognised by the address of its field description, not by the
                // header. What is tested is the typed text, after any cut or replacement, while
                // the message quotes the value as the file has it.
                if (column.field == &FieldNamed(FormPartId::Component, "Date") &&
                    !FormDateAccepted(typed.cp437, today_.year)) {
                    messages_.add(where(header) + ": " + QuotedPiece(value) +
                                  " ist kein gültiges Datum (gültig wären z.B. 12.3.1993 oder 2.11.93); "
                                  "das Feld bleibt leer.");
                    break;
                }
                StoreText(form, column, typed.cp437);
                break;
            }
        }
    }
    // Runs after the loop, so separate columns win over a combined one in the same file; if both
    // are empty, the field keeps what it has. The halves are joined before typing so that the room
    // applies to the whole: "10115" and "Berlin" make 12 characters, and a room of 10 would leave
    // "10115 Berl".
    if (cityColumn_ && (!postCode.empty() || !town.empty())) {
        const FormColumn& column = columns_[*cityColumn_];
        const TypedText typed = TypeIntoField(JoinedCity(postCode, town), RoomOf(column));
        if (Changed(typed)) ReportTyped(typed, RoomOf(column), "Zeichen", where("PLZ Ort"), messages_);
        StoreText(form, column, typed.cp437);
    }
}

}  // namespace cli
