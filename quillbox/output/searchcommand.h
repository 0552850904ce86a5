// The search command's two steps inside TFormApp's search: running the
// search dialog, and showing the form its "~L~aden" read into the working
// form.
#pragma once

struct FormState;

// Creates, validates, runs and disposes of the search dialog.
// SearchLoadRequest is set afterwards iff "~L~aden" read a form into the
// working form.
void RunSearchDialog(FormState& state);

// After "~L~aden": the form window is opened anew on the working form,
// which counts as stored, and the refresh is queued; SearchLoadRequest is
// cleared.
void ShowSearchResult(FormState& state);
