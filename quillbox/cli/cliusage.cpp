/*
 * Holds the German usage text as one constant and hands it out as a view. Two paths in
 * commandline.cpp use it: Action::Help writes it to `out`, and a command line that does not parse
 * writes it to `err` behind the reason. Nothing in it is derived from the parser, so an option
 * that is added or renamed there must be changed here by hand.
 */
#include "quillbox/cli/cliusage.h"

namespace cli {

// The view points into a string literal, which lives as long as the program, so a caller may keep
// it and nothing is allocated.
std::string_view UsageText() {
    // The compiler joins these pieces into one literal, so each line needs its own \n. The last
    // one ends the text, and callers add none. The statuses named near the end repeat kExitOk,
    // kExitNotFound and kExitUsage and must change with them.
    return "Aufruf:\n"
           "  quillbox [/BW | /MONO]                  das Programm im Vollbild\n"
           "  quillbox --export=csv DATEI             alle Formulare als CSV (eine Zeile je Formular)\n"
           "  quillbox --export=json DATEI            alle Formulare als JSON (mit IRQ-Liste und Notiz)\n"
           "  quillbox --export=xlsx DATEI            alle Formulare als Tabelle (jede Zelle Text)\n"
           "  quillbox --import=csv CSV NEUDATEI      eine neue Formulardatei aus einer CSV-Datei\n"
           "      [--delimiter=,|';']                 mit diesem Trennzeichen (sonst aus der Kopfzeile)\n"
           "  quillbox --import=csv CSV DATEI --append  die Zeilen als neue Formulare ans Ende von DATEI\n"
           "  quillbox --print=N [--irq] DATEI        Formular N als Ausdruck (mit --irq samt IRQ-Liste)\n"
           "  quillbox --print=LISTE [--irq] DATEI    Formulare als Ausdruck, jedes auf eigener Seite\n"
           "  quillbox --search=TEXT DATEI            die Formulare, die TEXT enthalten (wie F7)\n"
           "  quillbox --check [--repair] DATEI       die Formulardatei prüfen (--repair: reparierte Kopie)\n"
           "  quillbox --history DATEI                der Verlauf: jede Änderung, die neueste zuerst\n"
           "      [--forms=LISTE] [--export=json]     nur dieser Formulare | als JSON\n"
           "  quillbox --restore=ID DATEI             die Änderung ID des Verlaufs zurücknehmen\n"
           "  quillbox --help | --version             diese Hilfe | die Version\n"
           "\n"
           "Zum Export: --forms=LISTE nur diese Formulare, --output=NAME in die Datei NAME,\n"
           "  zur CSV: '--delimiter=;' und --bom für Excel und Calc mit deutscher Einstellung.\n"
           "Zum Ausdruck: --layout=drucker wie an den Drucker (Rand, Leerzeilen, Seitenvorschub).\n"
           "LISTE: Nummern und Bereiche wie 1,3,5-9 oder alle. DATEI - ist die Standardeingabe.\n"
           "CSV: eine Kopfzeile mit den Feldnamen, dann ein Formular je Zeile, UTF-8, Zeilenende CR LF;\n"
           "  ein Wert mit Trennzeichen, \" oder Zeilenumbruch steht in \"...\", \" darin doppelt.\n"
           "\n"
           "Ausgaben in UTF-8 auf die Standardausgabe, Meldungen auf die Standardfehlerausgabe.\n"
           "Rückgabewert: 0 erledigt, 1 nichts gefunden oder Datei beschädigt,\n"
           "2 falscher Aufruf, Datei nicht lesbar oder (im Vollbild) kein brauchbares Terminal.\n"
           "Mehr in der Handbuchseite: man ./quillbox.1\n";
}

}  // namespace cli
