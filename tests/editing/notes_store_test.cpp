// The notes file on the fake system: its name and key, and saving a note
// without putting the other notes at risk.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/system/fake/fake_system.h"
#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/resourcefile.h"
#include "platform/ui/data/stringcollectionstream.h"
#include "platform/ui/views/memo.h"
#include "platform/ui/views/memostream.h"
#include "quillbox/editing/notememo.h"
#include "quillbox/store/notesfile.h"
#include "quillbox/store/notestore.h"
#include "tests/store/notes_files.h"

namespace notes_test {
namespace {

// The base name ends at the first dot, not the last: A.B.DAT gives A. Its case is kept, a name
// longer than eight characters is not shortened, and a name without a dot comes back whole.
TEST(NotesFile, NameKeyAndMessage) {
    struct NameCase {
        const char* formFile;
        const char* base;
    };
    const NameCase cases[] = {
        {"KUNDEN.DAT", "KUNDEN"},         {"Kunden.dat", "Kunden"}, {"ABCDEFGH.DAT", "ABCDEFGH"},
        {"KUNDEN2023.DAT", "KUNDEN2023"}, {"A.B.DAT", "A"},         {"NOEXT", "NOEXT"},
    };
    for (const NameCase& c : cases) EXPECT_EQ(NotesBaseName(c.formFile), c.base) << c.formFile;

    EXPECT_EQ(NoteKey(7), "FORM_7");
    EXPECT_EQ(NoteKey(32767), "FORM_32767");
    // The message puts the name in capitals, although the path below keeps the form file's
    // spelling. The literal is split after \x94, the code page 437 byte for ö, because the f that
    // follows is a hex digit and would be read as part of the escape.
    EXPECT_EQ(NotesFileErrorText("Kunden.dat"),
              "Die Notizdatei [KUNDEN.NOT] konnte nicht ge\x94"
              "ffnet werden. Die Notiz wurde nicht gespeichert!");
}

TEST(NotesFile, BesideTheFormFileFoundInAnyCaseCreatedInTheFormFilesSpelling) {
    sys::FakeSystem system;
    EXPECT_EQ(NotesFilePath(system, "/share/Kunden.DAT"), "/share/Kunden.not");
    system.putFile("/share/KUNDEN.NOT", "");
    system.putDirectory("/share/quilb.not");  // a directory of the name is no notes file
    EXPECT_EQ(NotesFilePath(system, "/share/Kunden.DAT"), "/share/KUNDEN.NOT");
    EXPECT_EQ(NotesFilePath(system, "/share/QUILB.DAT"), "/share/QUILB.not");
    // Two form files of one name in two directories have notes of their own.
    EXPECT_EQ(NotesFilePath(system, "/other/KUNDEN.DAT"), "/other/KUNDEN.not");
    EXPECT_EQ(OldNotesFilePath(system, "/app", "Kunden.DAT"), "/app/Kunden.not");
}

TEST(NotesFile, ReadFromBesideTheProgramOnlyWhileTheFormFileHasNone) {
    struct ReadCase {
        const char* name;
        std::vector<const char*> files;
        const char* formPath;
        const char* read;
    };
    const ReadCase cases[] = {
        {"none anywhere", {}, "/share/KUNDEN.DAT", "/share/KUNDEN.not"},
        {"only DOS's beside the program", {"/app/KUNDEN.NOT"}, "/share/KUNDEN.DAT", "/app/KUNDEN.NOT"},
        {"both: the form file's own",
         {"/app/KUNDEN.not", "/share/kunden.not"},
         "/share/KUNDEN.DAT",
         "/share/kunden.not"},
        {"form file beside the program", {"/app/QUILB.NOT"}, "/app/QUILB.DAT", "/app/QUILB.NOT"},
        {"another name's notes are not read", {"/app/ANDERE.not"}, "/share/KUNDEN.DAT", "/share/KUNDEN.not"},
    };
    for (const ReadCase& c : cases) {
        sys::FakeSystem system;
        system.putDirectory("/app");
        system.putDirectory("/share");
        for (const char* file : c.files) system.putFile(file, "");
        EXPECT_EQ(NotesFileToRead(system, "/app", c.formPath), c.read) << c.name;
    }
}

class ReplaceNoteTest : public ::testing::Test {
protected:
    ReplaceNoteTest() {
        registerMemo(registry);
        registry.setErrorHandler([this](TStream&) { ++streamErrors; });
    }

    bool replace(const std::string& key, const std::string& text) { return save(key, text) == NotesResult::Done; }
    NotesResult save(const std::string& key, const std::string& text,
                     const std::optional<StoredNote>& loaded = std::nullopt, const char* path = kPath) {
        TMemo memo(TRect(2, 2, 47, 9), nullptr, nullptr, 512);
        memo.setText(text);
        report = {};
        return SaveNote(system, path, key, StoredMemoOf(memo), loaded, report);
    }
    static StoredNote storedFormOf(const TStreamRegistry& registry, const std::string& text) {
        TMemo memo(TRect(2, 2, 47, 9), nullptr, nullptr, 512);
        memo.setText(text);
        return StoredFormOf(&registry, &memo);
    }
    // The names in /app: the notes file and nothing left behind.
    std::vector<std::string> appFiles() {
        std::vector<sys::DirEntry> entries;
        EXPECT_EQ(system.listDirectory("/app", entries), sys::ioOk);
        std::vector<std::string> names;
        for (const sys::DirEntry& e : entries)
            if (!e.isDirectory) names.push_back(e.name);
        return names;
    }

    static constexpr const char* kPath = "/app/KUNDEN.not";
    sys::FakeSystem system;
    TStreamRegistry registry;
    NotesReport report;
    int streamErrors = 0;
};

TEST_F(ReplaceNoteTest, ReplacesTheNoteOfItsKeyAndKeepsTheOthers) {
    EXPECT_TRUE(replace("FORM_2", "zwei"));
    EXPECT_EQ(NotesIn(*system.fileBytes(kPath)), (Notes{{"FORM_2", "zwei"}}));

    system.putFile(kPath, NotesFileBytes({{"FORM_1", "eins"}, {"FORM_2", "alt"}, {"FORM_10", "zehn"}}));
    EXPECT_TRUE(replace("FORM_2", "neu\r\nzweite Zeile"));
    EXPECT_EQ(NotesIn(*system.fileBytes(kPath)),
              (Notes{{"FORM_1", "eins"}, {"FORM_2", "neu\r\nzweite Zeile"}, {"FORM_10", "zehn"}}));
    EXPECT_EQ(appFiles(), std::vector<std::string>{"KUNDEN.not"});
    EXPECT_EQ(streamErrors, 0);
}

TEST_F(ReplaceNoteTest, AFailureOnTheWayLeavesTheOldFileAsItWas) {
    const std::string big(500, 'x');
    const std::string old = NotesFileBytes({{"FORM_1", big}, {"FORM_2", big}, {"FORM_3", big}});
    struct FailureCase {
        const char* name;
        sys::FailureRule rule;
    };
    // The rules follow the save in its order: read the old file, create a temporary one in /app,
    // write, flush, rename. The last three name no path, as the temporary file's name is not known
    // beforehand.
    const FailureCase cases[] = {
        {"old file unreadable", {sys::Operation::Read, kPath, sys::ioGeneralFailure, 1}},
        {"new file cannot be created", {sys::Operation::CreateTemporary, "/app", sys::ioTooManyOpenFiles, 1}},
        {"write fails", {sys::Operation::Write, "", sys::ioWriteFault, 1}},
        {"flush to the medium fails", {sys::Operation::Flush, "", sys::ioWriteFault, 1}},
        {"rename fails", {sys::Operation::Rename, "", sys::ioAccessDenied, 1}},
    };
    for (const FailureCase& c : cases) {
        system.putFile(kPath, old);
        system.addFailure(c.rule);
        EXPECT_FALSE(replace("FORM_2", "neu")) << c.name;
        // Ties the refusal to the planned step: a rule still pending would mean that the save gave
        // up earlier, for another reason.
        EXPECT_EQ(system.pendingFailures(), 0u) << c.name << ": the failure never came";
        system.clearFailures();
        EXPECT_EQ(system.fileBytes(kPath), old) << c.name;
        EXPECT_EQ(appFiles(), std::vector<std::string>{"KUNDEN.not"}) << c.name;
    }

    // The disk filling up half way through the new file.
    system.putFile(kPath, old);
    system.setFreeSpace("/app", 700, 1u << 30);  // the new file needs about 1100 bytes
    EXPECT_FALSE(replace("FORM_2", "neu"));
    EXPECT_EQ(system.fileBytes(kPath), old);
    EXPECT_EQ(appFiles(), std::vector<std::string>{"KUNDEN.not"});
}

TEST_F(ReplaceNoteTest, AProtectedFileIsRefusedAndStaysAsItIs) {
    const std::string old = NotesFileBytes({{"FORM_1", "eins"}});
    system.putFile(kPath, old, /*readOnly=*/true);
    EXPECT_FALSE(replace("FORM_1", "neu"));
    EXPECT_EQ(system.fileBytes(kPath), old);

    system.setReadOnly(kPath, false);
    // The file itself may be written again; the directory alone now refuses, which is enough
    // because the new version is made as another file in it.
    system.setReadOnly("/app", true);
    EXPECT_FALSE(replace("FORM_1", "neu"));
    EXPECT_EQ(system.fileBytes(kPath), old);
    system.setReadOnly("/app", false);

    system.addMount("/floppy", 1u << 20, 1u << 20);
    system.putFile("/floppy/KUNDEN.not", old);
    system.setWriteProtected("/floppy", true);
    EXPECT_EQ(save("FORM_1", "neu", std::nullopt, "/floppy/KUNDEN.not"), NotesResult::Failed);
    EXPECT_EQ(system.fileBytes("/floppy/KUNDEN.not"), old);
    EXPECT_EQ(appFiles(), std::vector<std::string>{"KUNDEN.not"});
}

TEST_F(ReplaceNoteTest, ADamagedFileIsKeptBesideAndItsReadableNotesCarriedOver) {
    // No resource file at all: it holds no note; it is kept as it was.
    system.putFile(kPath, "kein Notizbuch");
    EXPECT_TRUE(replace("FORM_1", "eins"));
    EXPECT_EQ(NotesIn(*system.fileBytes(kPath)), (Notes{{"FORM_1", "eins"}}));
    EXPECT_EQ(report.backup, "KUNDEN.n01");
    EXPECT_EQ(system.fileBytes("/app/KUNDEN.n01"), "kein Notizbuch");

    // Cut inside its index: the notes whose entries are whole keep their
    // keys; the one whose entry was cut off keeps its text under a key of
    // its own.
    const std::string three = NotesFileBytes({{"FORM_1", "eins"}, {"FORM_2", "zwei"}, {"FORM_3", "drei"}});
    system.putFile(kPath, three.substr(0, three.size() - 3));
    EXPECT_TRUE(replace("FORM_4", "vier"));
    EXPECT_EQ(NotesIn(*system.fileBytes(kPath)),
              (Notes{{"FORM_1", "eins"}, {"FORM_2", "zwei"}, {"FORM_4", "vier"}, {"GERETTET_1", "drei"}}));
    EXPECT_EQ(report.backup, "KUNDEN.n02");
    EXPECT_EQ(report.rescued, 1u);
    EXPECT_EQ(system.fileBytes("/app/KUNDEN.n02"), three.substr(0, three.size() - 3));

    // A stored object that is no memo is dropped; the notes around it stay.
    TStreamRegistry withLists;
    registerMemo(withLists);
    registerStringCollection(withLists);
    TResourceFile mixed(
        std::make_unique<TMemoryStream>(NotesFileBytes({{"FORM_1", "eins"}, {"FORM_3", "drei"}}), &withLists));
    TStringCollection list(10, 2);
    list.insert("keine Notiz");
    mixed.put(&list, "FORM_2");
    mixed.flush();
    system.putFile(kPath, static_cast<TMemoryStream&>(mixed.stream()).bytes());
    EXPECT_TRUE(replace("FORM_4", "vier"));
    EXPECT_EQ(NotesIn(*system.fileBytes(kPath)), (Notes{{"FORM_1", "eins"}, {"FORM_3", "drei"}, {"FORM_4", "vier"}}));
    EXPECT_EQ(report.backup, "KUNDEN.n03");
}

// A file cut short before its index (a copy that broke off, a write of the
// index that never ended) has lost every key, but not the notes' texts:
// each note whose bytes are whole is found by reading the stored notes one
// after the other, and kept.
TEST_F(ReplaceNoteTest, AFileThatLostItsIndexKeepsEveryWholeNote) {
    const Notes six{{"FORM_1", "eins"}, {"FORM_2", "zwei"}, {"FORM_3", "drei"},
                    {"FORM_4", "vier"}, {"FORM_5", "fünf"}, {"FORM_6", "sechs"}};
    const std::string whole = NotesFileBytes(six);
    const std::size_t index = static_cast<unsigned char>(whole[4]) | static_cast<unsigned char>(whole[5]) << 8;
    struct CutCase {
        const char* name;
        std::size_t length;
        std::size_t rescued;
    };
    const CutCase cases[] = {
        {"cut where the index begins", index, 6},
        {"cut inside the index's count", index + 2, 6},
        {"cut inside the last note", index - 3, 5},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        (void)system.erase(kPath);  // there may be none
        for (int n = 1; n <= 3; ++n) (void)system.erase("/app/KUNDEN.n0" + std::to_string(n));
        system.putFile(kPath, whole.substr(0, c.length));
        EXPECT_TRUE(replace("FORM_7", "sieben"));
        EXPECT_EQ(report.rescued, c.rescued);
        EXPECT_EQ(report.backup, "KUNDEN.n01");
        EXPECT_EQ(system.fileBytes("/app/KUNDEN.n01"), whole.substr(0, c.length));
        const Notes now = NotesIn(*system.fileBytes(kPath));
        EXPECT_EQ(now.size(), c.rescued + 1);
        EXPECT_EQ(now.at("FORM_7"), "sieben");
        std::set<std::string> texts;
        for (const auto& [key, text] : now)
            if (key != "FORM_7") texts.insert(text);
        std::set<std::string> expected;
        for (const auto& [key, text] : six) expected.insert(text);
        if (c.rescued == 5) expected.erase("sechs");  // stored last, its bytes cut
        EXPECT_EQ(texts, expected);
        EXPECT_NE(NotesBackupText("KUNDEN.DAT", report).find(std::to_string(c.rescued) + " Notizen hatten keine"),
                  std::string::npos);
    }

    // Saved again, the rescued notes stay as they are; none is rescued twice.
    EXPECT_TRUE(replace("FORM_1", "eins neu"));
    EXPECT_TRUE(report.backup.empty());
    EXPECT_EQ(NotesIn(*system.fileBytes(kPath)).size(), 7u);
}

// A share's client gives a file that another machine has just replaced,
// on the first open after it, only up to the old file's size (sshfs does,
// while a handle of the file is open or its attributes are fresh): the new
// bytes cut short, which would read as a damaged file. Such bytes are read
// again, and count once two reads agree.
TEST(NotesFileBytes, WhatDoesNotReadWholeIsReadAgainUntilTwoReadsAgree) {
    const std::string whole = NotesFileBytes({{"FORM_1", "eins"}, {"FORM_2", "zwei"}});
    const std::string cut = whole.substr(0, whole.size() - 7);
    const std::string other = NotesFileBytes({{"FORM_1", "eins"}}).substr(0, 30);
    struct ReadCase {
        const char* name;
        std::vector<std::string> reads;  // what each read gives, in turn
        std::string result;
        std::size_t readsDone;
    };
    const ReadCase cases[] = {
        {"whole at once", {whole}, whole, 1},
        {"an empty file is whole", {""}, "", 1},
        {"cut short once, as after a replacement elsewhere", {cut, whole}, whole, 2},
        {"damaged for good: the same bytes twice", {cut, cut}, cut, 2},
        {"no notes file at all, twice", {"kaputt", "kaputt"}, "kaputt", 2},
        {"still changing: the last read counts", {cut, other, cut, other}, other, 4},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t done = 0;
        std::string bytes;
        const sys::IoResult io = ReadSettledNotesBytes(
            [&](std::string& read) {
                read = c.reads.at(std::min(done, c.reads.size() - 1));
                ++done;
                return sys::ioOk;
            },
            bytes);
        EXPECT_EQ(io, sys::ioOk);
        EXPECT_EQ(bytes, c.result);
        EXPECT_EQ(done, c.readsDone);
    }
    // A read that fails on the way says so.
    int reads = 0;
    std::string bytes;
    EXPECT_EQ(ReadSettledNotesBytes(
                  [&](std::string& read) {
                      read = cut;
                      return ++reads == 2 ? sys::ioReadFault : sys::ioOk;
                  },
                  bytes),
              sys::ioReadFault);
}

TEST_F(ReplaceNoteTest, ANoteAnotherInstanceSavedMeanwhileIsNotOverwritten) {
    system.putFile(kPath, NotesFileBytes({{"FORM_1", "eins"}}));
    const std::string before = *system.fileBytes(kPath);
    // Loaded as "alt", or as no note at all; the file holds "eins" now.
    EXPECT_EQ(save("FORM_1", "meins", storedFormOf(registry, "alt")), NotesResult::ChangedElsewhere);
    // An empty StoredNote says that there was no note on loading, unlike nullopt, which asks for
    // no comparison.
    EXPECT_EQ(save("FORM_1", "meins", StoredNote{}), NotesResult::ChangedElsewhere);
    EXPECT_EQ(system.fileBytes(kPath), before);
    // What was loaded matches the file again, so the save goes through; FORM_2 had no note and
    // still has none, which matches as well.
    EXPECT_EQ(save("FORM_1", "meins", storedFormOf(registry, "eins")), NotesResult::Done);
    EXPECT_EQ(save("FORM_2", "zwei", StoredNote{}), NotesResult::Done);
    EXPECT_EQ(NotesIn(*system.fileBytes(kPath)), (Notes{{"FORM_1", "meins"}, {"FORM_2", "zwei"}}));

    // While another instance holds the notes file, nothing is written.
    std::unique_ptr<sys::File> other;
    // The handle keeps its exclusive lock until the end of the test. No loaded note is passed, so
    // the refusal comes from the lock and not from a comparison.
    ASSERT_EQ(system.open(kPath, sys::OpenMode::ReadWrite, other), sys::ioOk);
    ASSERT_EQ(other->lock(sys::LockKind::Exclusive), sys::ioOk);
    EXPECT_EQ(save("FORM_3", "drei"), NotesResult::Failed);
    EXPECT_EQ(NotesIn(*system.fileBytes(kPath)), (Notes{{"FORM_1", "meins"}, {"FORM_2", "zwei"}}));
}

}  // namespace
}  // namespace notes_test
