// The program's shared flags and names beside the store's (FormStore: the
// open form file and the working form). The one state object of a run is a
// FormState (quillbox/forms/appstate.h), which adds the form window's
// hooks; it is owned by the application, so every test starts afresh.
// Member names are those the program's subsystems use for these values.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/system.h"
#include "platform/terminal/terminal.h"
#include "platform/ui/data/streamregistry.h"
#include "quillbox/store/formstore.h"

// For each of the 16 text colours, the DAC register that shows it.
inline constexpr std::array<std::uint8_t, 16> EgaDefaultPalette{0,  1,  2,  3,  4,  5,  20, 7,
                                                                56, 57, 58, 59, 60, 61, 62, 63};

class TProgram;

struct QuillboxState : FormStore {
    // The application that owns this state (TQuillboxApp sets it): the
    // subsystems reach its desktop, event queue and system through it.
    // Null for a state a test made without a program.
    TProgram* Program = nullptr;

    // Start-up and display.
    bool ColourDacAvailable = false;  // the terminal can change colours and neither /BW nor /MONO was given
    // Indexed by DAC register; filled for the registers of EgaDefaultPalette.
    std::array<term::DacColour, 64> SavedDacColours{};
    bool StreamErrorFlag = false;  // a stream operation failed; readers test and clear it
    // The object types the program reads and writes on streams (the lists
    // and notes), and its stream-error hook; handed to every stream opened.
    TStreamRegistry StreamRegistry;

    // Help.
    bool HelpInUse = false;           // true exactly while a help window exists
    std::uint16_t LastHelpTopic = 0;  // the topic shown when the help window was last closed

    // Error reporting.
    bool CriticalErrorFlag = false;  // set by every report of SystemErrorHandler

    bool FormChanged = false;        // edited since it was loaded, started or saved
    bool SearchLoadRequest = false;  // the search dialog read a form to be shown

    // The two parts of the form window exist.
    bool CustomerWindowShown = false;
    bool ComponentWindowShown = false;

    bool FormWindowShown() const { return CustomerWindowShown || ComponentWindowShown; }
};
