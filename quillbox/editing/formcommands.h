// The commands of the form store that also work on the form window:
// starting a new form, stepping to the previous and next form, and opening
// a form file. Each asks before it would discard a changed form.
#pragma once

#include "platform/ui/views/event.h"

struct FormState;

// A blank form with today's date as a new, not yet stored form at position
// FormRecordCount + 1, shown in new form windows (the caller has closed any
// old ones), then the refresh queued.
void NewForm(FormState& state);

// cmNewForm: with the window shown, the changed-form question (stop unless
// it goes on) and the old parts disposed of; then NewForm.
void NewFormCommand(FormState& state, TEvent& event);

// cmPrevForm: on form 1 (or before) a beep and "Anfang der Datei erreicht!";
// otherwise the changed-form question, then the form before the current one
// into the working form and the window. A failed read changes nothing.
void PrevFormCommand(FormState& state, TEvent& event);

// cmNextForm: before the last form, the changed-form question, then the
// next form. At the end a beep and the offer to append a new form, or in
// an empty file with an untouched new form the message that no further
// form can be appended.
void NextFormCommand(FormState& state, TEvent& event);

// cmOpenFile: the changed-form question while the window is shown, then
// OpenFormFile("*.dat"). When a file was opened, a shown form window is
// closed and cmLoadForm queued. Returns the OpenResult.
bool OpenFileCommand(FormState& state, TEvent& event);
