/*
 * Turns error codes, drive names and form numbers into the German messages shown to the user. The
 * functions only build and return strings: they keep no state and open no box. Literals with
 * umlauts pass through _cp437, and drive and file names through shownFileName, before the pieces
 * are joined. The device messages are plain running text, while the others carry their own line
 * breaks and centring.
 */
#include "quillbox/store/errortexts.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/text/shownname.h"

namespace {

// `l` is joined in as it comes, so the caller has to convert the drive name first. Codes 9, 13 and
// 14 name no drive, and a code outside 0..15 gets the default text.
std::string systemErrorText(int errorCode, const std::string& l) {
    switch (errorCode) {
        case 0: return "Diskette in Laufwerk " + l + " ist schreibgeschützt"_cp437;
        case 1:
        case 3:
        case 5: return "Kritischer Diskettenfehler in Laufwerk " + l;
        case 2: return "Diskette in Laufwerk " + l + " ist nicht bereit";
        case 4:
        case 6: return "Datenfehler in Laufwerk " + l;
        case 7: return "Unbekannter Medientyp in Laufwerk " + l;
        case 8: return "Sektor in Laufwerk " + l + " nicht gefunden";
        case 9: return "Der Drucker hat kein Papier mehr";
        case 10: return "Fehler beim Schreiben auf Laufwerk " + l;
        case 11: return "Fehler beim Lesen von Laufwerk " + l;
        case 12: return "Hardware-Fehler bei Laufwerk " + l;
        case 13: return "Fehlerhafte Speicherkopie der FAT ermittelt";
        case 14: return "Fehler beim Zugriff auf ein externes Gerät"_cp437;
        case 15: return "Diskette in Laufwerk " + l + " einlegen";
        default: return "unbekannter Fehler aufgetreten";
    }
}

}  // namespace

// Only the drive name goes through shownFileName; the message around it is already in code page
// 437.
std::string SystemErrorText(int errorCode, const std::string& drive) {
    // The old cut to 50 characters was made for one drive letter; a mount
    // point is longer, and cutting it would cut the message with it. The
    // box wraps the whole text instead.
    return systemErrorText(errorCode, shownFileName(drive));
}

// The switch picks the body and the code line is added once at the end, so a case must not end in
// "\r", or an empty line would stand before "Fehler: ".
std::string IoErrorText(sys::IoResult code) {
    std::string text;
    switch (code) {
        case 4: text = "\x03Zu viele offene Dateien!"; break;
        // The literal is split after \x03 because a hex escape takes in every hex digit that
        // follows: in "\x03Da" the D and the a would become part of the escape.
        case 5:
            text =
                "\x03"
                "Dateizugriff verweigert!\r\x03"
                "Datei schreibgeschützt?"_cp437;
            break;
        case 32:
            text =
                "\x03"
                "Die Datei wird auf einem anderen\r\x03"
                "Rechner gerade benutzt.\r"
                "\x03"
                "Bitte versuchen Sie es gleich noch einmal.";
            break;
        // Unlike 32 and 33, this text does not ask for another try in a moment, since the lock has
        // already lasted long.
        case 190:
            text =
                "\x03"
                "Die Datei ist seit langem von einem\r\x03"
                "anderen Programm gesperrt.";
            break;
        case 33:
            text =
                "\x03"
                "Die Datei wird gerade von einem\r\x03"
                "anderen Programm bearbeitet!\r"
                "\x03"
                "Bitte versuchen Sie es gleich noch einmal.";
            break;
        case 150:
            text =
                "\x03"
                "Das Speichermedium ist schreibgeschützt!\r"
                "\x03"
                "Bitte beseitigen Sie den Schreibschutz, wenn\r"
                "\x03Sie Formulare bearbeiten wollen."_cp437;
            break;
        case 152:
            text =
                "\x03"
                "Das Laufwerk ist nicht bereit!";
            break;
        case 162: text = "\x03Nicht bestimmbarer Fehler aufgetreten!"; break;
        // The limit is spelled out in the text, so it must be kept in step by hand with the limit
        // in force.
        case 204:
            text =
                "\x03"
                "Die Datei enthält schon 32767\r\x03"
                "Formulare; mehr faßt eine\r\x03"
                "Formulardatei nicht."_cp437;
            break;
        // A code without a text of its own lands here, and the number added below is then what
        // tells such failures apart.
        default:
            text =
                "\x03"
                "Fehler beim Zugriff auf\r\x03"
                "das Medium aufgetreten!";
            break;
    }
    return text +
           "\r\x03"
           "Fehler: " +
           std::to_string(code);
}

// A file in use elsewhere is told apart from other failures, where the user has to remove the
// cause first; both texts end in the same question. A code of four digits shows only its first
// three, 1234 as "123".
std::string RetrySaveText(sys::IoResult code) {
    // The code stands in a field of three characters.
    const std::string number = std::to_string(code).substr(0, 3);
    // The inner choice supplies just the first two lines. Wrapping it in std::string is needed for
    // the + that follows, as two plain literals cannot be added.
    if (code == sys::ioSharingViolation || code == sys::ioLockViolation)
        return std::string(code == sys::ioSharingViolation ? "\x03"
                                                             "Die Datei wird auf einem anderen\r\x03"
                                                             "Rechner gerade benutzt.\r"
                                                           : "\x03"
                                                             "Die Datei wird gerade von einem\r\x03"
                                                             "anderen Programm gespeichert.\r") +
               "\x03Es ging nichts verloren.\r\x03"
               "Fehler: [" +
               number +
               "]\r"
               "\x03"
               "Erneut versuchen?";
    return "\x03"
           "Fehler beim Speichern aufgetreten!\r"
           "\x03"
           "Beseitigen Sie das Problem und\r"
           "\x03versuchen Sie es erneut.\r"
           "\x03"
           "Fehler: [" +
           number +
           "]\r"
           "\x03"
           "Erneut versuchen?";
}

namespace {

// The first lines of both texts about a form a failed save may have torn.
std::string damagedFormHead(std::int32_t number, const std::string& fileName) {
    // Ends in "\r\x03", so the text a caller appends begins on a new centred line and must not
    // start with a "\x03" itself.
    return "\x03"
           "Das Formular "_cp437 +
           std::to_string(number) + " in " + shownFileName(fileName) +
           "\r\x03"
           "ist möglicherweise beschädigt:\r\x03"_cp437;
}

}  // namespace

// Only informs; the offer it announces is put by RepairFormQuestion.
std::string DamagedFormText(std::int32_t number, const std::string& fileName) {
    return damagedFormHead(number, fileName) +
           "das Speichern schlug fehl und ließ\r\x03"
           "sich nicht rückgängig machen.\r\x03"
           "Beim nächsten Laden der Datei wird\r\x03"
           "angeboten, es wiederherzustellen."_cp437;
}

// Shares its head with DamagedFormText, so both name the form and file alike, but ends in a
// question the user has to answer.
std::string RepairFormQuestion(std::int32_t number, const std::string& fileName) {
    return damagedFormHead(number, fileName) +
           "ein Speichern ließ sich nicht\r\x03"
           "rückgängig machen.\r\x03"
           "Soll der alte Stand\r\x03"
           "wiederhergestellt werden?"_cp437;
}
