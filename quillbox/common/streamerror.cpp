/*
 * Latches a negative stream status into the shared flag and never clears it.
 */
#include "quillbox/common/streamerror.h"

#include "platform/ui/data/stream.h"
#include "quillbox/common/state.h"

void StreamErrorHook(QuillboxState& state, const TStream& stream) {
    if (stream.status() < 0) state.StreamErrorFlag = true;
}
