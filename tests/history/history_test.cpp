#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "platform/system/calendar.h"
#include "platform/system/fake/fake_system.h"
#include "quillbox/history/checksum.h"
#include "quillbox/history/historyentry.h"
#include "quillbox/history/historyfile.h"
#include "quillbox/history/historyformat.h"
#include "tests/store/form_bytes.h"

namespace {

using form_bytes::CustomerForm;
using form_bytes::FileOfForms;
using form_bytes::RecordBytes;

constexpr const char* kForms = "/d/KUNDEN.DAT";
constexpr const char* kHistory = "/d/KUNDEN.DAT.hst";
constexpr std::int64_t kForm = static_cast<std::int64_t>(kFormRecordSize);

FormRecord Edited(int n) {
    FormRecord form = CustomerForm(n);
    form.CustomerPart.City.set("Neustadt");
    return form;
}

class HistoryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(system.putFile(kForms, FileOfForms(3, CustomerForm))); }

    std::int64_t formFileSize() { return static_cast<std::int64_t>(system.fileBytes(kForms)->size()); }

    // The change as it is described, and as the form file then holds it.
    hist::Change describe(hist::Shape shape, int number) {
        hist::Change change;
        change.shape = shape;
        change.number = number;
        change.formFileSize = formFileSize();
        switch (shape) {
            case hist::Shape::Overwrite:
                change.kind = hist::Kind::Changed;
                before = CustomerForm(number);
                after = Edited(number);
                change.before = &before;
                change.after = &after;
                break;
            case hist::Shape::Append:
                change.kind = hist::Kind::New;
                after = CustomerForm(number);
                change.after = &after;
                break;
            case hist::Shape::Delete:
                change.kind = hist::Kind::Deleted;
                before = CustomerForm(number);
                change.before = &before;
                change.note = note;
                break;
        }
        return change;
    }
    void make(const hist::Change& change) {
        std::string bytes = *system.fileBytes(kForms);
        const auto at = static_cast<std::size_t>((change.number - 1) * kForm);
        if (change.shape == hist::Shape::Delete) {
            // A deletion writes the whole forms anew, without a piece of one at the end.
            bytes.resize(bytes.size() - bytes.size() % kFormRecordSize);
            bytes.erase(at, kFormRecordSize);
        } else {
            bytes.replace(at, std::min(kFormRecordSize, bytes.size() - std::min(at, bytes.size())),
                          RecordBytes(*change.after));
        }
        ASSERT_TRUE(system.putFile(kForms, bytes));
    }
    // One change with its entry, as a write path makes it: the entry, the
    // change, the completion.
    std::uint32_t record(hist::Shape shape, int number, bool made = true) {
        const hist::Change change = describe(shape, number);
        std::unique_ptr<sys::File> formFile;
        EXPECT_EQ(system.open(kForms, sys::OpenMode::Read, formFile), sys::ioOk);
        hist::HistoryEntry entry(&system, kForms);
        entry.setLimits(limits);
        EXPECT_EQ(entry.begin(*formFile, change), sys::ioOk);
        if (made) make(change);
        entry.complete(made);
        return entry.id();
    }
    hist::HistoryScan read() {
        std::unique_ptr<sys::File> formFile;
        EXPECT_EQ(system.open(kForms, sys::OpenMode::Read, formFile), sys::ioOk);
        hist::HistoryScan scan;
        EXPECT_EQ(hist::ReadHistory(system, kForms, formFile.get(), scan), sys::ioOk);
        return scan;
    }

    sys::FakeSystem system;
    hist::Limits limits;
    FormRecord before{}, after{};
    std::string note = std::string("NOTE\x01\x02", 6) + std::string(300, 'n');
};

TEST_F(HistoryTest, EachShapeKeepsItsFormsAndNoteWhole) {
    struct Case {
        hist::Shape shape;
        int number;
        hist::Kind kind;
        const char* name;
    } cases[] = {
        {hist::Shape::Overwrite, 2, hist::Kind::Changed, "Kunde 2"},
        {hist::Shape::Append, 4, hist::Kind::New, "Kunde 4"},
        {hist::Shape::Delete, 1, hist::Kind::Deleted, "Kunde 1"},
    };
    system.setNow(2026, 12, 24, 9, 15, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        describe(c.shape, c.number);
        const FormRecord wasBefore = before, wasAfter = after;
        const std::uint32_t id = record(c.shape, c.number);
        const hist::HistoryScan scan = read();
        const hist::EntryInfo* entry = hist::FindEntry(scan, id);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->kind, c.kind);
        EXPECT_EQ(entry->state, hist::State::Done);
        EXPECT_EQ(entry->number, c.number);
        EXPECT_EQ(entry->name, c.name);
        EXPECT_EQ(entry->machine, system.machineName());
        EXPECT_EQ(entry->user, "tester");
        EXPECT_EQ(entry->localSeconds, sys::secondsFromDateTime(system.now()));
        hist::EntryContents contents;
        ASSERT_EQ(hist::ReadEntryOf(system, kForms, *entry, contents), sys::ioOk);
        ASSERT_EQ(contents.before.has_value(), c.shape != hist::Shape::Append);
        ASSERT_EQ(contents.after.has_value(), c.shape != hist::Shape::Delete);
        if (contents.before) {
            EXPECT_EQ(RecordBytes(*contents.before), RecordBytes(wasBefore));
        }
        if (contents.after) {
            EXPECT_EQ(RecordBytes(*contents.after), RecordBytes(wasAfter));
        }
        EXPECT_EQ(contents.note, c.shape == hist::Shape::Delete ? note : "");
    }
    EXPECT_EQ(read().entries.size(), 3u);
}

// A program that ended after its entry reached the disk: the next change
// judges the entry by the form file as the ended program left it.
TEST_F(HistoryTest, AnEntryLeftOpenIsJudgedByTheFormFile) {
    struct Case {
        hist::Shape shape;
        int number;
        bool made;
        std::size_t piece = 0;  // bytes of a form cut short at the file's end, which an append writes over
    } cases[] = {
        {hist::Shape::Overwrite, 2, true},    {hist::Shape::Overwrite, 2, false},   {hist::Shape::Append, 4, true},
        {hist::Shape::Append, 4, false},      {hist::Shape::Delete, 3, true},       {hist::Shape::Delete, 3, false},
        {hist::Shape::Append, 4, true, 100},  {hist::Shape::Append, 4, false, 100}, {hist::Shape::Delete, 3, true, 100},
        {hist::Shape::Delete, 3, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shape) * 1000 + c.made * 100 + static_cast<int>(c.piece));
        ASSERT_TRUE(system.putFile(kForms, FileOfForms(3, CustomerForm) + std::string(c.piece, 'p')));
        (void)system.erase(kHistory);
        std::uint32_t id = 0;
        {
            const hist::Change change = describe(c.shape, c.number);
            std::unique_ptr<sys::File> formFile;
            ASSERT_EQ(system.open(kForms, sys::OpenMode::Read, formFile), sys::ioOk);
            hist::HistoryEntry entry(&system, kForms);
            ASSERT_EQ(entry.begin(*formFile, change), sys::ioOk);
            id = entry.id();
            if (c.made) make(change);
        }  // ended: no completion
        // Nobody has judged it yet: a reader judges it as well.
        const hist::State expected = c.made ? hist::State::Done : hist::State::NotDone;
        EXPECT_EQ(hist::FindEntry(read(), id)->state, expected);
        record(hist::Shape::Overwrite, 1);
        const hist::HistoryScan scan = read();
        ASSERT_EQ(scan.entries.size(), 2u);
        EXPECT_EQ(scan.entries[0].state, expected);
        EXPECT_EQ(scan.entries[1].id, id + 1);
        // The judgement is stored: it holds whatever the form file does later.
        std::unique_ptr<sys::File> history;
        ASSERT_EQ(system.open(kHistory, sys::OpenMode::Read, history), sys::ioOk);
        hist::HistoryScan stored;
        ASSERT_EQ(hist::ScanHistory(*history, stored), sys::ioOk);
        EXPECT_EQ(stored.entries[0].state, expected);
    }
}

TEST_F(HistoryTest, AFailedWriteOfTheEntryIsReportedAndLeavesNoDoneEntry) {
    struct Case {
        sys::Operation operation;
        sys::IoResult code;
    } cases[] = {
        {sys::Operation::Open, sys::ioAccessDenied},
        {sys::Operation::Write, sys::ioDiskFull},
        {sys::Operation::Flush, sys::ioWriteFault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.operation));
        record(hist::Shape::Overwrite, 1);
        system.addFailure({c.operation, kHistory, c.code, 1});
        const hist::Change change = describe(hist::Shape::Overwrite, 2);
        std::unique_ptr<sys::File> formFile;
        ASSERT_EQ(system.open(kForms, sys::OpenMode::Read, formFile), sys::ioOk);
        hist::HistoryEntry entry(&system, kForms);
        EXPECT_EQ(entry.begin(*formFile, change), c.code);
        entry.complete(false);
        system.clearFailures();
        // The change was not made: whatever reached the file is not done.
        for (const hist::EntryInfo& info : read().entries)
            if (info.number == 2) {
                EXPECT_EQ(info.state, hist::State::NotDone);
            }
        (void)system.erase(kHistory);
    }
}

// A history that is no history file any more is kept aside whole and
// started anew from the entries before the damage; the change goes on.
TEST_F(HistoryTest, ADamagedHistoryIsKeptAsideAndStartedAnew) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        std::size_t entriesKept;
    } cases[] = {
        {"bad magic", [](std::string& b) { b[0] = 'X'; }, 0},
        {"cut short in the last entry", [](std::string& b) { b.resize(b.size() - hist::kRecordHeaderSize - 100); }, 1},
        {"bytes after the last record", [](std::string& b) { b += "junk"; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(system.putFile(kForms, FileOfForms(3, CustomerForm)));
        (void)system.erase(kHistory);
        (void)system.erase("/d/KUNDEN.DAT.h01");
        record(hist::Shape::Overwrite, 1);
        record(hist::Shape::Overwrite, 2);
        std::string bytes = *system.fileBytes(kHistory);
        c.damage(bytes);
        ASSERT_TRUE(system.putFile(kHistory, bytes));

        std::unique_ptr<sys::File> formFile;
        ASSERT_EQ(system.open(kForms, sys::OpenMode::Read, formFile), sys::ioOk);
        const hist::Change change = describe(hist::Shape::Overwrite, 3);
        hist::HistoryEntry entry(&system, kForms);
        ASSERT_EQ(entry.begin(*formFile, change), sys::ioOk);
        make(change);
        entry.complete(true);
        EXPECT_EQ(entry.keptAside(), "/d/KUNDEN.DAT.h01");
        EXPECT_EQ(system.fileBytes("/d/KUNDEN.DAT.h01"), bytes);
        const hist::HistoryScan scan = read();
        EXPECT_FALSE(scan.damaged);
        ASSERT_EQ(scan.entries.size(), c.entriesKept + 1);
        EXPECT_EQ(scan.entries.back().number, 3);
        EXPECT_EQ(scan.entries.back().state, hist::State::Done);
    }
}

// Damage inside the file costs the entry it hits: the reader goes on at
// the next intact record, and the writer appends after the last.
TEST_F(HistoryTest, DamageInsideTheHistoryLosesOnlyTheEntryItHits) {
    record(hist::Shape::Overwrite, 1);
    record(hist::Shape::Overwrite, 2);
    std::string bytes = *system.fileBytes(kHistory);
    // In the second entry's record header (after the first entry, its two
    // forms and its completion).
    bytes[hist::kFileHeaderSize + 2 * hist::kRecordHeaderSize + 2 * kFormRecordSize + 20] ^= 1;
    ASSERT_TRUE(system.putFile(kHistory, bytes));
    const std::uint32_t third = record(hist::Shape::Delete, 3);
    const hist::HistoryScan scan = read();
    EXPECT_TRUE(scan.damaged);
    ASSERT_EQ(scan.entries.size(), 2u);
    EXPECT_EQ(scan.entries[0].number, 1);
    EXPECT_EQ(scan.entries[1].id, third);
    EXPECT_EQ(scan.entries[1].state, hist::State::Done);
}

// Bytes lost inside an entry: it claims more than it has, so the records
// after it are looked for from its start. A rewrite leaves it out.
TEST_F(HistoryTest, AnEntryCutShortInsideTheFileHidesNoOther) {
    record(hist::Shape::Overwrite, 1);
    record(hist::Shape::Overwrite, 2);
    std::string bytes = *system.fileBytes(kHistory);
    // Inside the second entry's forms (after the first entry and its completion).
    bytes.erase(hist::kFileHeaderSize + 3 * hist::kRecordHeaderSize + 2 * kFormRecordSize + 1000, 500);
    ASSERT_TRUE(system.putFile(kHistory, bytes));
    const std::uint32_t third = record(hist::Shape::Overwrite, 3);
    hist::HistoryScan scan = read();
    ASSERT_EQ(scan.entries.size(), 3u);
    EXPECT_EQ(scan.entries[1].number, 2);
    EXPECT_EQ(scan.entries[2].id, third);
    EXPECT_EQ(scan.entries[2].state, hist::State::Done);
    hist::EntryContents contents;
    EXPECT_EQ(hist::ReadEntryOf(system, kForms, scan.entries[0], contents), sys::ioOk);
    EXPECT_EQ(hist::ReadEntryOf(system, kForms, scan.entries[1], contents), hist::ioEntryDamaged);

    limits.maxEntries = 3;
    record(hist::Shape::Overwrite, 1);
    // The damaged file, with what came after it, is kept aside whole.
    const std::string kept = system.fileBytes("/d/KUNDEN.DAT.h01").value_or("");
    EXPECT_EQ(kept.substr(0, bytes.size()), bytes);
    scan = read();
    EXPECT_FALSE(scan.damaged);
    ASSERT_EQ(scan.entries.size(), 2u) << "the newest three, of them the damaged one left out";
    EXPECT_EQ(scan.entries[0].id, third);
}

TEST_F(HistoryTest, AnEntryWhoseFormsWereAlteredIsDamaged) {
    const std::uint32_t id = record(hist::Shape::Delete, 2);
    std::string bytes = *system.fileBytes(kHistory);
    bytes[hist::kFileHeaderSize + hist::kRecordHeaderSize + 40] ^= 0x20;
    ASSERT_TRUE(system.putFile(kHistory, bytes));
    const hist::HistoryScan scan = read();
    hist::EntryContents contents;
    EXPECT_EQ(hist::ReadEntryOf(system, kForms, *hist::FindEntry(scan, id), contents), hist::ioEntryDamaged);
}

TEST_F(HistoryTest, PruningKeepsTheNewestEntries) {
    limits.maxEntries = 10;
    limits.maxDays = 0;
    for (int i = 0; i < 10; ++i) record(hist::Shape::Overwrite, 1 + i % 3);
    EXPECT_EQ(read().entries.size(), 10u);
    const std::uint32_t newest = record(hist::Shape::Overwrite, 2);
    hist::HistoryScan scan = read();
    ASSERT_EQ(scan.entries.size(), 9u);
    EXPECT_EQ(scan.entries.front().id, newest - 8);
    EXPECT_EQ(scan.entries.back().id, newest);
    for (const hist::EntryInfo& entry : scan.entries) EXPECT_EQ(entry.state, hist::State::Done);
    // The counts go on from the pruned file: ids stay unique.
    EXPECT_EQ(record(hist::Shape::Overwrite, 3), newest + 1);
    EXPECT_EQ(read().entries.size(), 10u);
}

// On a share with Windows rules nothing open can be renamed over: the
// history's own handle must not keep its rewrite out.
TEST_F(HistoryTest, RewritesWorkWhereOpenFilesCannotBeReplaced) {
    system.setRefusesRemovingOpenFiles(true);
    limits.maxEntries = 3;
    limits.maxDays = 0;
    for (int i = 0; i < 4; ++i) record(hist::Shape::Overwrite, 1 + i % 3);
    hist::HistoryScan scan = read();
    ASSERT_EQ(scan.entries.size(), 3u) << "pruned";
    EXPECT_EQ(scan.entries.front().id, 2u);

    std::string bytes = *system.fileBytes(kHistory);
    bytes += "junk";
    ASSERT_TRUE(system.putFile(kHistory, bytes));
    record(hist::Shape::Overwrite, 2);
    scan = read();
    EXPECT_FALSE(scan.damaged) << "started anew";
    EXPECT_EQ(system.fileBytes("/d/KUNDEN.DAT.h01"), bytes);
    ASSERT_EQ(scan.entries.size(), 3u);
    EXPECT_EQ(scan.entries.back().id, 5u);
    EXPECT_EQ(scan.entries.back().state, hist::State::Done);
}

// A share's client that still takes a removed history's name for an
// existing file answers 2 to an open that may create: the entry is
// written all the same, into a history started anew.
TEST_F(HistoryTest, AHistoryRemovedElsewhereIsStartedAnew) {
    record(hist::Shape::Overwrite, 1);
    ASSERT_EQ(system.erase(kHistory), sys::ioOk);
    system.addFailure({sys::Operation::Open, kHistory, sys::ioFileNotFound, 1});
    const std::uint32_t id = record(hist::Shape::Overwrite, 2);
    const hist::HistoryScan scan = read();
    ASSERT_EQ(scan.entries.size(), 1u);
    EXPECT_EQ(scan.entries[0].id, id);
    EXPECT_EQ(scan.entries[0].number, 2);
    EXPECT_EQ(scan.entries[0].state, hist::State::Done);
}

// Two machines append to one history on a share whose clients answer a
// file's size from what they saw last: each entry goes after the other
// machine's, none overwrites one.
TEST_F(HistoryTest, EntriesOfTwoMachinesOnAShareAllStay) {
    system.setShared("/d", true);
    system.setSizesFromCache(true);
    std::unique_ptr<sys::FakeSystem> other = system.otherMachine("PC2");
    auto recordOn = [&](sys::FakeSystem& machine, int number) {
        const hist::Change change = describe(hist::Shape::Overwrite, number);
        std::unique_ptr<sys::File> formFile;
        ASSERT_EQ(machine.open(kForms, sys::OpenMode::Read, formFile), sys::ioOk);
        hist::HistoryEntry entry(&machine, kForms);
        ASSERT_EQ(entry.begin(*formFile, change), sys::ioOk);
        make(change);
        entry.complete(true);
    };
    recordOn(*other, 1);
    recordOn(system, 2);
    recordOn(*other, 3);
    const hist::HistoryScan scan = read();
    EXPECT_FALSE(scan.damaged);
    ASSERT_EQ(scan.entries.size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(scan.entries[i].id, i + 1);
        EXPECT_EQ(scan.entries[i].number, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(scan.entries[i].machine, i == 1 ? system.machineName() : "PC2");
        EXPECT_EQ(scan.entries[i].state, hist::State::Done);
    }
}

TEST_F(HistoryTest, PruningDropsEntriesOlderThanTheDays) {
    limits.maxDays = 90;
    limits.maxEntries = 20;  // the newest two are kept whatever their age
    record(hist::Shape::Overwrite, 1);
    system.advanceClock(50 * 86400);
    const std::uint32_t middle = record(hist::Shape::Overwrite, 2);
    system.advanceClock(41 * 86400);  // the first is 91 days old: within a day's grace
    record(hist::Shape::Overwrite, 3);
    EXPECT_EQ(read().entries.size(), 3u);
    system.advanceClock(86400 + 1);
    const std::uint32_t last = record(hist::Shape::Overwrite, 1);
    const hist::HistoryScan scan = read();
    ASSERT_EQ(scan.entries.size(), 3u);
    EXPECT_EQ(scan.entries.front().id, middle);
    EXPECT_EQ(scan.entries.back().id, last);
}

// One machine whose clock runs a year ahead saves among machines whose
// clocks are right. Its first change in a row drops nothing; only from its
// second in a row does it take the others' entries for old, and even then
// the newest tenth of the limit stays.
TEST_F(HistoryTest, AClockRunningAheadNeverDropsTheNewestEntries) {
    constexpr std::int64_t kYear = 365 * 86400;
    limits.maxDays = 90;
    limits.maxEntries = 100;
    for (int i = 0; i < 30; ++i) {
        record(hist::Shape::Overwrite, 1 + i % 3);
        system.advanceClock(3600);
    }
    const auto aheadSaves = [&] {
        system.advanceClock(kYear);
        const std::uint32_t id = record(hist::Shape::Overwrite, 2);
        system.advanceClock(-kYear + 60);
        return id;
    };
    aheadSaves();
    EXPECT_EQ(read().entries.size(), 31u);
    record(hist::Shape::Overwrite, 1);
    aheadSaves();
    EXPECT_EQ(read().entries.size(), 33u) << "a change on a right clock came between";

    aheadSaves();
    const std::uint32_t newest = aheadSaves();
    const hist::HistoryScan scan = read();
    ASSERT_EQ(scan.entries.size(), 10u);
    EXPECT_EQ(scan.entries.front().id, newest - 9);
    EXPECT_EQ(scan.entries.back().id, newest);
    for (const hist::EntryInfo& entry : scan.entries) EXPECT_EQ(entry.state, hist::State::Done);
}

TEST_F(HistoryTest, ASaveThatChangesNothingHasNoEntry) {
    const FormRecord same = CustomerForm(2);
    std::unique_ptr<sys::File> formFile;
    ASSERT_EQ(system.open(kForms, sys::OpenMode::Read, formFile), sys::ioOk);
    hist::HistoryEntry entry(&system, kForms);
    ASSERT_EQ(
        entry.begin(*formFile, {hist::Kind::Changed, hist::Shape::Overwrite, 2, formFileSize(), &same, &same, {}}),
        sys::ioOk);
    entry.complete(true);
    EXPECT_EQ(entry.id(), 0u);
    EXPECT_TRUE(read().entries.empty());
}

TEST_F(HistoryTest, NoEntriesAllowedWritesNoHistory) {
    limits.maxEntries = 0;
    record(hist::Shape::Overwrite, 1);
    EXPECT_FALSE(system.fileBytes(kHistory).has_value());
}

// The history is named after the form file's whole name, so two form files
// of one base name (a copy KUNDEN.SIC beside KUNDEN.DAT) never share one.
TEST_F(HistoryTest, TheHistoryIsNamedAfterTheWholeFileNameInAnyLetterCase) {
    ASSERT_TRUE(system.putFile("/d/kunden.dat.HST", ""));
    EXPECT_EQ(hist::HistoryFilePath(system, kForms), "/d/kunden.dat.HST");
    EXPECT_EQ(hist::HistoryFilePath(system, "/d/KUNDEN.SIC"), "/d/KUNDEN.SIC.hst");
    EXPECT_EQ(hist::HistoryFilePath(system, "/d/Lager2024.dat"), "/d/Lager2024.dat.hst");
    EXPECT_EQ(hist::HistoryFilePath(system, "/d/OHNE"), "/d/OHNE.hst");
    ASSERT_TRUE(system.putFile("/d/kunden.dat.h01", ""));
    EXPECT_EQ(hist::HistoryBackupPath(system, "/d/kunden.dat.HST"), "/d/kunden.dat.h02");
}

// The checksum is CRC-32 as zip and PNG have it: the standard check value,
// and every length around the eight-byte steps.
TEST(HistoryChecksum, IsTheStandardCrc32) {
    EXPECT_EQ(hist::Crc32("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(hist::Crc32("", 0), 0u);
    const std::string text = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(hist::Crc32(text.data(), text.size()), 0x414FA339u);
    for (std::size_t split = 0; split <= text.size(); ++split)
        EXPECT_EQ(hist::Crc32(text.data() + split, text.size() - split, hist::Crc32(text.data(), split)), 0x414FA339u)
            << split;
}

TEST_F(HistoryTest, LimitsComeFromTheEnvironment) {
    struct Case {
        const char* entries;
        const char* days;
        std::uint32_t maxEntries;
        std::int64_t maxDays;
    } cases[] = {
        {nullptr, nullptr, 10000, 90}, {"500", "30", 500, 30},  {"0", "0", 0, 0},
        {"12x", "-1", 10000, 90},      {"", "365", 10000, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entries ? c.entries : "-") + "/" + (c.days ? c.days : "-"));
        system.unsetEnvironment("QUILLBOX_HISTORY_ENTRIES");
        system.unsetEnvironment("QUILLBOX_HISTORY_DAYS");
        if (c.entries) system.setEnvironment("QUILLBOX_HISTORY_ENTRIES", c.entries);
        if (c.days) system.setEnvironment("QUILLBOX_HISTORY_DAYS", c.days);
        const hist::Limits read = hist::LimitsFromEnvironment(system);
        EXPECT_EQ(read.maxEntries, c.maxEntries);
        EXPECT_EQ(read.maxDays, c.maxDays);
    }
}

}  // namespace

// Every backup name taken: the damaged history is still kept aside (over
// the last backup) and started anew, so the change gets its entry and a
// deletion, which needs one, is not refused from now on.
TEST_F(HistoryTest, ADamagedHistoryIsKeptAsideWhenEveryBackupNameIsTaken) {
    for (int n = 1; n <= 99; ++n)
        ASSERT_TRUE(system.putFile(std::string("/d/KUNDEN.DAT.h") + (n < 10 ? "0" : "") + std::to_string(n), "old"));
    record(hist::Shape::Overwrite, 1);
    std::string bytes = *system.fileBytes(kHistory);
    bytes += "junk";
    ASSERT_TRUE(system.putFile(kHistory, bytes));

    std::unique_ptr<sys::File> formFile;
    ASSERT_EQ(system.open(kForms, sys::OpenMode::Read, formFile), sys::ioOk);
    const hist::Change change = describe(hist::Shape::Delete, 3);
    hist::HistoryEntry entry(&system, kForms);
    ASSERT_EQ(entry.begin(*formFile, change), sys::ioOk);
    make(change);
    entry.complete(true);
    EXPECT_EQ(entry.keptAside(), "/d/KUNDEN.DAT.h99");
    EXPECT_EQ(system.fileBytes("/d/KUNDEN.DAT.h99"), bytes);
    EXPECT_EQ(system.fileBytes("/d/KUNDEN.DAT.h98"), "old");
    const hist::HistoryScan scan = read();
    EXPECT_FALSE(scan.damaged);
    ASSERT_EQ(scan.entries.size(), 2u);
    EXPECT_EQ(scan.entries.back().kind, hist::Kind::Deleted);
    EXPECT_EQ(scan.entries.back().state, hist::State::Done);
}

// Machine and user names are the system's (UTF-8); one too long for its
// 32 bytes is cut before the character the room ends in, not inside it.
TEST(HistoryFormat, ANameTooLongIsCutAtAWholeCharacter) {
    struct Case {
        std::string given, stored;
    } cases[] = {
        {std::string(31, 'a') + "\xC3\xBC" + "x", std::string(31, 'a')},                // ü across the end
        {std::string(30, 'a') + "\xE2\x82\xAC" + "x", std::string(30, 'a')},            // € across the end
        {std::string(30, 'a') + "\xC3\xBC" + "xy", std::string(30, 'a') + "\xC3\xBC"},  // ends at it
        {std::string(40, 'a'), std::string(32, 'a')},
    };
    for (const Case& c : cases) {
        hist::RecordHeader header;
        header.type = 'C';
        header.kindOrOutcome = 1;
        header.machine = c.given;
        header.user = c.given;
        hist::RecordHeader decoded;
        ASSERT_TRUE(hist::DecodeRecordHeader(hist::EncodeRecordHeader(header), decoded));
        EXPECT_EQ(decoded.machine, c.stored);
        EXPECT_EQ(decoded.user, c.stored);
    }
}
