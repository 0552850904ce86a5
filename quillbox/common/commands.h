// The program's command numbers, help contexts and its own event class.
// The framework's standard commands (cmQuit, cmClose, cmNext, cmHelp, cmOK,
// ...) keep their numbers from platform/ui/views/constants.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/ui/views/constants.h"
#include "quillbox/store/fieldcontexts.h"

// Application commands. Commands below 256 can be disabled; the command
// state rules in shell/commandstate.h decide which are active when.
enum : std::uint16_t {
    cmSaveForm = 32,
    cmPrevForm = 100,
    cmNextForm = 101,
    cmSaveList = 102,  // save button of the notes and default-list dialogs
    cmOpenFile = 103,
    cmInfo = 104,
    cmNewFile = 105,
    cmLoadForm = 106,
    cmNewForm = 107,
    cmSearch = 111,
    cmHelpIndex = 118,
    cmIrqList = 119,
    cmChangeEntry = 120,  // change button of the default-list and IRQ/address list dialogs
    cmCopyForm = 123,
    cmDeleteForm = 124,
    cmDefaultList = 125,
    cmDeleteEntry = 128,  // delete an entry of a default list (also Del there)
    cmNotes = 129,
    cmLocalMenu = 130,
    cmHelpOnHelp = 132,
    cmPrevTopic = 133,
    cmHistory = 134,  // Formular > Verlauf...
};

// Commands of single dialogs (the shared ones, cmSaveList and cmChangeEntry,
// are above).
enum : std::uint16_t {
    cmNewEntry = 30,          // default list: "~N~eu"
    cmRunSearch = 112,        // search: "S~u~chen"
    cmSearchInfo = 113,       // search: "~I~nfo"
    cmSearchLoad = 114,       // search: "~L~aden"
    cmPrintForm = 116,        // load/print dialog: "~D~rucken" the form whose preview is shown
    cmStartPrint = 117,       // print dialog: "~D~rucken", one complete job
    cmTakeEntry = 127,        // default list: "Ü~b~ernehmen"
    cmShowEntry = 135,        // history: "~A~nzeigen" the form of the chosen entry
    cmRestoreEntry = 136,     // history: "~W~iederherstellen" it
    cmNumberChanged = 65001,  // the number control's notice that its number was stepped or typed
};

namespace command_numbers_check {

// Every command the program defines has a number of its own.
inline constexpr std::uint16_t kAll[] = {
    cmSaveForm,    cmPrevForm,  cmNextForm,   cmSaveList,   cmOpenFile,      cmInfo,     cmNewFile,    cmLoadForm,
    cmNewForm,     cmSearch,    cmHelpIndex,  cmIrqList,    cmChangeEntry,   cmCopyForm, cmDeleteForm, cmDefaultList,
    cmDeleteEntry, cmNotes,     cmLocalMenu,  cmHelpOnHelp, cmPrevTopic,     cmNewEntry, cmRunSearch,  cmSearchInfo,
    cmSearchLoad,  cmPrintForm, cmStartPrint, cmTakeEntry,  cmNumberChanged, cmHistory,  cmShowEntry,  cmRestoreEntry,
};
constexpr bool AllDistinct() {
    for (std::size_t i = 0; i < std::size(kAll); ++i)
        for (std::size_t j = i + 1; j < std::size(kAll); ++j)
            if (kAll[i] == kAll[j]) return false;
    return true;
}
static_assert(AllDistinct());

}  // namespace command_numbers_check

// Help contexts. 2001..3000 belong to the form window's input lines
// (quillbox/store/fieldcontexts.h); the program's own from 3001.
enum : std::uint16_t {
    hcOpenFile = 3001,
    hcNewFile = 3002,
    hcQuit = 3003,
    hcLoadForm = 3004,
    hcNewForm = 3005,
    hcPrevForm = 3006,
    hcNextForm = 3007,
    hcSaveForm = 3008,  // also the changed-form prompt
    hcOtherPart = 3009,
    hcCloseWindow = 3010,
    hcInfo = 3011,
    hcSearch = 3012,
    hcPrintDialog = 3015,
    hcPrintTarget = 3016,
    hcHelpOnHelp = 3019,
    hcHelpIndex = 3020,
    hcIrqList = 3021,
    hcIrqEntry = 3022,
    hcOverwriteFile = 3023,
    hcCopyForm = 3025,
    hcDeleteForm = 3026,
    hcDefaultList = 3027,
    hcDefaultEntry = 3028,
    hcNotes = 3029,
    hcHelpWindow = 3031,
    hcPrevTopic = 3033,
    hcHistory = 3034,
};

// The event class of the form window's refresh request: all message bits
// set. The command word of such an event carries no meaning.
inline constexpr std::uint16_t evFormRefresh = 0xFF00;
