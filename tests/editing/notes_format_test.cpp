// The store reads and writes the notes file itself, the note window through
// the framework's resource file and memo stream: both must agree on every
// byte, for files they write and for damaged files they read.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/resourcefile.h"
#include "platform/ui/views/memo.h"
#include "platform/ui/views/memostream.h"
#include "quillbox/editing/notememo.h"
#include "quillbox/store/notesformat.h"

namespace {

using KeyedText = std::pair<std::string, std::string>;

class NotesFormatTest : public ::testing::Test {
protected:
    NotesFormatTest() { registerMemo(registry); }

    // The file the resource file makes of these notes, put in this order,
    // each a new note's memo.
    std::string framework(const std::vector<KeyedText>& notes) {
        TResourceFile file(std::make_unique<TMemoryStream>(std::string(), &registry));
        for (const auto& [key, text] : notes) {
            const std::unique_ptr<TMemo> memo = NewNoteMemo(nullptr, nullptr);
            memo->setText(text);
            file.put(memo.get(), key);
        }
        file.flush();
        EXPECT_EQ(file.stream().status(), stOk);
        return static_cast<TMemoryStream&>(file.stream()).bytes();
    }
    // The file the store's writer makes of them.
    std::string store(const std::vector<KeyedText>& notes) {
        EXPECT_TRUE(system.putFile("/n.not", ""));
        std::unique_ptr<sys::File> file;
        EXPECT_EQ(system.open("/n.not", sys::OpenMode::ReadWrite, file), sys::ioOk);
        NotesFileWriter writer(*file);
        for (const auto& [key, text] : notes) writer.put(key, NewNoteImage(text));
        EXPECT_EQ(writer.finish(), sys::ioOk);
        EXPECT_EQ(file->close(), sys::ioOk);
        return system.fileBytes("/n.not").value_or("<missing>");
    }
    // What the note window reads of `bytes`: per key the memo's text, "-"
    // for an empty object, "!" for one that does not read (which ends the
    // reading); "damaged" alone when the index does not read.
    std::vector<KeyedText> readByFramework(const std::string& bytes) {
        TResourceFile file(std::make_unique<TMemoryStream>(bytes, &registry));
        if (file.stream().status() != stOk) return {{"damaged", ""}};
        std::vector<KeyedText> read;
        for (int i = 0; i < file.count() && file.stream().status() == stOk; ++i) {
            const std::string key = file.keyAt(i);
            const std::unique_ptr<TMemo> memo = file.get<TMemo>(key);
            read.emplace_back(key, memo ? std::string(memo->text()) : file.stream().status() == stOk ? "-" : "!");
        }
        return read;
    }
    std::vector<KeyedText> readByStore(const std::string& bytes) {
        const NotesFileReader reader(bytes);
        if (reader.damaged()) return {{"damaged", ""}};
        std::vector<KeyedText> read;
        for (std::size_t i = 0; i < reader.index().size(); ++i) {
            StoredMemo memo;
            const StoredObject note = reader.note(i, memo);
            read.emplace_back(reader.index()[i].key, note == StoredObject::Memo    ? memo.text
                                                     : note == StoredObject::Empty ? "-"
                                                                                   : "!");
            if (note == StoredObject::Fault) break;
        }
        return read;
    }

    sys::FakeSystem system;
    TStreamRegistry registry;
};

TEST_F(NotesFormatTest, TheStoreWritesTheBytesTheResourceFileWrites) {
    const std::string full(600, 'x');  // beyond the editor's room: cut to 512
    const std::vector<std::vector<KeyedText>> cases = {
        {},
        {{"FORM_1", ""}},
        {{"FORM_2", "zwei\r\nZeilen"}, {"FORM_10", "zehn"}, {"FORM_1", "eins"}},
        {{"FORM_3", full}, {"GERETTET_1", "ohne Formular"}},
        // A key stored twice: the later note counts, the earlier one's bytes stay.
        {{"FORM_1", "alt"}, {"FORM_2", "zwei"}, {"FORM_1", "neu"}},
    };
    for (const std::vector<KeyedText>& notes : cases) {
        SCOPED_TRACE(notes.size());
        EXPECT_EQ(store(notes), framework(notes));
    }
}

TEST_F(NotesFormatTest, AMemoIsStoredAsTheMemoStreamStoresIt) {
    const std::unique_ptr<TMemo> fresh = NewNoteMemo(nullptr, nullptr);
    fresh->setText("neu");
    const StoredMemo newNote = NewNoteImage("neu");
    EXPECT_EQ(StoredFormOf(&registry, fresh.get()), StoredFormOf(&newNote));
    // A note stored elsewhere keeps its own bounds, options and room.
    TMemo other(TRect(1, 3, 40, 12), nullptr, nullptr, 300);
    other.options = 0x0105;
    other.setText("anders\r\n");
    const StoredMemo image = StoredMemoOf(other);
    EXPECT_EQ(StoredFormOf(&registry, &other), StoredFormOf(&image));
}

TEST_F(NotesFormatTest, TheStoreReadsDamagedFilesAsTheNoteWindowReadsThem) {
    const std::string whole = framework({{"FORM_1", "eins"}, {"FORM_2", "zwei"}, {"FORM_3", "drei"}});
    std::vector<std::string> files;
    // Cut at every length, and each byte of header, objects and index changed.
    for (std::size_t length = 0; length <= whole.size(); ++length) files.push_back(whole.substr(0, length));
    for (std::size_t at = 0; at < whole.size(); ++at)
        for (const unsigned char value : {0x00, 0x01, 0x47, 0xFF}) {
            std::string changed = whole;
            changed[at] = static_cast<char>(value);
            files.push_back(changed);
        }
    // An empty object under a key, and another type than a memo.
    std::string empty = whole;
    empty[8] = '\0';
    empty[9] = '\0';
    files.push_back(empty);
    // An empty object under a key whose size says less than its type number.
    std::string shortEntry(
        "FBPR\x0A\0\0\0\0\0\x01\0\0\0\x08\0\0\0\0\0\0\0\x06"
        "FORM_1",
        29);
    files.push_back(shortEntry);
    int disagreements = 0;
    for (const std::string& bytes : files) {
        if (readByStore(bytes) == readByFramework(bytes)) continue;
        ADD_FAILURE() << "the store reads a file of " << bytes.size() << " bytes otherwise";
        if (++disagreements == 10) break;
    }
}

}  // namespace
