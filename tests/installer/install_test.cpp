// "~O~K": the target checks, directory creation, copying with progress and
// per-file messages, failures, interruption and the result layout.
#include <algorithm>

#include "installer/installfiles.h"
#include "installer/targetdir.h"
#include "platform/system/path.h"
#include "tests/installer/installer_fixture.h"

namespace installer_test {
namespace {

using term::kbEnter;

// Installs from a prepared distribution in /dist into directories of the test file system and
// compares the result byte for byte. The usual path is to set up the target, type it with
// enterDirectory(), start with pressOK(), answer the questions and messages in the order they
// appear, check the files once the result text shows, and leave with quitAfterResult(). The steps
// are queued and take effect in run(), so file checks made during the conversation have to sit
// inside a step. Failures are set up beforehand in the file system, as missing files, read-only
// files or a failing write.
class InstallTest : public InstallerTest {
protected:
    InstallTest() { putDistribution(); }

    // Goes through the installer's own file table, so a file missing from that table goes
    // unnoticed here. It expects distribution contents throughout and, with samples false, no
    // sample file in dir; a target where the user kept a file of their own needs separate checks.
    void expectInstalled(const std::string& dir, bool samples) {
        for (const InstallFile& f : InstallFiles()) {
            const std::string path = sys::joinPath(dir, f.name);
            if (f.sample && !samples) {
                EXPECT_FALSE(system.exists(path)) << path;
            } else {
                EXPECT_EQ(system.fileBytes(path), contentsOf(f.name)) << path;
            }
            // Nothing with the temporary ending may stay beside an installed file, nor beside a
            // sample that was left out.
            EXPECT_FALSE(system.exists(path + ".$$$")) << path;
            // Samples that were left out do not exist and have no permissions to compare.
            if (system.exists(path)) {
                EXPECT_EQ(system.isExecutable(path), f.name == std::string("quillbox"))
                    << path << ": only the program runs";
            }
        }
    }
    // Valid once the result text is on the screen. Before that, Alt+E leads to the quit question,
    // and the script would need a step to answer it.
    void quitAfterResult() { when("README-Datei ansehen!", {term::kbAltE}); }
};

TEST_F(InstallTest, CopiesEveryFileByteForByteIntoANewDirectoryAndShowsTheResult) {
    // The parent exists and qb does not, which is what brings up the question whether to create
    // it.
    system.putDirectory("/opt");
    // The slash at the end must be gone by the time the path is shown: the question names
    // [/opt/qb], and the progress text has a single slash before the file name.
    enterDirectory("/opt/qb/");
    pressOK("/opt/qb");
    when("[/opt/qb] existiert", [&] {
        EXPECT_TRUE(shows("Soll es angelegt werden?"));
        terminal.pushText("j");
    });
    when("kopiere quillbox nach /opt/qb/quillbox", [&] {
        EXPECT_NE(row(24).find("einen Moment Geduld bitte...   │Abbruch mit [ESC] oder rechter Maustaste"),
                  std::string::npos)
            << row(24);
        // The buttons of the dialog are gone while files are copied, so the word can serve later
        // as a sign that the dialog is back.
        EXPECT_FALSE(shows("Hinweis"));
    });
    // The empty step just waits for the text, which proves that the progress display got as far as
    // this file.
    when("kopiere QUILB.NOT nach /opt/qb/QUILB.NOT", [] {});
    when("Das Programm ist jetzt installiert im Verzeichnis:",
         [&] {
             EXPECT_TRUE(shows("/opt/qb"));
             EXPECT_TRUE(shows("Bitte lesen Sie noch die README-Datei."));
             // The advice names the command as this system runs it.
             std::string advice;
             for (int y = 10; y <= 13; ++y) advice += cells(row(y), 8, 64) + "\n";
             EXPECT_EQ(advice,
                       "            Bitte lesen Sie noch die README-Datei.              \n"
                       " Das Programm können Sie nach dem Beenden der Installation und  \n"
                       " dem Wechsel in das angelegte Verzeichnis durch die Eingabe von \n"
                       "   `./quillbox' (ohne die Hochkommas) am DOS-Prompt starten.    \n");
             EXPECT_TRUE(shows("Beenden"));
             EXPECT_FALSE(shows("Laufwerk"));
             EXPECT_NE(row(24).find("README-Datei anzeigen"), std::string::npos) << row(24);
             expectInstalled("/opt/qb", true);
             // Named separately because expectInstalled() would still pass if the manual page were
             // dropped from the file table.
             EXPECT_EQ(system.fileBytes("/opt/qb/quillbox.1"), contentsOf("quillbox.1"))
                 << "the manual page that quillbox --help names";
         },
         {kbEnter});  // the default button: the README viewer
    when("contents of README", {term::kbEsc});
    // After a finished installation "B~e~enden" asks nothing.
    quitAfterResult();
    EXPECT_EQ(run(), 0);
}

TEST_F(InstallTest, WithoutSamplesOnlyTheProgramFilesAreCopied) {
    system.putDirectory("/opt/qb");
    // Without a leading slash the input counts from the root of the chosen drive, here "/", and
    // means /opt/qb. The directory exists, so no question about creating it comes up.
    enterDirectory("opt/qb");
    when("Installation", {term::kbAltB});
    // Waiting for the empty box makes sure the samples are switched off before Alt+O starts the
    // installation.
    when("[ ] Beispieldateien", {term::kbAltO});
    when("Das Programm ist jetzt installiert", [&] { expectInstalled("/opt/qb", false); });
    quitAfterResult();
    run();
}

TEST_F(InstallTest, EmptyInputAsksForTheRootOfTheDrive) {
    system.addMount("/mnt/usb", 1u << 30, 1u << 31);
    EXPECT_EQ(system.changeDirectory("/mnt/usb"), sys::ioOk);
    // The three inputs are the same target once their slashes are trimmed: the root of the drive,
    // /mnt/usb. Answering "n" returns to the dialog, so the next round can type again.
    for (const char* input : {"", "/", "//"}) {
        SCOPED_TRACE(input);
        enterDirectory(input);
        pressOK();
        when("[/mnt/usb] kopiert.", [&] {
            EXPECT_TRUE(shows("Ist das richtig?"));
            terminal.pushText("n");
        });
    }
    // The last round answers "j" and shows that a drive's root is a permitted target once the user
    // has confirmed it.
    enterDirectory("");
    pressOK();
    when("Ist das richtig?", [&] { terminal.pushText("j"); });
    when("Das Programm ist jetzt installiert", [&] { expectInstalled("/mnt/usb", true); });
    quitAfterResult();
    run();
}

TEST_F(InstallTest, TheInstallersOwnDirectoryIsRefusedInAnyLetterCaseAndUnderAnotherName) {
    // The link gives the source directory a second name, so comparing the typed path with /dist as
    // text is not enough. In quelle/../quelle the ".." has to cancel the first "quelle" in the
    // text: following the link first would lead to /dist, then to "/" and on to /quelle, which is
    // not there.
    system.putLink("/home/user/quelle", "/dist");
    for (const char* input :
         {"dist", "DIST/", "/Dist", "C:\\DIST\\", "home/user/quelle", "home/user/quelle/../quelle"}) {
        enterDirectory(input);
        pressOK();
        when("Quell- und Zielverzeichnis müssen", {kbEnter});
    }
    // The refusal has to come before any copying starts; a temporary file for the program in /dist
    // would show that it came too late.
    when("Installation", [&] { EXPECT_FALSE(system.exists("/dist/quillbox.$$$")); });
    run();
}

// Blanks around the input, one drive letter with its colon, and slashes at both ends are dropped,
// and backslashes become slashes. "X:\DIR\UNTER" loses "X:", turns into "/DIR/UNTER" and ends as
// "DIR/UNTER". Two letters before the colon, as in "ab:cd", are no drive and stay.
TEST(InstallTarget, TheDirectoryLineTakesDosPaths) {
    const struct {
        const char* typed;
        const char* trimmed;
    } cases[] = {
        {"QUILLBOX", "QUILLBOX"},
        {" /opt/qb/ ", "opt/qb"},
        {"c:\\prog\\", "prog"},  // the drive is the list's, not the typed one
        {"X:\\DIR\\UNTER", "DIR/UNTER"},
        {"d:prog", "prog"},
        {"\\", ""},
        {"\\\\", ""},  // one or two backslashes: the drive's root
        {"C:\\", ""},
        {"ab:cd", "ab:cd"},  // not a drive: a name of this system
    };
    for (const auto& c : cases) EXPECT_EQ(TrimDirectoryInput(c.typed), c.trimmed) << c.typed;
}

// The parameter says whether the samples are installed, since they raise the space that is
// required.
class FreeSpaceTest : public InstallTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FreeSpaceTest, OneByteBelowTheRequiredFigureIsRefusedTheFigureItselfIsEnough) {
    const bool samples = GetParam();
    // The samples account for 5000 bytes of the figure. The drive starts with one byte less than
    // required, 294999 or 289999, and has to be refused.
    const std::uint64_t required = samples ? 295000 : 290000;
    system.addMount("/small", required - 1, 1u << 20);
    system.putDirectory("/small/qb");
    when("Installation", [&] {
        terminal.pushKey(term::kbCtrlY);
        terminal.pushText("small/qb");
        // The box is ticked when the dialog opens, so one Alt+B switches the samples off.
        if (!samples) terminal.pushKey(term::kbAltB);
        terminal.pushKey(term::kbAltO);
    });
    when("Laufwerk [/small]",
         [&] {
             EXPECT_FALSE(system.exists("/small/qb/quillbox"));
             // Raised while the message is still open, so that the second attempt meets exactly
             // the required figure. This pins the comparison: equal is enough.
             system.setFreeSpace("/small", required, 1u << 20);
         },
         {kbEnter});
    // The dialog keeps its input after the refusal, so OK is pressed again without retyping the
    // directory.
    pressOK();
    when("Das Programm ist jetzt installiert", [&] { expectInstalled("/small/qb", samples); });
    quitAfterResult();
    run();
}

// Gives the two runs readable names in the test output in place of the numbers 0 and 1.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutSamples, FreeSpaceTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& test) {
                             return std::string(test.param ? "Samples" : "NoSamples");
                         });

TEST_F(InstallTest, ADirectoryThatCannotBeCreatedIsReported) {
    // The parent /no is missing as well. The installer is expected to fail on that and not to
    // create the whole path.
    enterDirectory("no/parent");
    pressOK();
    when("existiert nicht.", [&] { terminal.pushText("j"); });
    when("nicht angelegt werden!", {kbEnter});
    when("Installation", [&] {
        EXPECT_TRUE(shows("Hinweis"));
        // Checking the parent shows that the failed attempt left no part of the path behind.
        EXPECT_FALSE(system.exists("/no"));
    });
    run();
}

// One missing file costs a message and that file alone. The copying goes on, and the result text
// changes to say that the installation is incomplete.
TEST_F(InstallTest, AMissingSourceFileIsReportedAndTheOthersAreInstalled) {
    EXPECT_EQ(system.erase("/dist/QUILB.HLP"), sys::ioOk);
    system.putDirectory("/opt/qb");
    enterDirectory("opt/qb");
    pressOK();
    when("Die Quelldatei [QUILB.HLP] konnte", [&] { EXPECT_TRUE(shows("Diese Datei wird nicht installiert.")); },
         {kbEnter});
    when("Es sind nicht alle Dateien installiert im Verzeichnis:", [&] {
        EXPECT_FALSE(system.exists("/opt/qb/QUILB.HLP"));
        EXPECT_EQ(system.fileBytes("/opt/qb/README"), contentsOf("README"));
        EXPECT_EQ(system.fileBytes("/opt/qb/QUILB.DAT"), contentsOf("QUILB.DAT"));
    });
    quitAfterResult();
    run();
}

TEST_F(InstallTest, AFailedWriteLeavesNoFileAndKeepsAnOlderCopy) {
    // README is the third file to be copied, after quillbox and QUILB.HLP, so the one failing
    // write hits it. The older copy gives the test something that could be lost.
    system.putFile("/opt/qb/README", "older readme");
    // The program and the help file are written first, one write each.
    system.addFailure({sys::Operation::Write, "/opt/qb", sys::ioDiskFull, 1, 2});
    enterDirectory("opt/qb");
    pressOK();
    when("Die Datei [README] konnte nicht", {kbEnter});
    when("Es sind nicht alle Dateien installiert", [&] {
        // The old text can survive only if the new contents are not written straight over it.
        EXPECT_EQ(system.fileBytes("/opt/qb/README"), "older readme");
        // The listing is searched for any temporary name, which also finds one that does not
        // derive from README.
        std::vector<sys::DirEntry> entries;
        EXPECT_EQ(system.listDirectory("/opt/qb", entries), sys::ioOk);
        for (const sys::DirEntry& e : entries) EXPECT_FALSE(sys::isTemporaryName(e.name)) << e.name;
        EXPECT_EQ(system.fileBytes("/opt/qb/quillbox"), contentsOf("quillbox"));
    });
    quitAfterResult();
    run();
}

TEST_F(InstallTest, AReadOnlyTargetFileIsNotReplaced) {
    system.putFile("/opt/qb/QUILB.DAT", "customer data", true);
    enterDirectory("opt/qb");
    pressOK();
    // Alt+E asks for the replacement, but this consent does not lift the write protection: the
    // next message reports the failure and the old contents stay.
    when("[QUILB.DAT] gibt es im Zielverzeichnis", {term::kbAltE});
    when("Die Zieldatei [QUILB.DAT] konnte", {kbEnter});
    when("Es sind nicht alle Dateien installiert",
         [&] { EXPECT_EQ(system.fileBytes("/opt/qb/QUILB.DAT"), "customer data"); });
    quitAfterResult();
    run();
}

// Forms, notes and lists in the target may be the user's own: each is only
// replaced by its sample when the user says so; keeping is the default.
TEST_F(InstallTest, ExistingFormsNotesAndListsAreReplacedOnlyWhenTheUserSaysSo) {
    // quilb.dat is in lower case on purpose: it must be recognised as the QUILB.DAT of the
    // distribution. README is in the list as the contrast, a file that is replaced without a
    // question.
    for (const char* name : {"QUILB.NOT", "2009.VGB", "2010.VGB", "quilb.dat", "README"})
        system.putFile(sys::joinPath("/opt/qb", name), std::string("mine: ") + name);
    enterDirectory("opt/qb");
    pressOK();
    // The notes go with the form file: one question for both, when the notes come.
    when("[quilb.dat] gibt es im Zielverzeichnis",
         [&] {
             EXPECT_TRUE(shows("Sie kann Ihre eigenen Daten enthalten."));
             EXPECT_TRUE(shows("Die Notizen [QUILB.NOT] gehören dazu und folgen der Antwort."));
             EXPECT_TRUE(shows("Alle behalten"));
         },
         {kbEnter});                                                // keep
    when("[2009.VGB] gibt es im Zielverzeichnis", {term::kbAltE});  // replace
    when("[2010.VGB] gibt es im Zielverzeichnis", {term::kbAltL});  // keep this and all further
    when("Das Programm ist jetzt installiert im Verzeichnis:", [&] {
        // The notes follow the answer given for the form file, and Enter there meant keep.
        EXPECT_EQ(system.fileBytes("/opt/qb/QUILB.NOT"), "mine: QUILB.NOT");
        EXPECT_EQ(system.fileBytes("/opt/qb/2009.VGB"), contentsOf("2009.VGB"));
        EXPECT_EQ(system.fileBytes("/opt/qb/2010.VGB"), "mine: 2010.VGB");
        EXPECT_EQ(system.fileBytes("/opt/qb/quilb.dat"), "mine: quilb.dat") << "not asked after all kept";
        // A second file in the distribution's spelling would mean that the user's lower-case one
        // was overlooked.
        EXPECT_FALSE(system.exists("/opt/qb/QUILB.DAT"));
        EXPECT_EQ(system.fileBytes("/opt/qb/2011.VGB"), contentsOf("2011.VGB")) << "a new file needs no question";
        EXPECT_EQ(system.fileBytes("/opt/qb/README"), contentsOf("README")) << "replaced as before";
    });
    quitAfterResult();
    run();
}

// The sample notes are the notes of the sample form file beside them: they
// are installed with it or not at all, so neither do the user's forms get
// the sample notes nor the sample forms the user's notes.
class SampleNotesTest : public InstallTest {
protected:
    // Installs into /opt/qb holding the user's files `mine`, answering
    // `answer` to the one question about the form file, and checks that the
    // sample form file and notes went in together or not at all.
    void install(std::vector<std::string> mine, std::uint16_t answer, bool samplesGoIn) {
        system.putDirectory("/opt/qb");
        // The prefix makes the user's files differ from the samples, so a check on the contents
        // tells which of the two is there.
        for (const std::string& name : mine) system.putFile("/opt/qb/" + name, "mine: " + name);
        enterDirectory("opt/qb");
        pressOK();
        // The step after this one already awaits the result, so a second question about the notes
        // would not fit the script.
        when("[QUILB.DAT] gibt es im Zielverzeichnis", {answer});
        when("Das Programm ist jetzt installiert", [this, mine, samplesGoIn] {
            for (const std::string name : {"QUILB.DAT", "QUILB.NOT"}) {
                const std::string path = "/opt/qb/" + name;
                // Three outcomes are possible for a name. With mine = {QUILB.DAT} and samplesGoIn
                // false, QUILB.DAT must still be the user's file, while QUILB.NOT, which the user
                // did not have, must not appear.
                if (samplesGoIn)
                    EXPECT_EQ(system.fileBytes(path), contentsOf(name)) << name;
                else if (std::find(mine.begin(), mine.end(), name) != mine.end())
                    EXPECT_EQ(system.fileBytes(path), "mine: " + name) << name;
                else
                    EXPECT_FALSE(system.exists(path)) << name << ": the user's forms would take the sample notes";
            }
        });
        quitAfterResult();
        run();
    }
};

// Keeping the form file has to hold back the sample notes even though no notes are there that they
// would replace.
TEST_F(SampleNotesTest, StayOutBesideAFormFileTheUserKeeps) { install({"QUILB.DAT"}, term::kbAltB, false); }
TEST_F(SampleNotesTest, GoInWithTheSampleFormFile) { install({"QUILB.DAT"}, term::kbAltE, true); }
// The user has both files, and the single answer replaces both.
TEST_F(SampleNotesTest, ReplaceTheUsersNotesWithItsFormFile) {
    install({"QUILB.DAT", "QUILB.NOT"}, term::kbAltA, true);
}

// Notes beside the program without a form file of their own there are the
// notes of a form file elsewhere, kept there as under DOS: asked about alone.
TEST_F(InstallTest, NotesWithoutAFormFileBesideThemAreAskedAboutAlone) {
    system.putFile("/opt/qb/QUILB.NOT", "mine: QUILB.NOT");
    enterDirectory("opt/qb");
    pressOK();
    when("[QUILB.NOT] gibt es im Zielverzeichnis", [&] {
        // This sentence belongs to the question about the form file and would be wrong where the
        // notes stand alone.
        EXPECT_FALSE(shows("gehören dazu"));
        terminal.pushKey(kbEnter);  // keep
    });
    when("Das Programm ist jetzt installiert", [&] {
        EXPECT_EQ(system.fileBytes("/opt/qb/QUILB.NOT"), "mine: QUILB.NOT");
        // The sample form file is new in this directory and goes in without a question, whatever
        // was decided about the notes.
        EXPECT_EQ(system.fileBytes("/opt/qb/QUILB.DAT"), contentsOf("QUILB.DAT"));
    });
    quitAfterResult();
    run();
}

// The build's distribution directory is also where the program runs: the
// forms, notes and lists beside the installer may be the user's, edited.
// With a samples folder the samples come from there only, also one that
// is missing there; the program and its texts still from beside it.
TEST_F(InstallTest, SamplesComeFromTheSamplesFolderNeverFromTheUsersFiles) {
    // These stand in for the user's edited files beside the installer. Their contents differ from
    // contentsOf(), so a sample taken from the wrong place shows up in the comparison.
    for (const InstallFile& f : InstallFiles())
        if (f.sample) system.putFile(sys::joinPath(kDist, f.name), std::string("edited: ") + f.name);
    // 2030.VGB is left out of the folder on purpose, while an edited one lies beside the installer
    // as a tempting substitute.
    for (const InstallFile& f : InstallFiles())
        if (f.sample && f.name != std::string("2030.VGB"))
            system.putFile(sys::joinPath("/dist/samples", f.name), contentsOf(f.name));
    system.putDirectory("/opt/qb");
    enterDirectory("opt/qb");
    pressOK();
    // The gap has to be reported as a missing source file and must not be filled from /dist.
    when("Die Quelldatei [2030.VGB] konnte", {kbEnter});
    when("Es sind nicht alle Dateien installiert im Verzeichnis:", [&] {
        for (const InstallFile& f : InstallFiles()) {
            const std::string path = sys::joinPath("/opt/qb", f.name);
            if (f.name == std::string("2030.VGB"))
                EXPECT_FALSE(system.exists(path)) << "not the user's list in place of the missing sample";
            else
                EXPECT_EQ(system.fileBytes(path), contentsOf(f.name)) << path;
        }
    });
    quitAfterResult();
    run();
}

TEST_F(InstallTest, InterruptingTheThirdFileKeepsTheFirstTwoAndAsksToQuit) {
    system.putDirectory("/opt/qb");
    enterDirectory("opt/qb");
    pressOK();
    // README comes third, so quillbox and QUILB.HLP are complete when Esc arrives.
    when("kopiere README nach", {term::kbEsc});
    when("Wollen Sie das?", [&] {
        EXPECT_TRUE(shows("wieder von Anfang an installiert."));
        terminal.pushText("j");
    });
    when("Wollen sie trotzdem beenden?", [&] {
        // Files finished before the interruption stay; the one being copied must leave neither a
        // target file nor a temporary one.
        EXPECT_EQ(system.fileBytes("/opt/qb/quillbox"), contentsOf("quillbox"));
        EXPECT_EQ(system.fileBytes("/opt/qb/QUILB.HLP"), contentsOf("QUILB.HLP"));
        EXPECT_FALSE(system.exists("/opt/qb/README"));
        std::vector<sys::DirEntry> entries;
        EXPECT_EQ(system.listDirectory("/opt/qb", entries), sys::ioOk);
        for (const sys::DirEntry& e : entries) EXPECT_FALSE(sys::isTemporaryName(e.name)) << e.name;
        EXPECT_FALSE(shows("kopiere"));
        terminal.pushText("n");
    });
    // "Hinweis" is not on the screen during copying, so seeing it again means that the dialog with
    // its buttons is back after "n".
    when("Hinweis", [&] { EXPECT_FALSE(shows("trotzdem beenden")); });
    // "~O~K" again copies everything from the first file on.
    pressOK();
    // The two files left from the first attempt are program files, so they are written again
    // without a question and the script needs no extra step.
    when("Das Programm ist jetzt installiert", [&] { expectInstalled("/opt/qb", true); });
    quitAfterResult();
    run();
}

// Esc is the key that interrupts. Alt+E, which would otherwise ask about quitting, and plain text
// have to be swallowed and must not turn up later in a question.
TEST_F(InstallTest, OtherKeysWhileCopyingDoNothingAndNeinGoesOn) {
    system.putDirectory("/opt/qb");
    enterDirectory("opt/qb");
    pressOK();
    when("kopiere QUILB.HLP nach", [&] {
        terminal.pushKey(term::kbAltE);
        terminal.pushText("x");
    });
    when("kopiere README nach", {term::kbEsc});
    // After "n" the interrupted README has to be completed as well, which the full comparison at
    // the end covers.
    when("Wollen Sie das?", [&] { terminal.pushText("n"); });
    when("Das Programm ist jetzt installiert", [&] { expectInstalled("/opt/qb", true); });
    quitAfterResult();
    run();
}

}  // namespace
}  // namespace installer_test
