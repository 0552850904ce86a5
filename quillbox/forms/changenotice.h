// Noticing, before forms are shown, looked for or printed, that another
// program (on this machine or another of a share) changed the form file
// since this one last saw it, so nothing outdated is shown as current.
// The store finds the change (quillbox/store/formchange.h); this shows it.
#pragma once

struct FormState;

// Asks the filesystem for the form file's status and compares it with
// what this program last saw (FormStore::FormFileSeen). When it differs,
// the file is opened anew if its name leads to another file now, a form
// shown unchanged is shown as the file holds it now (under its new number
// when a deletion moved it; its record read again when it was changed),
// and the user is told once. A changed form in the window keeps its
// changes and its number follows a deletion that moved it; its save checks
// the file as always. True when a change was noticed.
bool NoticeFormFileChange(FormState& state);

// Without a word: when the form file changed since this program saw it
// and the stored working form now stands under another number (a deletion
// elsewhere moved it), FormPosition follows and the window is refreshed.
// For the checks before a save, which must know the form's own record.
void FollowMovedForm(FormState& state);
