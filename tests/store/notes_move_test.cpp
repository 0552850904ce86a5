// Moving a notes file that DOS kept beside the program to its place beside
// the form file, on the fake system: when it moves, when it stays, and that
// the notes are at one place or the other whatever fails.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/system/fake/fake_system.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/notesmove.h"

namespace {

using Files = std::map<std::string, std::string>;

// Two different contents, so that a case's after map tells which file's bytes ended up at which
// path.
constexpr const char* kDos = "DOS-Notizen";
constexpr const char* kOwn = "eigene Notizen";

// One start state, the disturbance put on it, and the expected outcome. The outcome is checked
// twice: by what the move reports (kind, oldKept) and by what the two directories then hold.
struct MoveCase {
    const char* name;
    Files before;
    const char* formPath;
    // A single failure injected into one operation on one path. A case that expects Failed needs
    // one, because its code is compared with the reported one.
    std::optional<sys::FailureRule> failure;
    std::function<void(sys::FakeSystem&)> arrange;  // besides the files
    NotesMove::Kind kind;
    Files after;  // every file of /app and /share
    bool oldKept = false;
};

// Takes in whatever file lies directly in the two directories, not just the expected names, so a
// temporary file left behind by a failed copy would show up as a difference.
Files filesOf(sys::FakeSystem& system) {
    Files files;
    for (const char* dir : {"/app", "/share"}) {
        std::vector<sys::DirEntry> entries;
        EXPECT_EQ(system.listDirectory(dir, entries), sys::ioOk);
        for (const sys::DirEntry& e : entries)
            if (!e.isDirectory)
                files[std::string(dir) + "/" + e.name] = system.fileBytes(std::string(dir) + "/" + e.name).value_or("");
    }
    return files;
}

// The cases fix the order of decisions. Notes are found whatever the case of their name, and the
// copy is named after the form file with ".not". If both places have notes, differing ones both
// stay, while identical ones mean an unfinished move, so the old copy is removed and Nothing
// reported. The copy goes through a temporary file and a rename: if either step fails, the old
// file must still be there. A rename that fails with ioFileExists counts as Nothing, not as
// Failed.
TEST(NotesMove, MovesOnlyWhatOnlyTheProgramsDirectoryHas) {
    const MoveCase cases[] = {
        {"only beside the program: moved byte for byte, in the form file's spelling",
         {{"/app/KUNDEN.NOT", kDos}},
         "/share/KUNDEN.DAT",
         std::nullopt,
         {},
         NotesMove::Kind::Moved,
         {{"/share/KUNDEN.not", kDos}}},
        {"the form file has notes of its own: both stay",
         {{"/app/KUNDEN.not", kDos}, {"/share/kunden.not", kOwn}},
         "/share/KUNDEN.DAT",
         std::nullopt,
         {},
         NotesMove::Kind::Nothing,
         {{"/app/KUNDEN.not", kDos}, {"/share/kunden.not", kOwn}}},
        {"a move that ended before the old file went: the old copy goes",
         {{"/app/KUNDEN.not", kDos}, {"/share/KUNDEN.not", kDos}},
         "/share/KUNDEN.DAT",
         std::nullopt,
         {},
         NotesMove::Kind::Nothing,
         {{"/share/KUNDEN.not", kDos}}},
        {"form file beside the program: one place, nothing moves",
         {{"/app/KUNDEN.NOT", kDos}},
         "/app/KUNDEN.DAT",
         std::nullopt,
         {},
         NotesMove::Kind::Nothing,
         {{"/app/KUNDEN.NOT", kDos}}},
        {"no notes anywhere: none are made", {}, "/share/KUNDEN.DAT", std::nullopt, {}, NotesMove::Kind::Nothing, {}},
        {"another name's notes stay",
         {{"/app/ANDERE.not", kDos}},
         "/share/KUNDEN.DAT",
         std::nullopt,
         {},
         NotesMove::Kind::Nothing,
         {{"/app/ANDERE.not", kDos}}},
        {"the program's directory may not be written: copied, the old one kept",
         {{"/app/KUNDEN.NOT", kDos}},
         "/share/KUNDEN.DAT",
         std::nullopt,
         [](sys::FakeSystem& s) { s.setReadOnly("/app", true); },
         NotesMove::Kind::Moved,
         {{"/app/KUNDEN.NOT", kDos}, {"/share/KUNDEN.not", kDos}},
         /*oldKept=*/true},
        {"the old file may not be written (nor removed): copied all the same",
         {{"/app/KUNDEN.NOT", kDos}},
         "/share/KUNDEN.DAT",
         std::nullopt,
         [](sys::FakeSystem& s) { s.setReadOnly("/app/KUNDEN.NOT", true); },
         NotesMove::Kind::Moved,
         {{"/app/KUNDEN.NOT", kDos}, {"/share/KUNDEN.not", kDos}},
         /*oldKept=*/true},
        {"the copy cannot be made: the notes stay where they are",
         {{"/app/KUNDEN.NOT", kDos}},
         "/share/KUNDEN.DAT",
         sys::FailureRule{sys::Operation::CreateTemporary, "/share", sys::ioTooManyOpenFiles, 1},
         {},
         NotesMove::Kind::Failed,
         {{"/app/KUNDEN.NOT", kDos}}},
        {"the copy's rename fails: the notes stay where they are",
         {{"/app/KUNDEN.NOT", kDos}},
         "/share/KUNDEN.DAT",
         sys::FailureRule{sys::Operation::Rename, "/share/KUNDEN.not", sys::ioGeneralFailure, 1},
         {},
         NotesMove::Kind::Failed,
         {{"/app/KUNDEN.NOT", kDos}}},
        {"another instance made them beside the form file meanwhile: nothing replaced",
         {{"/app/KUNDEN.NOT", kDos}},
         "/share/KUNDEN.DAT",
         sys::FailureRule{sys::Operation::Rename, "/share/KUNDEN.not", sys::ioFileExists, 1},
         {},
         NotesMove::Kind::Nothing,
         {{"/app/KUNDEN.NOT", kDos}}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        sys::FakeSystem system;
        system.putDirectory("/app");
        system.putDirectory("/share");
        for (const auto& [path, bytes] : c.before) system.putFile(path, bytes);
        // Runs after the files are in place, since one case marks an existing file read-only.
        if (c.arrange) c.arrange(system);
        if (c.failure) system.addFailure(*c.failure);
        const NotesMove move = MoveNotesBesideFormFile(system, "/app", c.formPath);
        EXPECT_EQ(move.kind, c.kind);
        EXPECT_EQ(move.oldKept, c.oldKept);
        // A rule still pending would mean that the move took a path on which the failing operation
        // does not occur, and the case would test something else than its name says.
        if (c.failure) {
            EXPECT_EQ(system.pendingFailures(), 0u) << "the failure never came";
        }
        // Lifted before the directories are read, so that the comparison sees the files and not
        // the case's own obstacles.
        system.clearFailures();
        system.setReadOnly("/app", false);
        EXPECT_EQ(filesOf(system), c.after);
        if (move.kind == NotesMove::Kind::Failed) {
            EXPECT_EQ(move.io, c.failure->code);
        }
    }
}

// A new form file must not inherit the notes that DOS kept for an older one of the same name. The
// claim prevents this with an empty notes file beside the new form file: a later move then finds
// notes there that differ from the DOS ones, and leaves both alone.
TEST(NotesMove, ANewFormFileClaimsNotesOfItsOwnOnlyWhereDosLeftSomeOfItsName) {
    struct ClaimCase {
        const char* name;
        Files before;
        // Ends with a slash, because the form file's name is appended to it directly.
        const char* formDir;
        Files after;
    };
    const ClaimCase cases[] = {
        {"DOS notes of the name beside the program: an empty file of its own",
         {{"/app/KUNDEN.NOT", kDos}},
         "/share/",
         {{"/app/KUNDEN.NOT", kDos}, {"/share/KUNDEN.not", ""}}},
        {"notes beside it already (a file made anew): they stay",
         {{"/app/KUNDEN.NOT", kDos}, {"/share/KUNDEN.NOT", kOwn}},
         "/share/",
         {{"/app/KUNDEN.NOT", kDos}, {"/share/KUNDEN.NOT", kOwn}}},
        {"no DOS notes of the name: nothing made", {{"/app/ANDERE.NOT", kDos}}, "/share/", {{"/app/ANDERE.NOT", kDos}}},
        {"beside the program: one place, nothing made",
         {{"/app/KUNDEN.NOT", kDos}},
         "/app/",
         {{"/app/KUNDEN.NOT", kDos}}},
    };
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.name);
        sys::FakeSystem system;
        system.putDirectory("/app");
        system.putDirectory("/share");
        for (const auto& [path, bytes] : c.before) system.putFile(path, bytes);
        // The state as it is with a form file open. ProgramDir has no trailing slash while
        // FormFileDir has one, so in the last case "/app" and "/app/" must be recognised as the
        // same directory.
        FormStore state;
        state.FormFileOpen = true;
        state.FormFileDir = c.formDir;
        state.FormFileName = "KUNDEN.DAT";
        state.ProgramDir = "/app";
        // Having nothing to claim is a success too: ioOk is expected in all four cases, though
        // only the first makes a file.
        EXPECT_EQ(ClaimNotesOfNewFormFile(system, state), sys::ioOk);
        EXPECT_EQ(filesOf(system), c.after);
        // Claimed, the DOS notes are no longer moved to it.
        EXPECT_EQ(MoveNotesBesideFormFile(system, "/app", std::string(c.formDir) + "KUNDEN.DAT").kind,
                  NotesMove::Kind::Nothing);
    }
}

// One move object is taken through the outcomes in turn. A default one gives an empty text, so
// there is nothing to tell the user.
TEST(NotesMove, TheUserIsToldWhereTheNotesAreNow) {
    NotesMove move;
    EXPECT_EQ(NotesMoveText(move, "Kunden.dat"), "");
    move.kind = NotesMove::Kind::Moved;
    const std::string moved = NotesMoveText(move, "Kunden.dat");
    EXPECT_NE(moved.find("Die Notizen zu [Kunden.dat] lagen bisher beim Programm."), std::string::npos) << moved;
    // The form file is named as passed in, but its notes file in capitals: Kunden.dat gives
    // KUNDEN.NOT.
    EXPECT_NE(moved.find("[KUNDEN.NOT] neben der Formulardatei"), std::string::npos) << moved;
    EXPECT_EQ(moved.find("nicht entfernen"), std::string::npos);
    // Only the flag changes here, so the added sentence can come from nothing else.
    move.oldKept = true;
    EXPECT_NE(NotesMoveText(move, "Kunden.dat").find("sich nicht entfernen"), std::string::npos);
    // Resets oldKept as well, which would otherwise still be set from the step before.
    move = {};
    move.kind = NotesMove::Kind::Failed;
    move.io = sys::ioTooManyOpenFiles;
    const std::string failed = NotesMoveText(move, "Kunden.dat");
    EXPECT_NE(failed.find("liegen noch beim Programm"), std::string::npos) << failed;
    // The error appears as its number; ioTooManyOpenFiles is 4.
    EXPECT_NE(failed.find("(Fehler: 4)"), std::string::npos) << failed;
}

}  // namespace
