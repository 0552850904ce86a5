// Commands the shell carries out itself: saving the working form, the
// search's empty-file message, the default-list message, the load command
// without a form file.
#include "tests/shell/shell_fixture.h"

#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"

namespace shell_test {
namespace {

using namespace term;

// Opens `path` (created empty) as the form file, the way the open-file
// command leaves the program.
void openFormFile(FormState& s, sys::System& system, const std::string& path) {
    std::unique_ptr<sys::File> file;
    ASSERT_EQ(system.open(path, sys::OpenMode::Create, file), sys::ioOk);
    s.FormFile = std::move(file);
    s.FormFileOpen = true;
    s.FormFileName = "KUNDEN.DAT";
    s.FormFileDir = "/app/";
    ApplyCommandState(*s.Program, OpenFileCommandState(true));
}

TEST_F(ShellTest, SearchInAnEmptyFormFileSaysSo) {
    step([&] { openFormFile(state(), system, "/app/KUNDEN.DAT"); }, {kbF7});
    step(
        [&] {
            EXPECT_TRUE(shows("Information"));
            EXPECT_TRUE(shows("Die Datei ist leer!"));
            EXPECT_TRUE(shows("Eine Suche ist nicht erforderlich."));
        },
        {kbEnter});
    step([&] { EXPECT_FALSE(shows("Die Datei ist leer!")); }, {kbAltX});
    run();
}

TEST_F(ShellTest, DefaultListOutsideAListLineBeepsAndExplains) {
    // Without the form window the command does nothing at all.
    step([&] { app().enableCommand(cmDefaultList); }, {kbF8});
    step(
        [&] {
            EXPECT_FALSE(shows("Vorgabenliste"));
            EXPECT_TRUE(system.beeps().empty());
            state().CustomerWindowShown = true;
        },
        {kbF8});
    step(
        [&] {
            EXPECT_TRUE(shows("Information"));
            EXPECT_TRUE(shows("Für diese Eingabezeile existiert"));
            EXPECT_TRUE(shows("keine Vorgabenliste und es kann"));
            EXPECT_TRUE(shows("auch keine angelegt werden."));
            EXPECT_EQ(system.beeps(), (std::vector<sys::BeepRecord>{{3000, 15}}));
        },
        {kbEnter});
    step([&] { state().CustomerWindowShown = false; }, {kbAltX});
    run();
}

TEST_F(ShellTest, SaveRetriesAFailedWriteAndStoresTheNewFormOnce) {
    step(
        [&] {
            openFormFile(state(), system, "/app/KUNDEN.DAT");
            FormState& s = state();
            s.WorkingForm.CustomerPart.Name.set("Meyer");
            s.FormStored = false;
            s.FormPosition = 1;  // a new form in an empty file
            s.FormChanged = true;
            app().enableCommand(cmSaveForm);
            system.failNext(sys::Operation::Write, sys::ioDiskFull);
        },
        {kbF2});
    step(
        [&] {
            EXPECT_TRUE(shows("Fehler beim Speichern aufgetreten!"));
            EXPECT_TRUE(shows("Fehler: [101]"));
        },
        {kbEnter});  // Ja: try again
    step(
        [&] {
            EXPECT_FALSE(state().FormChanged);
            EXPECT_TRUE(state().FormStored);
            EXPECT_EQ(state().FormPosition, 1);
            state().WorkingForm.CustomerPart.Name.set("Schulz");
        },
        {kbF2});  // a stored form goes back over its own record
    step([&] {}, {kbAltX});
    run();
    const std::optional<std::string> bytes = system.fileBytes("/app/KUNDEN.DAT");
    ASSERT_TRUE(bytes.has_value());
    ASSERT_EQ(bytes->size(), 2167u);
    EXPECT_EQ(bytes->substr(0, 7), "\x06Schulz");
}

TEST_F(ShellTest, SaveAbandonedKeepsTheFormChanged) {
    step(
        [&] {
            openFormFile(state(), system, "/app/KUNDEN.DAT");
            state().FormChanged = true;
            app().enableCommand(cmSaveForm);
            system.failNext(sys::Operation::Write, sys::ioWriteProtected);
        },
        {kbF2});
    // The device error is reported first, then the write asks.
    step([&] { EXPECT_TRUE(shows("Diskette in Laufwerk / ist")); }, {kbEnter});
    step([&] { EXPECT_TRUE(shows("Fehler: [150]")); }, {kbEsc});
    step(
        [&] {
            EXPECT_TRUE(state().FormChanged);
            EXPECT_FALSE(state().FormStored);
        },
        {kbAltX});
    run();
    EXPECT_EQ(system.fileBytes("/app/KUNDEN.DAT"), std::string());
}

}  // namespace
}  // namespace shell_test
