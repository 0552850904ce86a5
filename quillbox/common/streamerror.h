// The program's stream-error hook: the list and notes code tests and clears
// StreamErrorFlag around its stream operations.
#pragma once

class TStream;
struct QuillboxState;

// Sets StreamErrorFlag when the stream's status is an error (negative);
// the stream keeps its status.
void StreamErrorHook(QuillboxState& state, const TStream& stream);
