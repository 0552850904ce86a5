// The load/print command (cmLoadForm) with an open form file: choose a form
// by number in the load/print dialog, then load it into the form window.
#pragma once

struct FormState;

// An empty form file starts a new form (cmNewForm to the application).
// Otherwise, after the changed-form question while the form window is open,
// the dialog proposes the form shown (the last form for a new one, form 1
// without a window). "~L~aden" reads the chosen form into the working form
// and shows it; "~A~bbruch" puts the position back where it was. The
// working form changes only on "~L~aden".
void LoadFormCommand(FormState& state);
