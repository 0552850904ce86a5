// A notes file of any bytes, read twice: by the store (NotesFileReader) and
// by the note window's resource file with the memo stream. Both must find
// the same index, and the same memo, empty object or fault under each key
// up to the first fault; and what the store writes of the notes it read
// reads back the same through both.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/resourcefile.h"
#include "platform/ui/views/memostream.h"
#include "quillbox/store/notesformat.h"

namespace {

// Per key: the text, "\x01" for an empty object, "\x02" for a fault.
using Read = std::vector<std::pair<std::string, std::string>>;

Read byFramework(const std::string& bytes, const TStreamRegistry& registry, bool& damaged) {
    TResourceFile file(std::make_unique<TMemoryStream>(bytes, &registry));
    damaged = file.stream().status() != stOk;
    Read read;
    for (int i = 0; !damaged && i < file.count() && file.stream().status() == stOk; ++i) {
        const std::string key = file.keyAt(i);
        const std::unique_ptr<TMemo> memo = file.get<TMemo>(key);
        read.emplace_back(key, memo ? std::string(memo->text()) : file.stream().status() == stOk ? "\x01" : "\x02");
    }
    return read;
}

Read byStore(const std::string& bytes, bool& damaged, std::vector<std::pair<std::string, StoredMemo>>& notes) {
    const NotesFileReader reader(bytes);
    damaged = reader.damaged();
    Read read;
    for (std::size_t i = 0; !damaged && i < reader.index().size(); ++i) {
        StoredMemo memo;
        const StoredObject note = reader.note(i, memo);
        const std::string& key = reader.index()[i].key;
        read.emplace_back(key, note == StoredObject::Memo ? memo.text : note == StoredObject::Empty ? "\x01" : "\x02");
        if (note == StoredObject::Memo) notes.emplace_back(key, memo);
        if (note == StoredObject::Fault) break;
    }
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TStreamRegistry registry;
    registerMemo(registry);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    bool frameworkDamaged = false, storeDamaged = false;
    std::vector<std::pair<std::string, StoredMemo>> notes;
    const Read framework = byFramework(bytes, registry, frameworkDamaged);
    const Read store = byStore(bytes, storeDamaged, notes);
    if (frameworkDamaged != storeDamaged || framework != store) std::abort();

    // Written again by the store, the notes read the same through both.
    sys::FakeSystem system;
    std::unique_ptr<sys::File> file;
    if (system.open("/n.not", sys::OpenMode::Create, file) != sys::ioOk) std::abort();
    NotesFileWriter writer(*file);
    for (const auto& [key, memo] : notes) writer.put(key, memo);
    if (writer.finish() != sys::ioOk || file->close() != sys::ioOk) std::abort();
    const std::string written = system.fileBytes("/n.not").value_or("");
    std::vector<std::pair<std::string, StoredMemo>> again;
    const Read back = byStore(written, storeDamaged, again);
    if (storeDamaged || back != byFramework(written, registry, frameworkDamaged) || frameworkDamaged) std::abort();
    if (back.size() != notes.size()) std::abort();
    return 0;
}
