/*
 * Works out each axis on its own: a click at (60, 20) with a 20 by 14 box gives (39, 7).
 */
#include "quillbox/shell/localmenu.h"

TPoint LocalMenuPosition(TPoint mouse, TPoint boxSize) {
    TPoint q = mouse;
    if (mouse.x > 51) q.x = mouse.x - boxSize.x - 2;
    if (mouse.y > 11) q.y = mouse.y - boxSize.y + 2;
    if (mouse.y == 0) q.y = q.y + 1;
    if (mouse.y == 23) q.y = q.y - 1;
    return TPoint{q.x + 1, q.y - 1};
}
