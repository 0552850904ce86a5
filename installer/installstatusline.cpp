/*
 * Supplies the installer's two kinds of status line content: the item definitions handed to the
 * base class at construction, and hint texts looked up by help context. The override and the free
 * function share one switch, so both give the same text.
 */
#include "installer/installstatusline.h"

#include "installer/installcommands.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/terminal/keycodes.h"

namespace {

// Contexts 0 and 1 get the Esc item, which stands for cmClose; contexts from 2 up get a definition
// without items.
TStatusDef& installStatusDefs() {
    return *new TStatusDef(0, 1) + *new TStatusItem("~ESC~-schließen"_cp437, term::kbEsc, cmClose) +
           *new TStatusDef(2, 0xFFFF);
}

}  // namespace

TInstallStatusLine::TInstallStatusLine(const TRect& bounds) : TStatusLine(bounds, installStatusDefs()) {}

std::string TInstallStatusLine::hint(std::uint16_t aHelpCtx) { return InstallHint(aHelpCtx); }

std::string InstallHint(std::uint16_t helpCtx) {
    switch (helpCtx) {
        case hcInstDir: return "Verzeichnisname, in dem das Programm installiert wird";
        case hcInstDrive: return "Laufwerk, auf dem das Programm installiert wird";
        case hcInstSamples: return "Beispieldateien installieren -> [X] bedeutet ja / [ ] nein";
        case hcInstOK: return "alle Einstellungen akzeptieren und Installation starten";
        case hcInstHint: return "Hinweise zum Installationsprogramm";
        case hcInstQuit: return "Installationsprogramm beenden";
        case hcInstReadme: return "README-Datei anzeigen";
        case hcInstCopying: return "einen Moment Geduld bitte...   │Abbruch mit [ESC] oder rechter Maustaste"_cp437;
        case hcInstChooseDir: return "Laufwerk und Verzeichnis aus einer Liste wählen"_cp437;
        // An unknown context yields an empty string, not an error.
        default: return {};
    }
}
