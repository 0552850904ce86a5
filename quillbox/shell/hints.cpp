#include "quillbox/shell/hints.h"

#include "quillbox/common/commands.h"

// Umlauts as code page 437: \x81 ü, \x84 ä, \x8E Ä, \x94 ö, \xE1 ß. A string
// literal is split after an escape where the next letter is a hex digit.
std::string Hint(std::uint16_t helpCtx) {
    switch (helpCtx) {
    case hcDragging: return "Fenster auf dem Bildschirm positionieren";
    case hcOpenFile: return "Formulardatei aus Liste laden";
    case hcNewFile: return "neue Formulardatei erstellen";
    case hcQuit: return "Programm beenden";
    case hcLoadForm: return "Formular \x81" "ber Nummer und Inhalt zum Bearbeiten oder Drucken w\x84hlen";
    case hcNewForm: return "neues Formular erstellen";
    case hcPrevForm: return "wechselt zum vorherigen Formular";
    case hcNextForm: return "wechselt zum n\x84" "chsten Formular";
    case hcSaveForm: return "sichert das aktuell dargestellte Formular";
    case hcOtherPart: return "stellt anderen Teil des Formularblatts dar";
    case hcCloseWindow: return "schlie\xE1t das aktuelle Formular";
    case hcInfo: return "Version, Copyright, RAM-/Platten-Speicher, aktuelle Datei, Laufwerk";
    case hcSearch: return "suchen von Formularen in der aktuellen Datei";
    case hcPrintDialog:
    case hcPrintTarget: return "druckt das Formular in Datei oder auf Drucker";
    case hcHelpOnHelp: return "Hilfe zur Benutzung der Hilfe";
    case hcHelpIndex: return "Index aller verf\x81gbaren Hilfethemen";
    case hcIrqList: return "Eintragen der eingestellten IRQ und Adr. der Karten und Schnittstellen";
    case hcIrqEntry: return "\x8E" "ndern der Eintragungen der eingestellten IRQ und Adressen";
    case hcOverwriteFile: return "Ja \x81" "berschreibt die alte Datei, Nein bricht ab";
    case hcCopyForm: return "Kopie eines Formulares als neues Formular anlegen";
    case hcDeleteForm: return "L\x94schen eines Formulares";
    case hcDefaultList: return "Standardvorgaben aus einer Liste f\x81r den aktuellen Eintrag w\x84hlen";
    case hcDefaultEntry: return "einen Eintrag neu hinzuf\x81gen oder \x84ndern";
    case hcNotes: return "Notizen zum aktuellen Formularblatt eingeben";
    case hcPrevTopic: return "zuletzt betrachtete Hilfeseite";
    default: return {};
    }
}
