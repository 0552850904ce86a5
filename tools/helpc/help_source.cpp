/*
 * Compiles help source into topics in one pass over the lines, followed by a check and an assembly
 * step. run hands each line to topicLine or textLine, which collect drafts, the contexts taken and
 * the references used; parseText turns the markup of a text line into plain characters and
 * reference offsets. Once the last line is read, the references are checked and the paragraphs
 * joined. The first error stops the work, and the result then carries that error and no topics.
 */
#include "tools/helpc/help_source.h"

#include <charconv>
#include <map>

#include "platform/text/cp437.h"

namespace helpc {

namespace {

// One paragraph of a topic while it is being read.
struct Paragraph {
    std::string text;
    // Offsets count from the start of this paragraph; run shifts them when it joins the
    // paragraphs.
    std::vector<THelpCrossRef> refs;
};

struct TopicDraft {
    int line = 0;  // of its ".topic" line
    std::vector<std::uint16_t> contexts;
    std::vector<Paragraph> paragraphs;
    bool open = false;  // the last paragraph takes more lines
};

// Kept until the end of the source, since a reference may lead to a topic that comes later; the
// line is for the message.
struct RefUse {
    int line;
    std::uint16_t target;
};

// The whole of s must be decimal digits: from_chars takes no leading blank or plus sign, and the
// test of end refuses a rest, so "3004 " and "65536" both give nullopt.
std::optional<std::uint16_t> parseContext(std::string_view s) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || value > 0xFFFF || s.empty()) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

// UTF-8 to code page 437; false when a character has no code or is a
// control character of the source (the PC glyphs in the low codes, such as
// the arrows, are fine, except the one that would end a paragraph).
bool toCp437(std::string_view utf8, std::string& out) {
    // Tested on the UTF-8 bytes, before conversion, because afterwards a glyph such as an arrow
    // has a low code too. A tab is refused here as well.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    std::size_t dropped = 0;
    out = term::utf8ToCp437(utf8, &dropped);
    return dropped == 0 && out.find(kHelpParagraphEnd) == std::string::npos;
}

class Compiler {
public:
    Compiled run(std::string_view source);

private:
    // Keeps the first error only, and returns false so that a caller can report and leave in one
    // statement.
    bool fail(int line, std::string message) {
        if (!error_) error_ = SourceError{line, std::move(message)};
        return false;
    }
    bool topicLine(int line, std::string_view args);
    bool textLine(int line, std::string_view text);
    bool parseText(int line, std::string_view text, Paragraph& into);
    void finishTopic();

    std::vector<TopicDraft> drafts_;
    std::map<std::uint16_t, int> seen_;  // context -> line of its topic
    std::vector<RefUse> refs_;
    std::optional<SourceError> error_;
};

bool Compiler::topicLine(int line, std::string_view args) {
    TopicDraft draft;
    draft.line = line;
    std::size_t pos = 0;
    while (pos < args.size()) {
        while (pos < args.size() && (args[pos] == ' ' || args[pos] == ',')) ++pos;
        std::size_t end = pos;
        while (end < args.size() && args[end] != ' ' && args[end] != ',') ++end;
        if (end == pos) break;
        const std::string_view word = args.substr(pos, end - pos);
        const std::optional<std::uint16_t> context = parseContext(word);
        if (!context) return fail(line, "bad help context \"" + std::string(word) + "\" (0 to 65535)");
        // Also catches a context given twice on one line, as in ".topic 5 5", because each is
        // entered in seen_ at once.
        if (const auto it = seen_.find(*context); it != seen_.end())
            return fail(line, "context " + std::to_string(*context) + " has a topic already (line " +
                                  std::to_string(it->second) + ")");
        seen_.emplace(*context, line);
        draft.contexts.push_back(*context);
        pos = end;
    }
    if (draft.contexts.empty()) return fail(line, ".topic needs at least one help context");
    drafts_.push_back(std::move(draft));
    return true;
}

// Appends to into, with offsets taken from into.text as it stands: "Siehe {Laden:3004}." gives the
// text "Siehe Laden." and a reference at offset 6, length 5, to 3004.
bool Compiler::parseText(int line, std::string_view text, Paragraph& into) {
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t brace = text.find('{', pos);
        std::string plain;
        if (!toCp437(text.substr(pos, brace == std::string_view::npos ? std::string_view::npos : brace - pos), plain))
            return fail(line, "a character without a code-page-437 code, or a control character");
        into.text += plain;
        if (brace == std::string_view::npos) break;
        if (brace + 1 < text.size() && text[brace + 1] == '{') {
            into.text += '{';
            pos = brace + 2;
            continue;
        }
        const std::size_t close = text.find('}', brace);
        if (close == std::string_view::npos) return fail(line, "cross-reference without its closing '}'");
        const std::string_view inner = text.substr(brace + 1, close - brace - 1);
        // The last colon divides, so the shown text may contain colons itself.
        const std::size_t colon = inner.rfind(':');
        if (colon == std::string_view::npos) return fail(line, "cross-reference without ':' and a help context");
        const std::optional<std::uint16_t> target = parseContext(inner.substr(colon + 1));
        if (!target) return fail(line, "cross-reference with a bad help context");
        std::string shown;
        if (!toCp437(inner.substr(0, colon), shown))
            return fail(line, "a character without a code-page-437 code, or a control character");
        if (shown.empty() || shown.front() == ' ' || shown.back() == ' ')
            return fail(line, "cross-reference text is empty or begins or ends with a blank");
        // The length is stored in eight bits.
        if (shown.size() > 255) return fail(line, "cross-reference text longer than 255 characters");
        into.refs.push_back(
            {static_cast<std::uint16_t>(into.text.size()), static_cast<std::uint8_t>(shown.size()), *target});
        refs_.push_back({line, *target});
        into.text += shown;
        pos = close + 1;
    }
    return true;
}

// An empty line and a line starting with a blank both clear open, so the line after them starts a
// new paragraph. Trailing blanks go first, which makes a line of blanks count as empty.
bool Compiler::textLine(int line, std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (drafts_.empty()) {
        if (text.empty()) return true;
        return fail(line, "text before the first .topic");
    }
    TopicDraft& topic = drafts_.back();
    if (text.empty()) {
        topic.open = false;
        // The empty paragraph becomes the empty line on joining: lines A, empty, B end up as A,
        // two end marks, B. Before the first text of a topic nothing is added.
        if (!topic.paragraphs.empty()) topic.paragraphs.push_back({});
        return true;
    }
    Paragraph piece;
    if (!parseText(line, text, piece)) return false;
    if (topic.open && text.front() != ' ') {
        // The line continues the paragraph after one blank.
        Paragraph& p = topic.paragraphs.back();
        // The blank goes in before the offsets are shifted and the text after, so that
        // p.text.size() is where the new piece begins: behind "See" a reference at 0 moves to 4.
        p.text += ' ';
        for (THelpCrossRef r : piece.refs) {
            r.offset = static_cast<std::uint16_t>(r.offset + p.text.size());
            p.refs.push_back(r);
        }
        p.text += piece.text;
    } else {
        topic.paragraphs.push_back(std::move(piece));
    }
    topic.open = text.front() != ' ';
    return true;
}

Compiled Compiler::run(std::string_view source) {
    int lineNumber = 0;
    std::size_t pos = 0;
    while (pos < source.size() && !error_) {
        std::size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(pos, end - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = end + 1;
        ++lineNumber;
        // Skipped entirely, so a comment between two lines of a paragraph does not end it.
        if (!line.empty() && line.front() == ';') continue;
        if (line.starts_with(".topic") && (line.size() == 6 || line[6] == ' '))
            topicLine(lineNumber, line.substr(6));
        else
            textLine(lineNumber, line);
    }

    Compiled result;
    if (!error_ && drafts_.empty()) fail(0, "no topics");
    for (const RefUse& r : refs_) {
        if (error_) break;
        if (!seen_.contains(r.target))
            fail(r.line, "cross-reference to context " + std::to_string(r.target) + ", which has no topic");
    }
    for (TopicDraft& d : drafts_) {
        if (error_) break;
        while (!d.paragraphs.empty() && d.paragraphs.back().text.empty()) d.paragraphs.pop_back();
        if (d.paragraphs.empty()) {
            fail(d.line, "topic without text");
            break;
        }
        THelpTopicData topic;
        topic.contexts = d.contexts;
        for (std::size_t i = 0; i < d.paragraphs.size(); ++i) {
            if (i > 0) topic.text += kHelpParagraphEnd;
            for (THelpCrossRef r : d.paragraphs[i].refs) {
                // The cast can wrap only when the text passes 65535 characters, and the size test
                // below then refuses the topic.
                r.offset = static_cast<std::uint16_t>(r.offset + topic.text.size());
                topic.crossRefs.push_back(r);
            }
            topic.text += d.paragraphs[i].text;
            if (topic.text.size() > 0xFFFF) {
                fail(d.line, "topic text longer than 65535 characters");
                break;
            }
        }
        result.topics.push_back(std::move(topic));
    }
    result.error = error_;
    if (error_) result.topics.clear();
    return result;
}

}  // namespace

Compiled CompileHelpSource(std::string_view source) { return Compiler().run(source); }

std::string describe(const std::string& fileName, const SourceError& error) {
    return fileName + ":" + std::to_string(error.line) + ": " + error.message;
}

}  // namespace helpc
