// The help keys outside the help window: F1 (help on the current context),
// Shift+F1 (index), help on help and Alt+F1 (the topic last shown) open the
// modal help window on the help file. Only one help window exists at a time.
#pragma once

#include <cstdint>

#include "platform/terminal/cp437_literal.h"
#include "quillbox/common/state.h"

class TProgram;

inline constexpr const char* kHelpOpenError = "Hilfe-Datei läßt sich nicht öffnen!"_cp437;

// Whether `command` is one of the help commands that open the help window.
bool IsHelpCommand(std::uint16_t command);

// Opens the help window for `command` and runs it modally on `app`;
// `currentContext` is the topic of cmHelp. Sets HelpInUse while the window
// exists and LastHelpTopic to the topic shown when it is closed. A help file
// that cannot be opened or read beeps and reports it.
void RunHelp(QuillboxState& state, TProgram& app, std::uint16_t command, std::uint16_t currentContext);
