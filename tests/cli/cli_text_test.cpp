// Stored text as the command line writes it: the export's conversion reads
// back to every byte, the result line's differs from it on byte 0 alone,
// and neither lets a stored byte become a control character. A failed file
// operation is told in the program's own words, on one line.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/cp437.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/clitext.h"
#include "quillbox/store/programcodes.h"

namespace {

TEST(CliText, ExportAndResultLineDifferOnByteZeroAlone) {
    std::string every;
    for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
    const std::string exported = cli::ExportFieldText(every);
    const std::string line = cli::ResultLineText(every);

    EXPECT_EQ(term::utf8ToCp437(exported), every) << "an export reads back to the stored bytes";
    EXPECT_EQ(exported.substr(0, 1), std::string(1, '\0'));
    EXPECT_EQ(line.substr(0, 1), " ");
    EXPECT_EQ(line.substr(1), exported.substr(1));
    for (const char c : line.substr(1))
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 || c == 0x7F) << "a control character in the output";

    std::string appended = "x";
    cli::AppendExportFieldText(appended, every);
    EXPECT_EQ(appended, "x" + exported);
    std::string appendedLine = "y";
    cli::AppendResultLineText(appendedLine, every);
    EXPECT_EQ(appendedLine, "y" + line);
    // Printable text beside bytes that are not: each converted in its place.
    EXPECT_EQ(cli::ResultLineText(std::string("M\x81ller\0\x01 GmbH\x7F", 14)), "Müller ☺ GmbH⌂");
    EXPECT_EQ(cli::ExportNoteText("a\r\n\tb"), "a\r\n\tb") << "a note keeps its line breaks and tabs";
}

// The program's message box text where it has one of its own (centring
// marks and line breaks gone, the umlaut in UTF-8), a few words where the
// box has only its general text.
TEST(CliText, AFailedFileOperationInTheProgramsWords) {
    const struct {
        sys::IoResult io;
        const char* line;
    } cases[] = {
        {sys::ioFileNotFound, "Datei nicht gefunden (Fehler 2)"},
        {sys::ioDiskReadError, "die Datei endet vorzeitig (Fehler 100)"},
        {sys::ioAccessDenied, "Dateizugriff verweigert! Datei schreibgeschützt? (Fehler 5)"},
        {33,
         "Die Datei wird gerade von einem anderen Programm bearbeitet! Bitte versuchen Sie es gleich noch einmal. "
         "(Fehler 33)"},
        {sys::ioDiskFull, "Fehler beim Zugriff auf das Medium aufgetreten! (Fehler 101)"},
        {ioFormDamaged,
         "das Formular ist möglicherweise beschädigt: das Speichern schlug fehl und ließ sich nicht rückgängig "
         "machen; beim nächsten Öffnen der Datei im Programm wird angeboten, es wiederherzustellen (Fehler 203)"},
    };
    for (const auto& c : cases) EXPECT_EQ(cli::IoReasonText(c.io), c.line) << c.io;
}

}  // namespace
