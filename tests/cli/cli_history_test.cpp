// --history and --restore= on the fake system: the changes the program made
// to a form file listed newest first (narrowed by --forms=, as JSON with
// --export=json), and each taken back as the history window does it: a
// deleted form back at the end with its note, byte for byte; a changed form
// its state before, refused once a colleague changed it again.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/views/memostream.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/editing/deleteform.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/history/historyformat.h"
#include "quillbox/store/formfile.h"
#include "tests/cli/cli_fixture.h"
#include "tests/store/notes_files.h"

namespace cli_test {
namespace {

constexpr const char* kPath = "/d/K.DAT";

std::string FormAt(const std::string& file, int number) {
    return file.substr(static_cast<std::size_t>(number - 1) * kFormRecordSize, kFormRecordSize);
}

class History : public ::testing::Test {
protected:
    History() {
        system_.setNow(2026, 12, 24, 9, 15, 30);
        system_.putFile(kPath, FileOf(3));
        system_.putFile("/d/K.not", notes_test::NotesFileBytes({{"FORM_1", "erste"}, {"FORM_3", "dritte\r\nZeile"}}));
    }
    // A program of its own on the form file, as the screen has it open.
    struct Program {
        explicit Program(sys::FakeSystem& system, const char* path = kPath) {
            registerMemo(state.StreamRegistry);
            std::unique_ptr<sys::File> file;
            EXPECT_EQ(system.open(path, sys::OpenMode::ReadWrite, file), sys::ioOk);
            AdoptFormFile(state, path, std::move(file), &system);
        }
        ~Program() { CloseFormFile(state); }
        FormState state;
    };
    // Form `number` saved with a new city.
    void save(int number, const char* city, sys::FakeSystem& on) {
        Program program(on);
        FormState& state = program.state;
        ASSERT_EQ(ReadFormRecord(state, number, state.WorkingForm), sys::ioOk);
        state.WorkingForm.CustomerPart.City.set(city);
        ASSERT_EQ(WriteFormRecord(state, number, state.WorkingForm, &state.StoredForm), sys::ioOk);
    }
    void remove(int number, const char* path = kPath) {
        Program program(system_, path);
        ASSERT_TRUE(DeleteFormAndNotes(system_, program.state, number, nullptr).done());
    }
    // The changes of every kind but an import: save form 2, delete form 3
    // (with its note), an hour apart.
    void changeAll() {
        save(2, "Neustadt", system_);
        system_.advanceClock(3600);
        remove(3);
    }
    notes_test::Notes notes() { return notes_test::NotesIn(system_.fileBytes("/d/K.not").value_or("")); }

    sys::FakeSystem system_;
};

TEST_F(History, ListsTheChangesNewestFirst) {
    changeAll();
    system_.advanceClock(60);
    system_.putFile("/d/neu.csv", "Firma\nNeukunde\n");
    ASSERT_EQ(RunWords(system_, {"--import=csv", "/d/neu.csv", kPath, "--append"}).status, cli::kExitOk);

    const Outcome all = RunWords(system_, {"--history", kPath});
    ASSERT_EQ(all.status, cli::kExitOk) << all.err;
    EXPECT_EQ(all.out,
              "3\t2026-12-24 10:16:30\tFAKEPC/tester\timportiert\t3\tNeukunde\n"
              "2\t2026-12-24 10:15:30\tFAKEPC/tester\tgelöscht\t3\tKunde 3\n"
              "1\t2026-12-24 09:15:30\tFAKEPC/tester\tgeändert\t2\tKunde 2\n");
    EXPECT_EQ(all.err, "");

    const Outcome narrowed = RunWords(system_, {"--history", "--forms=1-2", kPath});
    EXPECT_EQ(narrowed.out, "1\t2026-12-24 09:15:30\tFAKEPC/tester\tgeändert\t2\tKunde 2\n");

    const Outcome json = RunWords(system_, {"--history", "--export=json", "--forms=3", kPath});
    ASSERT_EQ(json.status, cli::kExitOk) << json.err;
    const nlohmann::json entries = nlohmann::json::parse(json.out);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]["id"], 3);
    EXPECT_EQ(entries[1]["art"], "gelöscht");
    EXPECT_EQ(entries[1]["zeit"], "2026-12-24 10:15:30");
    EXPECT_EQ(entries[1]["rechner"], "FAKEPC");
    EXPECT_EQ(entries[1]["benutzer"], "tester");
    EXPECT_EQ(entries[1]["formular"], 3);
    EXPECT_EQ(entries[1]["name"], "Kunde 3");
    EXPECT_EQ(entries[1]["stand"], "erledigt");
    EXPECT_EQ(entries[1]["notiz"], true);
    EXPECT_EQ(entries[0]["notiz"], false);

    // A form file without a history has an empty one.
    system_.putFile("/d/L.DAT", FileOf(1));
    const Outcome none = RunWords(system_, {"--history", "/d/L.DAT"});
    EXPECT_EQ(none.status, cli::kExitOk);
    EXPECT_EQ(none.out, "");
}

TEST_F(History, ARestoreGivesTheFormBackByteForByte) {
    const std::string before = *system_.fileBytes(kPath);
    changeAll();
    // The deleted form 3 comes back as form 3 again (the last), its note with it.
    const Outcome back = RunWords(system_, {"--restore=2", kPath});
    ASSERT_EQ(back.status, cli::kExitOk) << back.err;
    EXPECT_EQ(back.out, "Eintrag 2: Formular 3 wiederhergestellt.\n");
    EXPECT_EQ(FormAt(*system_.fileBytes(kPath), 3), FormAt(before, 3));
    EXPECT_EQ(notes(), (notes_test::Notes{{"FORM_1", "erste"}, {"FORM_3", "dritte\r\nZeile"}}));
    // Form 2 its state before the save.
    ASSERT_EQ(RunWords(system_, {"--restore=1", kPath}).status, cli::kExitOk);
    EXPECT_EQ(*system_.fileBytes(kPath), before);
    const Outcome listed = RunWords(system_, {"--history", "--forms=2-3", kPath});
    EXPECT_EQ(listed.out.substr(0, listed.out.find('\n')),
              "4\t2026-12-24 10:15:30\tFAKEPC/tester\twiederhergestellt\t2\tKunde 2");
}

TEST_F(History, ARestoreThatWouldLoseSomethingIsRefused) {
    changeAll();
    system_.putFile("/d/neu.csv", "Firma\nNeukunde\n");
    ASSERT_EQ(RunWords(system_, {"--import=csv", "/d/neu.csv", kPath, "--append"}).status, cli::kExitOk);
    ASSERT_EQ(RunWords(system_, {"--restore=2", kPath}).status, cli::kExitOk);
    // A colleague on another machine saves form 2 again after the change.
    const std::unique_ptr<sys::FakeSystem> colleague = system_.otherMachine("PC2");
    save(2, "Altstadt", *colleague);
    struct Case {
        const char* id;
        const char* says;
    } cases[] = {
        {"--restore=1", "wurde seitdem geändert oder gelöscht (auch von einem anderen Programm)"},
        {"--restore=2", "Das Formular aus Eintrag 2 wurde schon wiederhergestellt."},
        {"--restore=3", "Eintrag 3 hat ein Formular angelegt; einen früheren Stand gibt es nicht."},
        {"--restore=99", "Im Verlauf von /d/K.DAT gibt es keinen Eintrag 99 einer Änderung."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const std::string files = *system_.fileBytes(kPath) + *system_.fileBytes("/d/K.not");
        const Outcome refused = RunWords(system_, {c.id, kPath});
        EXPECT_EQ(refused.status, cli::kExitUsage);
        EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
        EXPECT_EQ(*system_.fileBytes(kPath) + *system_.fileBytes("/d/K.not"), files);
    }
    const std::string newest = RunWords(system_, {"--history", "--forms=2", kPath}).out;
    EXPECT_EQ(newest.substr(0, newest.find('\n')), "5\t2026-12-24 10:15:30\tPC2/tester\tgeändert\t2\tKunde 2")
        << "the colleague's save, the last change";
}

// A copy of the form file beside it under another extension keeps a
// history of its own: a deletion in the copy is neither listed for the
// original nor restored into it.
TEST_F(History, ACopyWithTheSameBaseNameHasAHistoryOfItsOwn) {
    system_.putFile("/d/K.SIC", FileOf(3));
    const std::string original = *system_.fileBytes(kPath);
    remove(2, "/d/K.SIC");

    const Outcome listed = RunWords(system_, {"--history", kPath});
    EXPECT_EQ(listed.status, cli::kExitOk) << listed.err;
    EXPECT_EQ(listed.out, "");
    const Outcome restore = RunWords(system_, {"--restore=1", kPath});
    EXPECT_EQ(restore.status, cli::kExitUsage) << restore.out;
    EXPECT_EQ(*system_.fileBytes(kPath), original);

    const Outcome copy = RunWords(system_, {"--history", "/d/K.SIC"});
    EXPECT_EQ(copy.out, "1\t2026-12-24 09:15:30\tFAKEPC/tester\tgelöscht\t2\tKunde 2\n");
    ASSERT_EQ(RunWords(system_, {"--restore=1", "/d/K.SIC"}).status, cli::kExitOk);
    EXPECT_EQ(system_.fileBytes("/d/K.SIC")->size(), 3 * kFormRecordSize);
}

// An entry pruned as one of the oldest is said to be gone, not unknown.
TEST_F(History, ARestoreOfAPrunedEntrySaysItIsGone) {
    changeAll();
    system_.setEnvironment("QUILLBOX_HISTORY_ENTRIES", "1");
    save(1, "Neustadt", system_);
    system_.unsetEnvironment("QUILLBOX_HISTORY_ENTRIES");
    const std::string before = *system_.fileBytes(kPath);
    const Outcome gone = RunWords(system_, {"--restore=2", kPath});
    EXPECT_EQ(gone.status, cli::kExitUsage);
    EXPECT_NE(gone.err.find("Eintrag 2 steht nicht mehr im Verlauf von /d/K.DAT"), std::string::npos) << gone.err;
    EXPECT_EQ(*system_.fileBytes(kPath), before);
}

// Two programs restore the same deletion at once: the one that comes
// second to the form file's lock finds it brought back already, as it
// would have if it had come later.
TEST_F(History, ADeletionRestoredMeanwhileIsNotRestoredTwice) {
    changeAll();
    Outcome first;
    system_.interjectBefore(sys::Operation::Open, "/d/K.DAT.lck", [&] {
        first = RunWords(system_, {"--restore=2", kPath});
    });
    const Outcome second = RunWords(system_, {"--restore=2", kPath});
    ASSERT_EQ(first.status, cli::kExitOk) << first.err;
    EXPECT_EQ(second.status, cli::kExitUsage) << second.out;
    EXPECT_NE(second.err.find("Das Formular aus Eintrag 2 wurde schon wiederhergestellt."), std::string::npos)
        << second.err;
    EXPECT_EQ(system_.fileBytes(kPath)->size(), 3 * kFormRecordSize) << "one copy of the form";
    EXPECT_EQ(notes(), (notes_test::Notes{{"FORM_1", "erste"}, {"FORM_3", "dritte\r\nZeile"}}));
}

// Machine and user come from the history file as bytes: a file an older
// writer or another program left may hold half a character or control
// characters there. Each line stays one line of six columns, the JSON
// valid UTF-8.
TEST_F(History, MachineAndUserAreShownAsCleanText) {
    std::string bytes = hist::EncodeFileHeader();
    hist::RecordHeader entry;
    entry.type = 'E';
    entry.kindOrOutcome = static_cast<std::uint8_t>(hist::Kind::Changed);
    entry.shape = static_cast<std::uint8_t>(hist::Shape::Overwrite);
    entry.id = entry.lastId = entry.entryCount = 1;
    entry.number = 2;
    entry.machine = "PC\tA\nB";
    entry.user = std::string(31, 'u') + "\xC3";
    entry.name = "Kunde 2";
    bytes += hist::EncodeRecordHeader(entry);
    hist::RecordHeader done = hist::CompletionRecordOf(1, true);
    done.entryCount = done.lastId = 1;
    bytes += hist::EncodeRecordHeader(done);
    system_.putFile("/d/K.DAT.hst", bytes);

    const Outcome lines = RunWords(system_, {"--history", kPath});
    ASSERT_EQ(lines.status, cli::kExitOk) << lines.err;
    EXPECT_EQ(lines.out, "1\t1970-01-01 00:00:00\tPC A B/" + std::string(31, 'u') + "\uFFFD\tgeändert\t2\tKunde 2\n");
    const Outcome json = RunWords(system_, {"--history", "--export=json", kPath});
    ASSERT_EQ(json.status, cli::kExitOk) << json.err;
    const nlohmann::json entries = nlohmann::json::parse(json.out, nullptr, false);
    ASSERT_FALSE(entries.is_discarded()) << json.out;
    EXPECT_EQ(entries[0]["rechner"], "PC A B");
    EXPECT_EQ(entries[0]["benutzer"], std::string(31, 'u') + "\uFFFD");
}

}  // namespace
}  // namespace cli_test
