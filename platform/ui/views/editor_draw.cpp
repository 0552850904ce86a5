// TEditor: drawing the lines in view, tabs expanded, the selection in its
// own colour.
#include <algorithm>

#include "platform/ui/data/editortext.h"
#include "platform/ui/views/editor.h"

namespace et = editor_text;

TPalette& TEditor::getPalette() const {
    static TPalette palette("\x06\x07");
    return palette;
}

void TEditor::draw() {
    const std::uint8_t normal = getColor(1);
    const std::uint8_t selected = getColor(2);
    const int width = std::min(size.x, TDrawBuffer::kMaxWidth);
    const int length = bufLen();
    // The selection is half open: the byte at selEnd_ is drawn as normal.
    auto colorAt = [&](int p) { return p >= selStart_ && p < selEnd_ ? selected : normal; };

    // This looks up the first visible line; the loop then steps from line to line.
    int start = et::lineAt(buffer_, delta_.y);
    for (int y = 0; y < size.y; ++y) {
        TDrawBuffer b;
        b.moveChar(0, ' ', normal, width);
        if (delta_.y + y < limit_.y) {
            const int end = et::lineEnd(buffer_, start);
            int column = 0;
            // Even when scrolled right, the walk begins at the line's first byte, because a tab's
            // width depends on the columns before it.
            for (int p = start; p < end && column - delta_.x < width; ++p) {
                const int nextColumn = et::advanceColumn(column, buffer_[p]);
                const std::uint8_t c = buffer_[p] == '\t' ? ' ' : static_cast<std::uint8_t>(buffer_[p]);
                // A tab over columns 3 to 7 with delta_.x at 5 paints screen cells 0 to 2; its
                // hidden part is skipped.
                for (int x = std::max(column, delta_.x); x < nextColumn && x - delta_.x < width; ++x)
                    b.moveChar(x - delta_.x, c, colorAt(p), 1);
                column = nextColumn;
            }
            // A selected line break shows as selected room behind the line.
            if (end < length && column - delta_.x < width) {
                // A line ending in column 4 with delta_.x at 10 gives -6, so the whole row is
                // filled from cell 0. The colour is that of the break's first byte.
                const int from = std::max(0, column - delta_.x);
                b.moveChar(from, ' ', colorAt(end), width - from);
            }
            start = et::nextLine(buffer_, start);
        }
        writeLine(0, y, width, 1, b);
    }
}
