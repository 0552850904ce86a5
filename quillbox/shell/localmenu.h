// Where the menu of the right mouse button opens.
#pragma once

#include "platform/ui/data/geometry.h"

// The desktop position of the local menu's box of size `boxSize` for a
// click at `mouse` (application coordinates): right of and below the
// mouse, but to its left near the right edge (x > 51), above it in the
// bottom half (y > 11), one line lower on the top line and one higher on
// line 23.
TPoint LocalMenuPosition(TPoint mouse, TPoint boxSize);
