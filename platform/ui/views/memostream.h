// TMemo on a stream. After the type number (otMemo, 71), all little-endian:
//
//   ax, ay, bx, by   4 x int16   the bounds in the owner, each 0..255, a <= b
//   options          uint16      the view's options
//   bufSize          uint16      the buffer's size, at least 1
//   length           uint16      the text's length, at most bufSize
//   text             length bytes (code page 437, lines broken by CR LF)
//
// The scroll bars are not stored: whoever inserts a loaded memo links them
// (TEditor::setScrollBars). A loaded memo keeps its stored bounds, options
// and buffer size; its text is unmodified, with the cursor at the start.
//
// Stored data is outside input: a truncated object, bounds out of range, a
// buffer size of 0, or a length above the buffer size or beyond the end of
// the stream gives no memo and stReadError; nothing is allocated for bytes
// that are not there.
#pragma once

#include <memory>

#include "platform/ui/data/stream.h"
#include "platform/ui/views/memo.h"

// Registers TMemo (also got as TEditor or TView) under otMemo.
void registerMemo(TStreamRegistry& registry);

// The memo's fields and text (without the type number).
std::unique_ptr<TMemo> readMemo(TStream& s);
// Bounds outside 0..255 set stPutError and write nothing of the memo.
void writeMemo(TStream& s, const TMemo& memo);
