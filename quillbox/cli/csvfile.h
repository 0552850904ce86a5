// A CSV file read in pieces as UTF-8 text for the CSV reader. A byte order
// mark at its start is dropped and says the file is UTF-8. Without one the
// first byte that is not ASCII decides: where it begins a UTF-8 character
// the file is UTF-8 and each piece is checked to be so before it is handed
// on, so the reader never sees a byte that is not; otherwise the file is
// Windows-1252 (what a spreadsheet writes as plain CSV on Windows) and
// every byte is converted.
#pragma once

#include <cstddef>
#include <string>

#include "platform/system/system.h"

namespace cli {

class CsvFileText {
public:
    explicit CsvFileText(sys::File& file) : file_(file) {}

    // Appends the next piece of the text to `text`. False at the end of the
    // file, after a failed read (readResult()) and at the first byte of a
    // UTF-8 file that is no UTF-8 (notUtf8Line()); the text ends before it.
    bool next(std::string& text);
    // Reads what is left of the file, to learn whether all of it reads and
    // is UTF-8.
    void readRest();

    sys::IoResult readResult() const { return read_; }
    // The line (from 1) of the first byte that is no UTF-8; 0 while there is none.
    std::size_t notUtf8Line() const { return notUtf8Line_; }
    // Whether the file is read as Windows-1252.
    bool windows1252() const { return encoding_ == Encoding::Windows1252; }

private:
    enum class Encoding { Unknown, Utf8, Windows1252 };

    sys::File& file_;
    std::string bytes_;      // read and not handed on: the start of a character the next read completes
    std::size_t lines_ = 0;  // line feeds handed on
    bool started_ = false;   // the byte order mark is behind
    bool ended_ = false;
    Encoding encoding_ = Encoding::Unknown;
    sys::IoResult read_ = sys::ioOk;
    std::size_t notUtf8Line_ = 0;

    // Decides the encoding at the first byte of `piece` that is not ASCII;
    // stays Unknown while the piece is all ASCII or ends inside a character.
    void decide(std::string_view piece, bool last);
};

}  // namespace cli
