// TView drawing: writes into the program's screen buffer, clipped to the view,
// its owners and the screen; colour indexes mapped through the palette chain.
#include "platform/ui/views/group.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/view.h"

namespace {

// Where a rectangle of a view (its own coordinates) lands on the screen after
// clipping: `global` is the visible part in screen coordinates, `delta` the
// offset from view to screen coordinates. False when nothing is visible or the
// view does not belong to the running program.
bool screenArea(const TView* view, TRect local, TRect& global, TPoint& delta) {
    TProgram* program = view->program();
    if (!program || !program->painting()) {
        // Drawing outside the repaint would break the back-to-front order;
        // the repaint will draw this view in its turn.
        if (program) program->requestRepaint();
        return false;
    }
    local.intersect(view->getExtent());
    const TView* v = view;
    for (; v->owner; v = v->owner) {
        if (!(v->state & sfVisible)) return false;
        local.move(v->origin.x, v->origin.y);
        delta += v->origin;
        local.intersect(v->owner->getExtent());
    }
    if (v != program) return false;
    local.intersect(TRect(0, 0, program->screenWidth(), program->screenHeight()));
    global = local;
    return !global.isEmpty();
}

}  // namespace

void TView::draw() {
    TDrawBuffer b;
    b.moveChar(0, ' ', getColor(1), size.x);
    writeLine(0, 0, size.x, size.y, b);
}

void TView::drawView() {
    if (!(state & sfVisible)) return;
    if (TProgram* p = program()) p->requestRepaint();
}

bool TView::exposed() const {
    const TView* v = this;
    for (; v; v = v->owner) {
        if (!(v->state & sfVisible)) return false;
        if (!v->owner) break;
    }
    return program() != nullptr && !getClipRect().isEmpty();  // v is the root: a program
}

void TView::writeBuf(int x, int y, int w, int h, const term::Cell* buf) {
    TRect global;
    TPoint delta;
    if (w <= 0 || h <= 0 || !screenArea(this, TRect(x, y, x + w, y + h), global, delta)) return;
    TProgram* screen = program();
    for (int gy = global.a.y; gy < global.b.y; ++gy) {
        const int row = (gy - delta.y - y) * w;
        for (int gx = global.a.x; gx < global.b.x; ++gx) *screen->screenCell(gx, gy) = buf[row + gx - delta.x - x];
    }
}

void TView::writeLine(int x, int y, int w, int h, const TDrawBuffer& buf) {
    TRect global;
    TPoint delta;
    if (w <= 0 || h <= 0 || !screenArea(this, TRect(x, y, x + w, y + h), global, delta)) return;
    w = std::min(w, TDrawBuffer::kMaxWidth);
    TProgram* screen = program();
    for (int gy = global.a.y; gy < global.b.y; ++gy)
        for (int gx = global.a.x; gx < global.b.x && gx - delta.x - x < w; ++gx)
            *screen->screenCell(gx, gy) = buf[gx - delta.x - x];
}

void TView::writeChar(int x, int y, std::uint8_t c, std::uint8_t colorIndex, int count) {
    if (count <= 0) return;
    TDrawBuffer b;
    b.moveChar(0, c, mapColor(colorIndex), count);
    writeLine(x, y, std::min(count, TDrawBuffer::kMaxWidth), 1, b);
}

void TView::writeStr(int x, int y, std::string_view str, std::uint8_t colorIndex) {
    if (str.empty()) return;
    TDrawBuffer b;
    const int n = b.moveStr(0, str, mapColor(colorIndex));
    writeLine(x, y, n, 1, b);
}

// --- Colours ---------------------------------------------------------------

TPalette& TView::getPalette() const {
    static TPalette empty;
    return empty;
}

std::uint8_t TView::mapColor(std::uint8_t colorIndex) const {
    // Each palette on the way up maps the index into its owner's palette; the
    // program's palette finally gives the attribute. An empty palette passes
    // the index on unchanged.
    int index = colorIndex;
    for (const TView* v = this; v; v = v->owner) {
        const TPalette& palette = v->getPalette();
        if (palette.size() == 0) continue;
        if (index == 0 || index > palette.size()) return errorAttr;
        index = palette[index];
    }
    return index == 0 ? errorAttr : static_cast<std::uint8_t>(index);
}

std::uint16_t TView::getColor(std::uint16_t colorIndex) const {
    std::uint16_t result = mapColor(colorIndex & 0xFF);
    if (colorIndex >> 8) result |= static_cast<std::uint16_t>(mapColor(colorIndex >> 8)) << 8;
    return result;
}
