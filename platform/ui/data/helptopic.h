// THelpTopic: one topic of the help file, its text wrapped to a width and
// its cross-references placed on the wrapped lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/data/geometry.h"
#include "platform/ui/data/helpformat.h"

class THelpTopic {
public:
    // `crossRefs` must lie inside `text`, ascending and without overlap (the
    // help file reader checks this for stored topics).
    THelpTopic(std::string text, std::vector<THelpCrossRef> crossRefs);

    // Wraps the text to `width` columns (at least 1). A paragraph breaks at
    // blanks, never inside a cross-reference unless the reference alone is
    // wider than a line; a paragraph that begins with a blank is one line.
    void setWidth(int width);
    int width() const { return width_; }

    int numLines() const { return static_cast<int>(lines_.size()); }
    std::string getLine(int line) const;  // empty outside the text

    int numCrossRefs() const { return static_cast<int>(crossRefs_.size()); }
    // Where reference i (0-based) starts on the wrapped text (x column,
    // y line) and how many of its characters stand on that line.
    void getCrossRef(int i, TPoint& loc, int& length) const;
    std::uint16_t crossRefTarget(int i) const { return crossRefs_[static_cast<std::size_t>(i)].target; }

    const std::string& text() const { return text_; }

private:
    struct Line {
        std::size_t start = 0, length = 0;
    };
    void wrapParagraph(std::size_t begin, std::size_t end);
    bool insideCrossRef(std::size_t pos) const;  // pos is a character of a reference
    const THelpCrossRef* crossRefAt(std::size_t pos) const;

    std::string text_;
    std::vector<THelpCrossRef> crossRefs_;
    std::vector<Line> lines_;
    int width_ = 0;
};
