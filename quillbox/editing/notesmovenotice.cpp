/*
 * Reports the outcome of a notes move in a message box and returns whether the notes are usable
 * where they belong; with nothing to move it stays silent and returns true.
 */
#include "quillbox/editing/notesmovenotice.h"

#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/beep.h"
#include "quillbox/forms/appstate.h"

namespace {

const TRect kMoveBox(8, 4, 72, 17);

}  // namespace

bool TellNotesMove(FormState& state, const NotesMove& move) {
    if (move.kind == NotesMove::Kind::Nothing) return true;
    // Every kind other than Nothing and Moved counts as a failure, with a beep and an error box.
    const bool moved = move.kind == NotesMove::Kind::Moved;
    if (!moved) Beep(*state.Program);
    MessageBoxRect(*state.Program, kMoveBox, NotesMoveText(move, state.FormFileName),
                   (moved ? mfInformation : mfError) | mfOKButton);
    return moved;
}
