// A form file read from the command line: opened for reading only, form by
// form, and the notes of its forms. Nothing here changes a file: no
// leftovers are swept and no staged notes put in place, as opening the
// file in the program would.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/system/system.h"
#include "quillbox/forms/formrecord.h"

namespace cli {

class FormFileReader {
public:
    explicit FormFileReader(sys::System& system) : system_(system) {}

    // Opens `path` for reading; 0 or the code of the failure (5 for a directory).
    sys::IoResult open(const std::string& path);
    std::int32_t count() const { return count_; }          // whole forms
    std::int64_t tailBytes() const { return tailBytes_; }  // an incomplete form behind them
    // The next form as stored (the file's bytes, length bytes unchecked:
    // PString and FieldText read a length above the room as the room).
    // False after the last whole form or when reading fails (status()).
    bool next(FormRecord& record);
    sys::IoResult status() const { return status_; }

private:
    sys::System& system_;
    std::unique_ptr<sys::File> file_;
    std::int32_t count_ = 0, read_ = 0;
    std::int64_t tailBytes_ = 0;
    std::vector<unsigned char> chunk_;  // the forms read at once
    std::size_t chunkSize_ = 0, chunkAt_ = 0;
    sys::IoResult status_ = sys::ioOk;
};

// The notes of a form file's forms, by form number (index number - 1);
// nothing for a form without a note.
struct FormNotes {
    std::string path;                             // the notes file, whether or not it exists
    std::vector<std::optional<std::string>> texts;  // code page 437, as stored
    bool unreadable = false;                      // the file exists but does not read whole
};
FormNotes ReadFormNotes(sys::System& system, const std::string& formPath, std::int32_t count);

}  // namespace cli
