// The bytes of a notes file: objects stored under string keys, each note a
// memo object. Integers are little-endian, offsets from the file's start:
//
//   0      4  signature 'F','B','P','R'
//   4      4  index offset: the objects lie in [8, index offset)
//   8         the objects, back to back
//   index  4  number of keys
//             per key, in ascending byte order of the keys:
//               4  offset of the object
//               4  size of the object in bytes
//               1+n the key: a length byte and n characters
//
// A memo object: its type number (2 bytes, 71), the editor's bounds in the
// note window ax, ay, bx, by (2 bytes each, 0..255, a <= b), its options
// (2), its buffer size (2, at least 1), the text's length (2, at most the
// buffer size) and the text (code page 437, lines broken by CR LF). Type
// number 0 is an empty object (no note). An empty file holds no notes.
//
// The note window's editor reads and writes the same bytes through the
// framework's resource file and memo stream; the store reads and writes
// them here, without any view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/system.h"

// A note as the notes file holds it.
struct StoredMemo {
    std::int16_t ax = 0, ay = 0, bx = 0, by = 0;  // the editor's bounds in the note window
    std::uint16_t options = 0;                    // the editor's view options
    std::uint16_t bufSize = 1;                    // the room of its buffer, line ends included
    std::string text;                             // at most bufSize bytes
};

inline constexpr std::uint16_t kMemoObjectType = 71;

// The buffer of a new note's editor: the bytes a note takes, line ends included.
inline constexpr std::uint16_t kNoteBufferSize = 512;

// The memo of a note not stored yet, as the note window's editor stores
// it: at its place in the window, with room for kNoteBufferSize
// characters; `text` is cut to that room.
StoredMemo NewNoteImage(std::string_view text);

// The bytes of `memo` as an object of the file (type number first); empty
// when the format cannot hold it (bounds outside 0..255, a text beyond its
// buffer or a buffer of 0).
std::string MemoObjectBytes(const StoredMemo& memo);

// What the bytes at an object's place hold.
enum class StoredObject {
    Memo,   // a whole memo, inside its bounds
    Empty,  // the empty object: no note, nothing wrong
    Fault,  // no memo: another type, cut short, or fields out of range
};

// Reads the object at `at` of `bytes`, which must end by `limit` (its
// entry's end, or the file's; the empty object's type number may lie
// beyond it); `end` receives where it ends.
StoredObject ReadMemoObject(std::string_view bytes, std::size_t at, std::size_t limit, StoredMemo& memo,
                            std::size_t& end);

// One key of a notes file's index.
struct NotesIndexEntry {
    std::string key;
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

// The index of the notes file `bytes`, in key order. False when the bytes
// are no consistent notes file: a wrong signature, an index offset outside
// the file, more keys than the index's bytes can hold, an object outside
// the data, keys out of order (`index` is then empty). An empty file has an
// empty index.
bool ReadNotesIndex(std::string_view bytes, std::vector<NotesIndexEntry>& index);

// Whether `bytes` hold a notes file whose index is there whole and ends the
// file (or no bytes at all).
bool NotesIndexWhole(std::string_view bytes);

// Writes a notes file into `file` (empty, at its start), one note after the
// other, and its index last: memory holds the index and a piece of the
// file, never the notes. A key stored twice keeps the later note (the
// earlier one's bytes stay in the file, unnamed). Nothing stored: the file
// stays empty.
class NotesFileWriter {
public:
    explicit NotesFileWriter(sys::File& file) : file_(file) {}
    NotesFileWriter(const NotesFileWriter&) = delete;
    NotesFileWriter& operator=(const NotesFileWriter&) = delete;

    // Stores `memo` under `key` (at most 255 characters). A memo or key the
    // format cannot hold fails the writer with 100.
    void put(std::string_view key, const StoredMemo& memo);
    // The index behind the notes, the file cut there, the header: the code
    // of the first failure of any step.
    [[nodiscard]] sys::IoResult finish();

private:
    void write(std::string_view bytes);
    void drain();

    sys::File& file_;
    std::vector<NotesIndexEntry> index_;  // ascending by key
    std::string pending_;                 // written bytes not handed to the file yet
    std::uint32_t end_ = 8;               // where the next object goes
    sys::IoResult result_ = sys::ioOk;
};

// The bytes of the notes file at `path`, read whole through an open of
// their own. Bytes that are no whole notes file are read again, since a
// share's client may give a file another machine has just replaced only up
// to the old file's size on the first open after it; they count once two
// reads in a row agree.
sys::IoResult ReadNotesFileBytes(sys::System& system, const std::string& path, std::string& bytes);

// The rule of ReadNotesFileBytes over one read of the whole file: bytes
// that are a notes file with its index whole count at once; others are read
// again (up to three times) until two reads in a row agree or one is whole.
sys::IoResult ReadSettledNotesBytes(const std::function<sys::IoResult(std::string&)>& readOnce, std::string& bytes);

// A notes file read for looking up notes: its bytes (ReadNotesFileBytes)
// and their index.
class NotesFileReader {
public:
    // Reads the file at `path`. A file that cannot be read answers its code
    // (also a missing one); bytes that are no consistent notes file answer
    // ioOk and damaged().
    NotesFileReader(sys::System& system, const std::string& path);
    explicit NotesFileReader(std::string bytes);

    sys::IoResult result() const { return result_; }
    bool damaged() const { return damaged_; }
    // Read whole and consistent.
    bool ok() const { return result_ == sys::ioOk && !damaged_; }

    const std::vector<NotesIndexEntry>& index() const { return index_; }
    const std::string& bytes() const { return bytes_; }
    // The note of index entry `i`.
    StoredObject note(std::size_t i, StoredMemo& memo) const;

private:
    void readIndex();

    std::string bytes_;
    std::vector<NotesIndexEntry> index_;
    sys::IoResult result_ = sys::ioOk;
    bool damaged_ = false;
};
