/*
 * Keeps the topic text in one piece and describes the wrapped lines as spans of start and length
 * within it. setWidth rebuilds the spans one paragraph at a time through wrapParagraph; getLine
 * and getCrossRef then only look them up. Because references are stored as text offsets, they stay
 * valid at any width.
 */
#include "platform/ui/data/helptopic.h"

#include <algorithm>

THelpTopic::THelpTopic(std::string text, std::vector<THelpCrossRef> crossRefs)
    : text_(std::move(text)), crossRefs_(std::move(crossRefs)) {
    // Wrapping at once gives the topic at least one line, even for an empty text, and getCrossRef
    // relies on that.
    setWidth(78);
}

void THelpTopic::setWidth(int width) {
    width_ = std::max(1, width);
    lines_.clear();
    std::size_t begin = 0;
    while (true) {
        // find gives npos when no paragraph end is left; the min turns that into the text's end.
        const std::size_t end = std::min(text_.find(kHelpParagraphEnd, begin), text_.size());
        wrapParagraph(begin, end);
        if (end >= text_.size()) break;
        begin = end + 1;
    }
    // A text that ends with a paragraph end has no empty line after it.
    if (!text_.empty() && text_.back() == kHelpParagraphEnd && lines_.size() > 1) lines_.pop_back();
}

const THelpCrossRef* THelpTopic::crossRefAt(std::size_t pos) const {
    for (const THelpCrossRef& r : crossRefs_)
        if (pos >= r.offset && pos < static_cast<std::size_t>(r.offset) + r.length) return &r;
    return nullptr;
}

bool THelpTopic::insideCrossRef(std::size_t pos) const { return crossRefAt(pos) != nullptr; }

void THelpTopic::wrapParagraph(std::size_t begin, std::size_t end) {
    const auto width = static_cast<std::size_t>(width_);
    // An empty paragraph still yields an empty line, and one with a leading blank is kept whole
    // even if it is wider than the width.
    if (begin == end || text_[begin] == ' ') {
        lines_.push_back({begin, end - begin});
        return;
    }
    std::size_t pos = begin;
    while (pos < end) {
        if (end - pos <= width) {
            lines_.push_back({pos, end - pos});
            return;
        }
        // The last blank that still fits, outside every reference.
        std::size_t cut = pos + width;
        while (cut > pos && (text_[cut] != ' ' || insideCrossRef(cut))) --cut;
        std::size_t next;
        // The blank at the cut is not part of the line, so it may stand just past the width:
        // "hello world" at width 5 cuts at 5 and goes on at 6.
        if (cut > pos) {
            next = cut + 1;
        } else {
            // No blank: break before a reference that does not fit, else hard.
            cut = pos + width;
            const THelpCrossRef* r = crossRefAt(cut);
            // With width 10 and a reference at 6 of length 8, the cut moves from 10 back to 6. A
            // reference that starts at pos is split instead, because a cut at pos would make no
            // progress.
            if (r != nullptr && r->offset > pos) cut = r->offset;
            next = cut;
        }
        lines_.push_back({pos, cut - pos});
        pos = next;
        while (pos < end && text_[pos] == ' ') ++pos;
    }
}

std::string THelpTopic::getLine(int line) const {
    if (line < 0 || line >= numLines()) return {};
    const Line& l = lines_[static_cast<std::size_t>(line)];
    return text_.substr(l.start, l.length);
}

void THelpTopic::getCrossRef(int i, TPoint& loc, int& length) const {
    const THelpCrossRef& r = crossRefs_[static_cast<std::size_t>(i)];
    // The line that holds the reference's first character.
    int y = 0;
    // Line starts ascend, so the last match is the line wanted.
    for (int n = 0; n < numLines(); ++n)
        if (lines_[static_cast<std::size_t>(n)].start <= r.offset) y = n;
    const Line& l = lines_[static_cast<std::size_t>(y)];
    const std::size_t lineEnd = l.start + l.length;
    loc = {static_cast<int>(r.offset - l.start), y};
    // Counts only the part on this line: for a line at 10 of length 20 and a reference at 25 of
    // length 8, x is 15 and the length 5. The second min gives 0 when the reference starts behind
    // the line's end.
    length = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(r.offset) + r.length, lineEnd) -
                              std::min<std::size_t>(r.offset, lineEnd));
}
