// A CSV file read in pieces as text for the CSV reader: a byte order mark
// at its start dropped, and each piece checked to be UTF-8 before it is
// handed on, so the reader never sees a byte that is not.
#pragma once

#include <cstddef>
#include <string>

#include "platform/system/system.h"

namespace cli {

class CsvFileText {
public:
    explicit CsvFileText(sys::File& file) : file_(file) {}

    // Appends the next piece of the text to `text`. False at the end of the
    // file, after a failed read (readResult()) and at the first byte that
    // is no UTF-8 (notUtf8Line()); the text ends before it.
    bool next(std::string& text);
    // Reads what is left of the file, to learn whether all of it reads and
    // is UTF-8.
    void readRest();

    sys::IoResult readResult() const { return read_; }
    // The line (from 1) of the first byte that is no UTF-8; 0 while there is none.
    std::size_t notUtf8Line() const { return notUtf8Line_; }

private:
    sys::File& file_;
    std::string bytes_;      // read and not handed on: the start of a character the next read completes
    std::size_t lines_ = 0;  // line feeds handed on
    bool started_ = false;   // the byte order mark is behind
    bool ended_ = false;
    sys::IoResult read_ = sys::ioOk;
    std::size_t notUtf8Line_ = 0;
};

}  // namespace cli
