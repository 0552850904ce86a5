// The program's error reporters: the device-error handler, the message for a
// failed file operation and the retry dialog after a failed write of a form.
// They show their texts (errortexts.h) in message boxes and dialogs of the
// program given (the state's program for the device-error handler); what
// happens after a report is the caller's business.
#pragma once

#include <cstdint>
#include <string>

#include "platform/system/system.h"

struct QuillboxState;
class TProgram;

// Installed as the system's critical-error hook: shows the text for the
// device error in a warning box and sets CriticalErrorFlag. There is no
// answer to give: the operation always fails, returning 150 + errorCode.
void SystemErrorHandler(QuillboxState& state, int errorCode, const std::string& drive);

// A warning box in (15,5,65,15) with the message for I/O result `code`.
void ShowIOError(TProgram& program, sys::IoResult code);

// An error box naming form `number` of `fileName` as possibly torn by a
// failed save that could not be undone (DamagedFormText).
void ShowDamagedForm(TProgram& program, std::int32_t number, const std::string& fileName);

// The answers of AskRetrySave.
enum class RetryAnswer : std::uint8_t {
    Retry = 0,    // "Ja": try the write again
    Abandon = 1,  // "Abbruch", Esc or the close icon: give up
    GoOn = 2,     // "Nein": go on without saving
};

// The "Achtung!" dialog after a failed write with I/O result `code`.
RetryAnswer AskRetrySave(TProgram& program, sys::IoResult code);
