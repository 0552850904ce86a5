// What the user is told about the history beside the form file after a
// write: that its entry could not be written (the write itself went on),
// or that a damaged history was kept aside and started anew.
#pragma once

#include <string>

#include "platform/system/system.h"

struct FormState;

// The history file's name as a message shows it: "KUNDEN.DAT.HST".
std::string HistoryShownName(const std::string& formFileName);

// After a save that went on without its entry (`code` the failure).
std::string HistoryFaultText(const std::string& formFileName, sys::IoResult code);
// After a deletion that was refused because its entry could not be written.
std::string HistoryRefusedDeleteText(const std::string& formFileName, sys::IoResult code);
// A damaged history kept aside as `backupPath`.
std::string HistoryKeptAsideText(const std::string& formFileName, const std::string& backupPath);

// Tells what the last write found (FormState::HistoryFault and
// HistoryKeptAside), once, and clears it. Nothing when all went well.
void TellHistoryTrouble(FormState& state);
