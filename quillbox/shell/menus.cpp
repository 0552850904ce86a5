/*
 * Builds the main menu, the status line definitions and the right-button menu as chains of heap
 * objects joined with operator +. The program's initMenuBar, initStatusLine and localMenuCommand
 * each ask for one of them. Menu items and status items only name a command; the command then
 * travels as an event to interceptHelp, to the framework and its views, or to TFormApp::dispatch.
 * Several keys are bound in more than one of these structures, so a changed key has to be changed
 * in each.
 */
#include "quillbox/shell/menus.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/terminal/keycodes.h"
#include "quillbox/common/commands.h"

using namespace term;

// The texts become code page 437 while compiling ("..."_cp437); the arrows
// ↑ ↓ ▲ ▼ are the PC glyphs of bytes 0x18, 0x19, 0x1E and 0x1F.

TSubMenu& NewMainMenu() {
    // The chain is built from left to right, and an item belongs to the submenu named last before
    // it: moving a line past a TSubMenu moves it to another menu. The key code does the work,
    // while the last text is only what the user reads, so kbF3 and "F3" must be changed together.
    // Items with kbNoKey have no shortcut.
    return *new TSubMenu("~D~atei", kbNoKey, hcNoContext) +
           *new TMenuItem("~L~aden...", cmOpenFile, kbF3, hcOpenFile, "F3") +
           *new TMenuItem("~N~eu...", cmNewFile, kbCtrlF3, hcNewFile, "Strg+F3") + newLine() +
           *new TMenuItem("~E~nde", cmQuit, kbAltX, hcQuit, "ALT+X") +
           *new TSubMenu("~F~ormular", kbNoKey, hcNoContext) +
           *new TMenuItem("~L~aden/Drucken...", cmLoadForm, kbF4, hcLoadForm, "F4") +
           *new TMenuItem("~N~eu", cmNewForm, kbF5, hcNewForm, "F5") +
           *new TMenuItem("S~u~chen...", cmSearch, kbF7, hcSearch, "F7") +
           *new TMenuItem("~K~opieren...", cmCopyForm, kbNoKey, hcCopyForm, "") +
           *new TMenuItem("Lösch~e~n..."_cp437, cmDeleteForm, kbNoKey, hcDeleteForm, "") +
           *new TMenuItem("Verlau~f~...", cmHistory, kbNoKey, hcHistory, "") +
           newLine()
           // The previous form is on Ctrl+PgDn, the next on Ctrl+PgUp.
           + *new TMenuItem("~v~orher", cmPrevForm, kbCtrlPgDn, hcPrevForm, "Strg+Bild↓"_cp437) +
           *new TMenuItem("nä~c~hstes"_cp437, cmNextForm, kbCtrlPgUp, hcNextForm, "Strg+Bild↑"_cp437) +
           *new TMenuItem("s~i~chern", cmSaveForm, kbF2, hcSaveForm, "F2") +
           *new TMenuItem("~a~nderer Teil", cmNext, kbF6, hcOtherPart, "F6") +
           *new TMenuItem("I~R~Q/Adr-Liste...", cmIrqList, kbShiftF6, hcIrqList, "Shift+F6") +
           *new TMenuItem("V~o~rgaben-Liste...", cmDefaultList, kbF8, hcDefaultList, "F8") +
           *new TMenuItem("~M~emo...", cmNotes, kbF9, hcNotes, "F9") +
           *new TMenuItem("~S~chließen"_cp437, cmClose, kbAltF4, hcCloseWindow, "ALT+F4") +
           *new TSubMenu("~H~ilfe", kbNoKey, hcNoContext) +
           *new TMenuItem("~H~ilfe Benutzung     ", cmHelpOnHelp, kbNoKey, hcHelpOnHelp, "") +
           *new TMenuItem("~I~ndex", cmHelpIndex, kbShiftF1, hcHelpIndex, "Shift+F1") +
           *new TMenuItem("~l~etztes Thema", cmPrevTopic, kbAltF1, hcPrevTopic, "Alt+F1") + newLine() +
           *new TMenuItem("I~n~fo", cmInfo, kbShiftF10, hcInfo, "Shift+F10");
}

namespace {

// Every definition ends with the help keys, which show no text.
TStatusDef& withHelpKeys(TStatusDef& def) {
    // These come after the definition's own items, so an own item for the same key stands ahead.
    // In the help window F1 is listed first as cmHelpOnHelp and only then as cmHelp.
    return def + *new TStatusItem("", kbF1, cmHelp) + *new TStatusItem("", kbShiftF1, cmHelpIndex) +
           *new TStatusItem("", kbAltF1, cmPrevTopic);
}

TStatusDef& helpOnly(std::uint16_t min, std::uint16_t max) {
    return withHelpKeys(*new TStatusDef(min, max) + *new TStatusItem("~F1~ Hilfe", kbF1, cmHelp));
}

}  // namespace

TStatusDef& NewStatusDefs() {
    // Range 0 to 0 serves the state in which no view supplies a help context.
    TStatusDef& noContext = withHelpKeys(
        *new TStatusDef(0, 0) + *new TStatusItem("~F3~ Datei laden", kbF3, cmOpenFile) +
        *new TStatusItem("~F4~ Form laden", kbF4, cmLoadForm) + *new TStatusItem("~F5~ Form neu", kbF5, cmNewForm) +
        *new TStatusItem("~F7~ Suchen", kbF7, cmSearch) + *new TStatusItem("~F10~ Menü"_cp437, kbF10, cmMenu) +
        *new TStatusItem("~Alt+X~ Ende", kbAltX, cmQuit));
    TStatusDef& formWindow = withHelpKeys(
        *new TStatusDef(hcEditForm, hcLastEditForm) + *new TStatusItem("~F2~ Sichern", kbF2, cmSaveForm) +
        *new TStatusItem("~F6~ anderer Teil", kbF6, cmNext) + *new TStatusItem("~F8~ Vorgaben", kbF8, cmDefaultList) +
        *new TStatusItem("~▼~ vorher"_cp437, kbCtrlPgDn, cmPrevForm) +
        *new TStatusItem("~▲~ nächstes"_cp437, kbCtrlPgUp, cmNextForm) +
        *new TStatusItem("~F10~ Menü"_cp437, kbF10, cmMenu));
    // The Del item has an empty text: the key gives cmDeleteEntry without being shown on the line.
    TStatusDef& defaultList =
        withHelpKeys(*new TStatusDef(hcDefaultList, hcDefaultList) + *new TStatusItem("~F1~ Hilfe", kbF1, cmHelp) +
                     *new TStatusItem("", kbDel, cmDeleteEntry));
    // Selected by the hcHelpWindow context that RunHelp gives its window. The help commands
    // produced here reach that window, because interceptHelp lets them pass while HelpInUse is
    // set.
    TStatusDef& helpWindow = withHelpKeys(
        *new TStatusDef(hcHelpWindow, hcHelpWindow) + *new TStatusItem("~F1~ Hilfe Benutzung", kbF1, cmHelpOnHelp) +
        *new TStatusItem("~Shift+F1~ Index", kbShiftF1, cmHelpIndex) +
        *new TStatusItem("~Alt+F1~ vorheriges Thema", kbAltF1, cmPrevTopic) +
        *new TStatusItem("~F5~ Zoom", kbF5, cmZoom) + *new TStatusItem("~Abbruch~", kbEsc, cmClose));
    // The first definition whose range holds the context is used, so the order matters.
    // hcDefaultList lies in its own definition and in the final range up to 65535, the largest
    // 16-bit context; were the final one placed earlier, the Del key of the list would be lost.
    return noContext + helpOnly(1, hcEditForm - 1) + formWindow + helpOnly(hcOpenFile, hcDeleteForm) + defaultList +
           helpWindow + helpOnly(hcDefaultList, 65535);
}

// The caller owns the result; localMenuCommand deletes it once the box has closed. That function
// passes on a chosen command only if kLocalMenuCommands contains it, so a new item here needs an
// entry there too.
TMenu* NewLocalMenu() {
    TMenuItem& items = *new TMenuItem("~L~aden/Drucken", cmLoadForm, kbF4, hcLoadForm, "F4") +
                       *new TMenuItem("~N~eu", cmNewForm, kbF5, hcNewForm, "F5") +
                       *new TMenuItem("S~u~chen", cmSearch, kbF7, hcSearch, "F7") +
                       *new TMenuItem("~K~opieren", cmCopyForm, kbNoKey, hcCopyForm, "") +
                       *new TMenuItem("Lösch~e~n"_cp437, cmDeleteForm, kbNoKey, hcDeleteForm, "") +
                       *new TMenuItem("Verlau~f~", cmHistory, kbNoKey, hcHistory, "") + newLine() +
                       *new TMenuItem("s~i~chern", cmSaveForm, kbF2, hcSaveForm, "F2") +
                       *new TMenuItem("~a~nderer Teil", cmNext, kbF6, hcOtherPart, "F6") +
                       *new TMenuItem("I~R~Q/Adr-Liste", cmIrqList, kbShiftF6, hcIrqList, "Shift+F6") +
                       *new TMenuItem("V~o~rgaben-Liste", cmDefaultList, kbF8, hcDefaultList, "F8") +
                       *new TMenuItem("~M~emo", cmNotes, kbF9, hcNotes, "F9");
    return new TMenu(items);
}
