/*
 * Supplies a table of the program's write operations, so that a fault test can run them one after
 * another and check what a failure leaves on disk. A row names an arrangement that writes a known
 * tree below a root directory, a run that performs the operation and says whether it succeeded,
 * the files to compare before and after, and a recovery step standing for the next opening.
 * Arrangement comes first, since the runs rely on its form counts, names and notes. Steps share no
 * open file or program state: what passes from one to the next lies on the given system. Byte
 * helpers for whole files and form records serve both the table and the tests.
 */
#include "tests/faults/write_paths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "installer/copyfile.h"
#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/stringcollection.h"
#include "platform/ui/data/stringcollectionstream.h"
#include "platform/ui/views/memo.h"
#include "platform/ui/views/memostream.h"
#include "quillbox/editing/defaultlistfile.h"
#include "quillbox/editing/deleteform.h"
#include "quillbox/editing/notememo.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/output/printdialog.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formfileopen.h"
#include "quillbox/store/formjournal.h"
#include "quillbox/store/notesmove.h"
#include "quillbox/store/notestore.h"
#include "quillbox/store/restoreform.h"
#include "tests/store/notes_files.h"

namespace faults_test {

namespace {

// Built on the first call and kept until the process ends, because listBytes hands its address to
// a stream. The memo and string collection types must be registered before anything is put through
// such a stream.
const TStreamRegistry& registry() {
    static const TStreamRegistry r = [] {
        TStreamRegistry made;
        registerMemo(made);
        registerStringCollection(made);
        return made;
    }();
    return r;
}

// Clears the whole record before setting the name. FormBytes copies records raw and the tests
// compare files byte for byte, so stray bytes in unused fields or behind a short text would make
// two equal forms differ.
FormRecord formNamed(const std::string& name) {
    FormRecord form;
    std::memset(&form, 0, sizeof form);
    form.CustomerPart.Name.set(name);
    return form;
}

// A program's state with the form file `root`/data/KUNDEN.DAT open.
struct Program {
    FormState state;
    // Stays false when the open fails, and no form file is adopted then. The runs test it, so an
    // open that fails counts as an operation that did not succeed.
    bool opened = false;
    Program(sys::System& system, const std::string& root, const char* form = "/data/KUNDEN.DAT") {
        state.ProgramDir = root + "/app";
        registerMemo(state.StreamRegistry);
        registerStringCollection(state.StreamRegistry);
        std::unique_ptr<sys::File> file;
        if (system.open(root + form, sys::OpenMode::ReadWrite, file) != sys::ioOk) return;
        // The file handle moves into the state here, so `file` must not be used afterwards.
        AdoptFormFile(state, root + form, std::move(file), &system);
        opened = true;
    }
};

std::string listBytes(std::initializer_list<const char*> entries) {
    TStringCollection list(10, 2);
    for (const char* e : entries) list.insert(e);
    TMemoryStream stream({}, &registry());
    stream.put(&list);
    return stream.bytes();
}

// The results of making the directories are dropped because one root may be arranged repeatedly.
// The contents are chosen so that old and new differ: a file to be replaced never equals what its
// operation writes.
void arrangeAll(sys::System& system, const std::string& root) {
    for (const char* dir : {"/data", "/app", "/opt", "/dist"})
        (void)system.makeDirectory(root + dir);  // made anew by every arrangement
    // 13 forms end 501 bytes short of a 4 KiB page: on a full filesystem an
    // appended form is stored in part before the disk is full.
    WriteAll(system, root + "/data/KUNDEN.DAT", FormBytes(13, "Kunde"));
    WriteAll(system, root + "/data/ALT.DAT", FormBytes(2, "Alt"));
    WriteAll(system, root + "/data/DRUCK.FRM", "alter Ausdruck\n");
    notes_test::Notes notes;
    // Notes go to forms 1 to 12, so form 13 is the one without a note. Form 5, which is deleted
    // and restored further down, carries "Notiz 5".
    for (int n = 1; n <= 12; ++n) notes["FORM_" + std::to_string(n)] = "Notiz " + std::to_string(n);
    WriteAll(system, root + "/data/KUNDEN.not", notes_test::NotesFileBytes(notes));
    WriteAll(system, root + "/app/2011.vgb", listBytes({"Eizo", "NEC"}));
    WriteAll(system, root + "/dist/QUILB.DAT", FormBytes(3, "Beispiel"));
    WriteAll(system, root + "/dist/quillbox", std::string(20000, 'P'));
    // WriteAll stores bytes and sets no mode, so the executable mark needs its own call. The mode
    // test picks 0750 or 0640 by this mark.
    EXPECT_EQ(system.setExecutable(root + "/dist/quillbox", true), sys::ioOk);
    WriteAll(system, root + "/opt/QUILB.DAT", FormBytes(2, "Eigene"));
    WriteAll(system, root + "/opt/quillbox", std::string(15000, 'O'));
    EXPECT_EQ(system.setExecutable(root + "/opt/quillbox", true), sys::ioOk);
}

// Form 5 deleted with its note, the deletion in the form file's history
// (entry 1).
void arrangeDeletion(sys::System& system, const std::string& root) {
    arrangeAll(system, root);
    // This instance ends with the function, so the run that follows opens the file afresh and
    // finds the deletion through what was stored. 12 of the 13 forms remain, which makes a form
    // restored at the end number 13.
    Program program(system, root);
    EXPECT_TRUE(program.opened && DeleteFormAndNotes(system, program.state, 5, nullptr).done());
}

// The notes as DOS kept them: beside the program, none beside the form file.
void arrangeDosNotes(sys::System& system, const std::string& root) {
    arrangeAll(system, root);
    // The copy must be made before the erase, as its bytes are read from the file erased next.
    // Afterwards the notes exist beside the program alone.
    WriteAll(system, root + "/app/KUNDEN.NOT", ReadAll(system, root + "/data/KUNDEN.not"));
    EXPECT_EQ(system.erase(root + "/data/KUNDEN.not"), sys::ioOk);
}

// Works from what is on disk, with a new state and nothing remembered from the interrupted run. If
// the form file can't be opened, it leaves everything as it is.
void openAndRecover(sys::System& system, const std::string& root) {
    Program program(system, root);
    if (!program.opened) return;
    CompletePendingNotes(system, program.state);
    (void)MoveNotesOfOpenFormFile(system, program.state);
}

// A program that ended between the copy beside the form file and the
// removal of the old file left both: the next one removes the old copy. (It
// would also try a move that never took place again, as a new run.)
void finishInterruptedMove(sys::System& system, const std::string& root) {
    if (system.exists(root + "/data/KUNDEN.not"))
        (void)MoveNotesBesideFormFile(system, root + "/app", root + "/data/KUNDEN.DAT");
}

// Gives rows that need no recovery step something to call.
void nothingToRecover(sys::System&, const std::string&) {}

// Opening a form file that a save could not undo: the user has the old
// form written back.
void repairDamagedForm(sys::System& system, const std::string& root) {
    const std::string path = root + "/data/KUNDEN.DAT";
    std::unique_ptr<sys::File> file;
    if (system.open(path, sys::OpenMode::ReadWrite, file) != sys::ioOk) return;
    FormJournal journal;
    // The search fills the journal that the repair then writes back from, so the two calls belong
    // together and in this order. Any result other than Damaged leaves the file untouched.
    if (FindUnsettledSave(system, path, *file, journal) == UnsettledSave::Damaged)
        (void)RepairFromJournal(system, path, *file, journal);
    (void)file->close();
}

// Opening a form file that a program ended in the middle of an append: the
// user lets the piece of a form go.
void cutIncompleteRecord(sys::System& system, const std::string& root) {
    // Works on the bare file, without adopting it into a state. After an append to 13 forms of
    // 2167 bytes, a length of 28671 means 28171 bytes of whole records and a piece of 500.
    std::unique_ptr<sys::File> file;
    if (system.open(root + "/data/KUNDEN.DAT", sys::OpenMode::ReadWrite, file) == sys::ioOk) {
        EXPECT_EQ(CutIncompleteRecord(*file), sys::ioOk);
    }
}

// The opening of a form file that an append ended part way through, as the
// user lets the piece go, and what an open finishes of a two-file change.
void cutAndRecover(sys::System& system, const std::string& root) {
    // The cut comes first and gives up its handle on return, so the opening that follows meets a
    // file of whole records.
    cutIncompleteRecord(system, root);
    openAndRecover(system, root);
}

}  // namespace

// Directories below the root that the operations write to. "/dist" is absent because the
// installations merely read from it.
std::vector<std::string> WriteDirectories() { return {"/data", "/app", "/opt"}; }

// Reports trouble as a marker text, so callers can compare results with == even for a file that
// isn't there. An empty file gives an empty string, which differs from "<missing>".
std::string ReadAll(sys::System& system, const std::string& path) {
    std::unique_ptr<sys::File> file;
    if (system.open(path, sys::OpenMode::Read, file) != sys::ioOk) return "<missing>";
    std::int64_t size = 0;
    if (file->size(size) != sys::ioOk) return "<unreadable>";
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    // A read shorter than the size asked for counts as unreadable, so part of a file is never
    // taken for its contents.
    if (file->read(bytes.data(), bytes.size(), got) != sys::ioOk || got != bytes.size()) return "<unreadable>";
    return bytes;
}

// Replaces what the file held. A failed open returns quietly, while a failed write or close fails
// the running test.
void WriteAll(sys::System& system, const std::string& path, const std::string& bytes) {
    std::unique_ptr<sys::File> file;
    if (system.open(path, sys::OpenMode::Create, file) != sys::ioOk) return;
    EXPECT_EQ(file->write(bytes.data(), bytes.size()), sys::ioOk);
    EXPECT_EQ(file->close(), sys::ioOk);
}

// Numbers start at 1, so form n begins at byte (n - 1) * 2167: FormBytes(3, "Kunde") is 6501
// bytes, with "Kunde 2" at 2167. A count of 0 gives an empty string.
std::string FormBytes(int count, const std::string& tag) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) {
        const FormRecord form = formNamed(tag + " " + std::to_string(n));
        bytes.append(reinterpret_cast<const char*>(&form), sizeof form);
    }
    return bytes;
}

// Built once and returned by reference. Fields are given by position, and rows that stop early
// leave the rest at their defaults, so a new field belongs at the end.
const std::vector<WritePath>& WritePaths() {
    static const std::vector<WritePath> paths = {
        {"save a form over its record",
         arrangeAll,
         [](sys::System& system, const std::string& root) -> Outcome {
             Program program(system, root);
             FormState& state = program.state;
             if (!program.opened || ReadFormRecord(state, 2, state.WorkingForm) != sys::ioOk) return false;
             // A field at the start and one further on: a write that stops
             // part way stops between them.
             state.WorkingForm.CustomerPart.Name.set("Kunde 2 GmbH");
             state.WorkingForm.CustomerPart.City.set("Neustadt");
             // Passes the form as loaded along with the changed one, which lets the save notice
             // that the record was changed elsewhere.
             const sys::IoResult io = WriteFormRecord(state, 2, state.WorkingForm, &state.StoredForm);
             // Damage is reported apart from an ordinary failure, because the record may then be
             // neither old nor new until repairDamagedForm has run.
             if (io == ioFormDamaged) return Outcome(Outcome::ReportedDamage);
             return io == sys::ioOk;
         },
         {"/data/KUNDEN.DAT"},
         repairDamagedForm,
         true,
         2},
        {"append a new form",
         arrangeAll,
         [](sys::System& system, const std::string& root) {
             Program program(system, root);
             std::int32_t number = 0;
             return program.opened && AppendFormRecord(program.state, formNamed("Neu"), number) == sys::ioOk;
         },
         {"/data/KUNDEN.DAT"},
         cutIncompleteRecord,
         true,
         14},
        {"copy a form to the end",
         arrangeAll,
         [](sys::System& system, const std::string& root) {
             Program program(system, root);
             FormRecord scratch;
             std::int32_t number = 0;
             // The append runs only after a successful read, as scratch holds no form before that.
             // The copy becomes number 14, one past the 13 arranged forms.
             return program.opened && ReadFormRecord(program.state, 3, scratch) == sys::ioOk &&
                    AppendFormRecord(program.state, scratch, number, hist::Kind::Copied) == sys::ioOk;
         },
         {"/data/KUNDEN.DAT"},
         cutIncompleteRecord,
         true,
         14},
        {"delete a form and move the notes",
         arrangeAll,
         [](sys::System& system, const std::string& root) {
             Program program(system, root);
             // Matches the fifth record byte for byte, since FormBytes builds it with the same
             // helper and the same name.
             const FormRecord shown = formNamed("Kunde 5");
             return program.opened && DeleteFormAndNotes(system, program.state, 5, &shown).done();
         },
         {"/data/KUNDEN.DAT", "/data/KUNDEN.not"},
         openAndRecover,
         true,
         5,
         "Notiz 5"},
        {"restore a deleted form with its note",
         arrangeDeletion,
         [](sys::System& system, const std::string& root) {
             Program program(system, root);
             return program.opened && RestoreFromHistory(system, program.state, 1).done();
         },
         {"/data/KUNDEN.DAT", "/data/KUNDEN.not"},
         cutAndRecover,
         true,
         13,
         "Notiz 5",
         1},
        {"move DOS notes beside the form file",
         arrangeDosNotes,
         [](sys::System& system, const std::string& root) {
             Program program(system, root);
             const NotesMove move = MoveNotesOfOpenFormFile(system, program.state);
             // Success takes both the move and the removal of the old notes. The new file reads as
             // "<missing>" before the run, the old one after it.
             return program.opened && move.kind == NotesMove::Kind::Moved && !move.oldKept;
         },
         {"/data/KUNDEN.not", "/app/KUNDEN.NOT"},
         finishInterruptedMove,
         /*replacesInPlace=*/false},
        {"create a form file over an existing one",
         arrangeAll,
         [](sys::System& system, const std::string& root) {
             FormState state;
             return CreateFormFile(system, state, root + "/data/ALT.DAT") == sys::ioOk;
         },
         {"/data/ALT.DAT"},
         nothingToRecover},
        {"save a note",
         arrangeAll,
         [](sys::System& system, const std::string& root) {
             TMemo memo(TRect(2, 2, 47, 9), nullptr, nullptr, 512);
             memo.setText("neue Notiz zu Formular 2");
             NotesReport report;
             // Form 2 already has "Notiz 2", so this replaces an entry and leaves the other eleven
             // to be carried over.
             return SaveNote(system, root + "/data/KUNDEN.not", "FORM_2", StoredMemoOf(memo), std::nullopt, report) ==
                    NotesResult::Done;
         },
         {"/data/KUNDEN.not"},
         nothingToRecover},
        {"save a default list",
         arrangeAll,
         [](sys::System& system, const std::string& root) {
             TStringCollection list(10, 2);
             for (const char* e : {"Belinea", "Eizo", "NEC", "Philips"}) list.insert(e);
             return SaveDefaultList(system, root + "/app/2011.vgb", list) == sys::ioOk;
         },
         {"/app/2011.vgb"},
         nothingToRecover},
        {"write a printout file",
         arrangeAll,
         [](sys::System& system, const std::string& root) {
             bool created = false;
             // Writes 3001 bytes over an old printout of 15, so the new version needs more room
             // than the old one.
             return WritePrintoutFile(system, root + "/data/DRUCK.FRM", std::string(3000, 'A') + "\n", created) ==
                    sys::ioOk;
         },
         {"/data/DRUCK.FRM"},
         nothingToRecover},
        {"install a sample form file over the user's",
         arrangeAll,
         [](sys::System& system, const std::string& root) {
             // Three sample forms replace two of the user's, 6501 bytes over 4334, so neither
             // length nor names can be confused.
             return CopyInstallFile(system, root + "/dist/QUILB.DAT", root + "/opt/QUILB.DAT", {}) == CopyOutcome::Done;
         },
         {"/opt/QUILB.DAT"},
         nothingToRecover},
        {"install the program over an older one",
         arrangeAll,
         [](sys::System& system, const std::string& root) {
             return CopyInstallFile(system, root + "/dist/quillbox", root + "/opt/quillbox", {}) == CopyOutcome::Done;
         },
         {"/opt/quillbox"},
         nothingToRecover},
    };
    return paths;
}

}  // namespace faults_test
