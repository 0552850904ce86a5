#include "platform/ui/views/statictext.h"

namespace {

constexpr char kLineBreak = '\r';
constexpr char kCentre = '\x03';

}  // namespace

TStaticText::TStaticText(const TRect& bounds, std::string aText) : TView(bounds), text(std::move(aText)) {}

TPalette& TStaticText::getPalette() const {
    static TPalette palette("\x06");
    return palette;
}

void TStaticText::getText(std::string& s) const { s = text; }

void TStaticText::draw() {
    const std::uint8_t color = getColor(1);
    std::string s;
    getText(s);
    const std::size_t length = s.size();
    const std::size_t width = size.x > 0 ? static_cast<std::size_t>(size.x) : 0;
    std::size_t p = 0;
    bool centre = false;
    TDrawBuffer b;
    for (int y = 0; y < size.y; ++y) {
        b.moveChar(0, ' ', color, size.x);
        if (p < length && width > 0) {
            // A centre mark only counts at the start of a line; it holds for
            // the rest of the paragraph.
            if (s[p] == kCentre) {
                centre = true;
                ++p;
            }
            // Take whole words (with the blanks before them) while they fit.
            const std::size_t start = p;
            std::size_t beforeWord = p;
            do {
                beforeWord = p;
                while (p < length && s[p] == ' ') ++p;
                while (p < length && s[p] != ' ' && s[p] != kLineBreak) ++p;
            } while (p < length && p < start + width && s[p] != kLineBreak);
            if (p > start + width) {
                // The last word did not fit: break before it, or cut a word
                // that is longer than the whole line.
                p = beforeWord > start ? beforeWord : start + width;
            }
            const std::size_t lineLength = p - start;
            const int indent = centre ? static_cast<int>((width - lineLength) / 2) : 0;
            b.moveStr(indent, std::string_view(s).substr(start, lineLength), color);
            while (p < length && s[p] == ' ') ++p;
            if (p < length && s[p] == kLineBreak) {
                centre = false;
                ++p;
                if (p < length && s[p] == '\n') ++p;
            }
        }
        writeLine(0, y, size.x, 1, b);
    }
}
