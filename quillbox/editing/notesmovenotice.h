// Telling the user that the notes DOS kept beside the program moved beside
// the form file, or could not (the move itself: quillbox/store/notesmove.h).
#pragma once

#include "quillbox/store/notesmove.h"

struct FormState;

// Tells the user about a move of the open form file's notes, if there was
// one; false when the notes could not be moved (they stay readable beside
// the program, but no note may be written before they are moved).
bool TellNotesMove(FormState& state, const NotesMove& move);
