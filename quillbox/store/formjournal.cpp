#include "quillbox/store/formjournal.h"

#include <cstring>
#include <memory>

#include "platform/system/lockfile.h"
#include "platform/system/replace.h"
#include "platform/system/retrying.h"
#include "quillbox/store/recordfile.h"

namespace {

constexpr char kMagic[4] = {'Q', 'B', 'J', '1'};
constexpr std::size_t kJournalSize = sizeof kMagic + 4 + 8 + 8 + 2 * kFormRecordSize;

void putNumber(std::string& bytes, std::uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t takeNumber(const std::string& bytes, std::size_t& at, int width) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at++])) << (8 * i);
    return value;
}

// The file the writes reach (links followed), where the lock and the
// journal are.
std::string targetOf(sys::System& system, const std::string& formFile) {
    std::string target;
    if (system.writeTarget(formFile, target) != sys::ioOk) target = formFile;
    return target;
}

std::string journalOf(sys::System& system, const std::string& formFile) {
    return FormJournalName(targetOf(system, formFile));
}

}  // namespace

std::string FormJournalName(const std::string& formFile) { return formFile + ".jrn"; }

sys::IoResult WriteFormJournal(sys::System& system, const std::string& formFile, const FormJournal& journal) {
    std::string bytes(kMagic, sizeof kMagic);
    putNumber(bytes, static_cast<std::uint32_t>(journal.number), 4);
    putNumber(bytes, journal.identity.device, 8);
    putNumber(bytes, journal.identity.inode, 8);
    bytes.append(reinterpret_cast<const char*>(&journal.before), kFormRecordSize);
    bytes.append(reinterpret_cast<const char*>(&journal.after), kFormRecordSize);
    // Written straight, not through a replacement beside it: it stands only
    // while one record is written, and a journal cut short (the program
    // ended while writing it) reads as none, because a journal is taken only
    // at its exact size. A replacement (a temporary file, pushing it to the
    // medium, a rename, the directory) would cost a save on a share twice
    // its round trips.
    const std::string path = journalOf(system, formFile);
    std::unique_ptr<sys::File> file;
    sys::IoResult io = system.open(path, sys::OpenMode::Create, file);
    if (io != sys::ioOk) return io;
    io = file->write(bytes.data(), bytes.size());
    const sys::IoResult closed = file->close();
    if (io == sys::ioOk) io = closed;
    // A journal not written whole is no journal: nothing is left of it.
    if (io != sys::ioOk) (void)sys::EraseRetrying(system, path);
    return io;
}

sys::IoResult RemoveFormJournal(sys::System& system, const std::string& formFile) {
    const std::string path = journalOf(system, formFile);
    const sys::IoResult io = sys::EraseRetrying(system, path);
    return io == sys::ioFileNotFound ? sys::ioOk : io;
}

bool ReadFormJournal(sys::System& system, const std::string& formFile, FormJournal& journal) {
    std::unique_ptr<sys::File> file;
    if (system.open(journalOf(system, formFile), sys::OpenMode::Read, file) != sys::ioOk) return false;
    std::string bytes(kJournalSize + 1, '\0');
    std::size_t got = 0;
    const sys::IoResult read = file->read(bytes.data(), bytes.size(), got);
    // Only read: nothing of a failed close can be lost.
    (void)file->close();
    if (read != sys::ioOk || got != kJournalSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return false;
    std::size_t at = sizeof kMagic;
    journal.number = static_cast<std::int32_t>(takeNumber(bytes, at, 4));
    journal.identity.device = takeNumber(bytes, at, 8);
    journal.identity.inode = takeNumber(bytes, at, 8);
    std::memcpy(&journal.before, bytes.data() + at, kFormRecordSize);
    std::memcpy(&journal.after, bytes.data() + at + kFormRecordSize, kFormRecordSize);
    return journal.number >= 1;
}

UnsettledSave FindUnsettledSave(sys::System& system, const std::string& formFile, sys::File& file,
                                FormJournal& journal) {
    const bool whole = ReadFormJournal(system, formFile, journal);
    if (!whole && !system.exists(journalOf(system, formFile))) return UnsettledSave::None;
    // A save running elsewhere holds the lock while its journal stands.
    sys::LockFile lock(system);
    if (lock.acquire(targetOf(system, formFile)) != sys::ioOk) return UnsettledSave::None;
    if (!ReadFormJournal(system, formFile, journal)) {
        // Cut short: its program ended while writing it, before the record
        // was touched.
        (void)RemoveFormJournal(system, formFile);
        return UnsettledSave::None;
    }
    sys::FileIdentity identity;
    bool settled = file.identity(identity) == sys::ioOk && !(identity == journal.identity);
    if (!settled) {
        settled = RecordHolds(file, journal.number, journal.before) || RecordHolds(file, journal.number, journal.after);
    }
    if (!settled) return UnsettledSave::Damaged;
    // A journal left behind is harmless: the next open finds it settled again.
    (void)RemoveFormJournal(system, formFile);
    return UnsettledSave::None;
}

sys::IoResult RepairFromJournal(sys::System& system, const std::string& formFile, sys::File& file,
                                const FormJournal& journal) {
    sys::LockFile lock(system);
    if (const sys::IoResult io = lock.acquire(targetOf(system, formFile)); io != sys::ioOk) return io;
    if (const sys::IoResult io = file.lock(sys::LockKind::Exclusive); io != sys::ioOk) return io;
    sys::IoResult io = file.seek(FormRecordOffset(journal.number));
    if (io == sys::ioOk) io = file.write(&journal.before, kFormRecordSize);
    if (io == sys::ioOk) io = file.flush();
    // The lock of an open file ends with its handle at the latest.
    (void)file.unlock();
    if (io != sys::ioOk) return io;
    return RemoveFormJournal(system, formFile);
}
