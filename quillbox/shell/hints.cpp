/*
 * Supplies the German one-line text for a help context, such as the one a menu item of NewMainMenu
 * carries, by a plain lookup that keeps no state.
 */
#include "quillbox/shell/hints.h"

#include "platform/terminal/cp437_literal.h"
#include "quillbox/common/commands.h"

// Texts with umlauts become code page 437 while compiling ("..."_cp437).
std::string Hint(std::uint16_t helpCtx) {
    // A menu item with a new context needs its own case here, or its hint stays empty. Two
    // contexts of equal value would not compile.
    switch (helpCtx) {
        case hcDragging: return "Fenster auf dem Bildschirm positionieren";
        case hcOpenFile: return "Formulardatei aus Liste laden";
        case hcNewFile: return "neue Formulardatei erstellen";
        case hcQuit: return "Programm beenden";
        // The suffix is needed for umlauts and ß, whose bytes differ between UTF-8 and code page
        // 437. Pure ASCII texts, such as the one for hcNewForm, have the same bytes in both and go
        // without it.
        case hcLoadForm: return "Formular über Nummer und Inhalt zum Bearbeiten oder Drucken wählen"_cp437;
        case hcNewForm: return "neues Formular erstellen";
        case hcPrevForm: return "wechselt zum vorherigen Formular";
        case hcNextForm: return "wechselt zum nächsten Formular"_cp437;
        case hcSaveForm: return "sichert das aktuell dargestellte Formular";
        case hcOtherPart: return "stellt anderen Teil des Formularblatts dar";
        case hcCloseWindow: return "schließt das aktuelle Formular"_cp437;
        case hcInfo: return "Version, Copyright, RAM-/Platten-Speicher, aktuelle Datei, Laufwerk";
        case hcSearch: return "suchen von Formularen in der aktuellen Datei";
        // Both contexts fall through to one text, so a change of wording affects both.
        case hcPrintDialog:
        case hcPrintTarget: return "druckt das Formular in Datei oder auf Drucker";
        case hcHelpOnHelp: return "Hilfe zur Benutzung der Hilfe";
        case hcHelpIndex: return "Index aller verfügbaren Hilfethemen"_cp437;
        case hcIrqList: return "Eintragen der eingestellten IRQ und Adr. der Karten und Schnittstellen";
        case hcIrqEntry: return "Ändern der Eintragungen der eingestellten IRQ und Adressen"_cp437;
        case hcOverwriteFile: return "Ja überschreibt die alte Datei, Nein bricht ab"_cp437;
        case hcCopyForm: return "Kopie eines Formulares als neues Formular anlegen";
        case hcDeleteForm: return "Löschen eines Formulares"_cp437;
        case hcDefaultList: return "Standardvorgaben aus einer Liste für den aktuellen Eintrag wählen"_cp437;
        case hcDefaultEntry: return "einen Eintrag neu hinzufügen oder ändern"_cp437;
        case hcNotes: return "Notizen zum aktuellen Formularblatt eingeben";
        case hcPrevTopic: return "zuletzt betrachtete Hilfeseite";
        case hcHistory: return "frühere Stände der Formulare ansehen und gelöschte wiederherstellen"_cp437;
        // Contexts without a case, hcNoContext and hcHelpWindow among them, give an empty string,
        // not an error.
        default: return {};
    }
}
