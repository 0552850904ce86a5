/*
 * Converts between a map of notes and the bytes of a notes file: one direction writes the map
 * through NotesFileWriter into a file of a fake system, the other reads the bytes back through
 * NotesFileReader.
 */
#include "tests/store/notes_files.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/system/fake/fake_system.h"
#include "quillbox/store/notesformat.h"

namespace notes_test {

std::string NotesFileBytes(const Notes& notes) {
    sys::FakeSystem system;
    std::unique_ptr<sys::File> file;
    EXPECT_EQ(system.open("/notes", sys::OpenMode::Create, file), sys::ioOk);
    NotesFileWriter writer(*file);
    for (const auto& [key, text] : notes) writer.put(key, NewNoteImage(text));
    EXPECT_EQ(writer.finish(), sys::ioOk);
    EXPECT_EQ(file->close(), sys::ioOk);
    return system.fileBytes("/notes").value_or("");
}

Notes NotesIn(const std::string& bytes) {
    const NotesFileReader reader(bytes);
    // EXPECT, since gtest's ASSERT cannot be used in a function that returns a value.
    EXPECT_FALSE(reader.damaged()) << "no consistent notes file";
    Notes notes;
    for (std::size_t i = 0; i < reader.index().size(); ++i) {
        StoredMemo memo;
        const std::string& key = reader.index()[i].key;
        EXPECT_EQ(reader.note(i, memo), StoredObject::Memo) << "no memo under " << key;
        notes[key] = memo.text;
    }
    return notes;
}

}  // namespace notes_test
