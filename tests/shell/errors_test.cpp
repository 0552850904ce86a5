// The error reporters: their texts, the boxes they show and the answers of
// the retry dialog.
#include "tests/shell/shell_fixture.h"

#include <optional>

#include "quillbox/common/errors.h"
#include "quillbox/store/errortexts.h"

namespace shell_test {
namespace {

using namespace term;

// Codes 1, 3 and 5 share one text, 4 and 6 another. 16 and -1, past either end of the known codes,
// both fall back to the unknown-error text. The texts for 9, 13 and 14 leave the mount point out.
TEST(ErrorTexts, SystemErrorTextPerCode) {
    const std::string l = "/media/a";
    struct Case {
        int code;
        std::string text;
    } cases[] = {
        {0, "Diskette in Laufwerk /media/a ist schreibgesch\x81tzt"},
        {1, "Kritischer Diskettenfehler in Laufwerk /media/a"},
        {2, "Diskette in Laufwerk /media/a ist nicht bereit"},
        {3, "Kritischer Diskettenfehler in Laufwerk /media/a"},
        {4, "Datenfehler in Laufwerk /media/a"},
        {5, "Kritischer Diskettenfehler in Laufwerk /media/a"},
        {6, "Datenfehler in Laufwerk /media/a"},
        {7, "Unbekannter Medientyp in Laufwerk /media/a"},
        {8, "Sektor in Laufwerk /media/a nicht gefunden"},
        {9, "Der Drucker hat kein Papier mehr"},
        {10, "Fehler beim Schreiben auf Laufwerk /media/a"},
        {11, "Fehler beim Lesen von Laufwerk /media/a"},
        {12, "Hardware-Fehler bei Laufwerk /media/a"},
        {13, "Fehlerhafte Speicherkopie der FAT ermittelt"},
        {14, "Fehler beim Zugriff auf ein externes Ger\x84t"},
        {15, "Diskette in Laufwerk /media/a einlegen"},
        {16, "unbekannter Fehler aufgetreten"},
        {-1, "unbekannter Fehler aufgetreten"},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemErrorText(c.code, l), c.text) << "code " << c.code;

    // The whole mount point and the whole message, the point as the screen shows it.
    EXPECT_EQ(SystemErrorText(2, "/mnt/archiv/kunden/alt"),
              "Diskette in Laufwerk /mnt/archiv/kunden/alt ist nicht bereit");
    // The mount point goes in as UTF-8, where ü is C3 BC, and must come out as the single byte 81,
    // the same code the fixed words of the message use.
    EXPECT_EQ(SystemErrorText(0, "/media/M\xC3\xBCller"),
              "Diskette in Laufwerk /media/M\x81ller ist schreibgesch\x81tzt");
}

// Each line of the text begins with \x03 and lines are joined by \r, with the code in the last
// one. 2 and 101 have no wording of their own: they get the same general text and differ only in
// the number.
TEST(ErrorTexts, IoErrorTextPerCode) {
    struct Case {
        int code;
        std::string text;
    } cases[] = {
        {4,
         "\x03Zu viele offene Dateien!\r\x03"
         "Fehler: 4"},
        {5,
         "\x03"
         "Dateizugriff verweigert!\r\x03"
         "Datei schreibgesch\x81tzt?\r\x03"
         "Fehler: 5"},
        {150,
         "\x03"
         "Das Speichermedium ist schreibgesch\x81tzt!\r\x03"
         "Bitte beseitigen Sie den Schreibschutz, "
         "wenn\r\x03Sie Formulare bearbeiten wollen.\r\x03"
         "Fehler: 150"},
        {152,
         "\x03"
         "Das Laufwerk ist nicht bereit!\r\x03"
         "Fehler: 152"},
        {162,
         "\x03Nicht bestimmbarer Fehler aufgetreten!\r\x03"
         "Fehler: 162"},
        {2,
         "\x03"
         "Fehler beim Zugriff auf\r\x03"
         "das Medium aufgetreten!\r\x03"
         "Fehler: 2"},
        {101,
         "\x03"
         "Fehler beim Zugriff auf\r\x03"
         "das Medium aufgetreten!\r\x03"
         "Fehler: 101"},
    };
    for (const Case& c : cases) EXPECT_EQ(IoErrorText(c.code), c.text) << "code " << c.code;
}

TEST_F(ShellTest, ShowIOErrorBoxStandsInItsRectangle) {
    // ShowIOError has not returned when the next step runs, so that step sees the open box, and
    // its Enter is what lets this call finish.
    step([&] { ShowIOError(app(), 152); });  // runs its own modal loop inside this step
    step(
        [&] {
            EXPECT_TRUE(shows("Das Laufwerk ist nicht bereit!"));
            EXPECT_TRUE(shows("Fehler: 152"));
            EXPECT_TRUE(shows("OK"));
            // (15,5)-(65,15) on the desktop: the frame's corner at screen (15,6).
            EXPECT_EQ(terminal.cellAt(15, 6).ch, 0xC9);
            // The right and bottom edges are exclusive. Column 65 makes 64 the last one, and row
            // 15 makes desktop row 14 the last, which is screen row 15 below the menu bar.
            EXPECT_EQ(terminal.cellAt(64, 15).ch, 0xBC);
        },
        {kbEnter});
    step([&] { EXPECT_FALSE(shows("Fehler: 152")); }, {kbAltX});
    run();
}

// The key lists fix the button order: the dialog opens on Ja, one Tab leads to Nein and two lead
// to Abbruch. Esc must give the same answer as Abbruch.
TEST_F(ShellTest, AskRetrySaveAnswers) {
    struct Case {
        const char* name;
        std::vector<std::uint16_t> keys;
        RetryAnswer result;
    } cases[] = {
        {"Enter means Ja", {kbEnter}, RetryAnswer::Retry},
        {"Esc means Abbruch", {kbEsc}, RetryAnswer::Abandon},
        {"Nein", {kbTab, kbEnter}, RetryAnswer::GoOn},
        {"Abbruch", {kbTab, kbTab, kbEnter}, RetryAnswer::Abandon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessTerminal t;
        sys::FakeSystem s;
        // Stays empty until AskRetrySave returns, so a dialog that never came back cannot pass for
        // one of the answers.
        std::optional<RetryAnswer> result;
        t.addStep([&] { result = AskRetrySave(app(), 101); });
        t.addStep([&] {
            // The flags are collected over all rows, since the title and the message need not
            // stand in the same one.
            bool text = false, title = false;
            for (const std::string& line : t.screenText()) {
                text |= line.find("Fehler: [101]") != std::string::npos;
                title |= line.find("Achtung!") != std::string::npos;
            }
            EXPECT_TRUE(text && title);
            // These keys answer the dialog that is still open inside the previous step; only then
            // is result filled.
            for (std::uint16_t k : c.keys) t.pushKey(k);
        });
        t.addStep([&] { t.pushKey(kbAltX); });
        runOn(t, s, {"quillbox"});
        EXPECT_EQ(result, c.result);
    }
}

TEST_F(ShellTest, DeviceErrorShowsItsWarningAndFailsTheOperation) {
    system.addMount("/mnt/archiv/kunden/alt", 1 << 20, 1 << 20);
    system.setNotReady("/mnt/archiv/kunden/alt", true);
    // Starts as success, so the check after run() can pass only if the open really returned the
    // error.
    sys::IoResult result = sys::ioOk;
    step([&] {
        std::unique_ptr<sys::File> file;
        // Cleared first, so that finding it set in the last step shows that this failure set it.
        state().CriticalErrorFlag = false;
        result = system.open("/mnt/archiv/kunden/alt/KUNDEN.DAT", sys::OpenMode::Read, file);
    });
    // A step inside the warning box the open raised: the whole text, wrapped
    // in the standard box.
    step(
        [&] {
            const ScreenPos at = find("Diskette in Laufwerk");
            ASSERT_TRUE(at.found());
            // The long path does not fit behind "Diskette in Laufwerk", so the text takes three
            // rows: the path starts the second and "bereit" stands alone on the third, all at the
            // same column.
            const ScreenPos second = find("/mnt/archiv/kunden/alt ist nicht"), third = find("bereit");
            EXPECT_TRUE(second.x == at.x && second.y == at.y + 1) << second.x << "," << second.y;
            EXPECT_TRUE(third.x == at.x && third.y == at.y + 2) << third.x << "," << third.y;
            EXPECT_TRUE(shows("Achtung"));
        },
        {kbEnter});
    step([&] { EXPECT_TRUE(state().CriticalErrorFlag); }, {kbAltX});
    run();
    // Closing the warning with Enter neither repeats the open nor hides its failure: the caller
    // still gets the error code.
    EXPECT_EQ(result, sys::ioDriveNotReady);
}

}  // namespace
}  // namespace shell_test
