// TStringCollection on a stream, in the layout of the programs' list files.
// After the type number (otStringCollection, 51), all little-endian:
//
//   Count   int16   number of entries
//   Limit   int16   capacity when written (at least Count)
//   Delta   int16   growth step
//   Count entries   each a length byte n and n characters (code page 437)
//   Duplicates      one byte, 0 or 1
//
// Entries are read in the stored order (a list written by the programs is
// already sorted). Stored data is outside input: a negative Count, a Limit
// below Count, a Count the rest of the stream cannot hold, or an entry that
// runs past the end gives no collection and stReadError, and nothing is
// allocated for entries that are not there.
#pragma once

#include <memory>

#include "platform/ui/data/stream.h"
#include "platform/ui/data/stringcollection.h"

// Registers TStringCollection (also got as TCollection) under otStringCollection.
void registerStringCollection(TStreamRegistry& registry);

// The collection's fields and entries (without the type number).
std::unique_ptr<TStringCollection> readStringCollection(TStream& s);
// A collection of more than 32767 entries, or an entry longer than 255
// characters, sets stPutError (the stream then holds a partial object).
void writeStringCollection(TStream& s, const TStringCollection& collection);
