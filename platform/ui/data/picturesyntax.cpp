// Picture compiler: a recursive-descent parser builds a small tree, which is
// then laid out as steps (Thompson construction). Alternatives and optional
// parts become Split steps whose first branch has priority, so the matcher
// prefers, in this order, the earlier alternative, taking an optional part,
// and one more repetition.
#include "platform/ui/data/picturesyntax.h"

#include <cstddef>

namespace picture {
namespace {

// Differs from an explicit zero: "*0#" has count 0 and emits nothing, while "*#" keeps this value
// and becomes a loop.
constexpr int kUnbounded = -1;
constexpr int kMaxCount = 256;

struct Node {
    enum Kind { Char, Seq, Alt, Optional, Repeat };
    Kind kind = Seq;
    CharClass cls = CharClass::Any;
    std::uint8_t literal = 0;
    int count = kUnbounded;  // Repeat only
    // The emitter takes the one kid of an Optional or Repeat node with front(), unchecked, so the
    // parser must have added it.
    std::vector<Node> kids;  // Seq, Alt: the parts; Optional, Repeat: one
};

// Each parse method starts at `pos_` and leaves it behind what it consumed. A false return ends
// the whole parse, so `pos_` and `depth_` are not restored on failure.
class Parser {
public:
    explicit Parser(std::string_view pic) : pic_(pic) {}

    bool parse(Node& root) {
        if (!parseAlternatives(root)) return false;
        return pos_ == pic_.size();  // a stray ']' or '}' stopped the parse
    }

private:
    bool atEnd() const { return pos_ >= pic_.size(); }
    char peek() const { return pic_[pos_]; }

    // alternatives := sequence (',' sequence)*
    bool parseAlternatives(Node& out) {
        out.kind = Node::Alt;
        for (;;) {
            // The reference stays valid while the sequence is filled: the next emplace_back on
            // these kids comes only after parseSequence has returned.
            Node& seq = out.kids.emplace_back();
            if (!parseSequence(seq)) return false;
            if (atEnd() || peek() != ',') return true;
            ++pos_;
        }
    }

    // sequence := item*, up to ',', ']', '}' or the end
    bool parseSequence(Node& out) {
        out.kind = Node::Seq;
        while (!atEnd() && peek() != ',' && peek() != ']' && peek() != '}') {
            if (!parseItem(out.kids.emplace_back())) return false;
        }
        return true;
    }

    bool parseItem(Node& out) {
        // Callers make sure a character is left. They also stop at ',', ']' and '}', so these
        // become literals only after ';'.
        const char c = pic_[pos_++];
        switch (c) {
            case '#': return charNode(out, CharClass::Digit, 0);
            case '?': return charNode(out, CharClass::Letter, 0);
            case '&': return charNode(out, CharClass::LetterUpper, 0);
            case '!': return charNode(out, CharClass::AnyUpper, 0);
            case '@': return charNode(out, CharClass::Any, 0);
            case ';':
                if (atEnd()) return false;
                return charNode(out, CharClass::Literal, static_cast<std::uint8_t>(pic_[pos_++]));
            case '*': return parseRepeat(out);
            case '[': return parseBracketed(out, Node::Optional, ']');
            case '{': return parseBracketed(out, Node::Seq, '}');
            default: return charNode(out, CharClass::Literal, static_cast<std::uint8_t>(c));
        }
    }

    static bool charNode(Node& out, CharClass cls, std::uint8_t literal) {
        out.kind = Node::Char;
        out.cls = cls;
        out.literal = literal;
        return true;
    }

    // After '*': an optional decimal count, then the item to repeat.
    bool parseRepeat(Node& out) {
        out.kind = Node::Repeat;
        if (!atEnd() && peek() >= '0' && peek() <= '9') {
            int count = 0;
            while (!atEnd() && peek() >= '0' && peek() <= '9') {
                count = count * 10 + (peek() - '0');
                // Clamping at each digit keeps the product small: "*999#" goes 9, 99, 999 and is
                // stored as 256, and a further digit gives at most 2569 before the clamp.
                if (count > kMaxCount) count = kMaxCount;
                ++pos_;
            }
            out.count = count;
        }
        if (atEnd() || peek() == ',' || peek() == ']' || peek() == '}') return false;
        // "**#" recurses through here without any bracket, so repetitions count towards the limit
        // too. It bounds the recursion of the parser and of the emitter, which walks the same
        // tree.
        if (++depth_ > kMaxNesting) return false;
        const bool ok = parseItem(out.kids.emplace_back());
        --depth_;
        return ok;
    }

    // '[' alternatives ']' or '{' alternatives '}'; a group is kept as a
    // sequence of one alternatives node.
    bool parseBracketed(Node& out, Node::Kind kind, char close) {
        if (++depth_ > kMaxNesting) return false;
        out.kind = kind;
        if (!parseAlternatives(out.kids.emplace_back())) return false;
        if (atEnd() || peek() != close) return false;
        ++pos_;
        --depth_;
        return true;
    }

    std::string_view pic_;
    std::size_t pos_ = 0;
    int depth_ = 0;
};

// Each part is appended at the end of `steps_`, entered at its first step and left by going to the
// step right after its last. Sequences therefore need no linking steps, and the matcher relies on
// this order: from a Char at s it moves to s + 1.
class Emitter {
public:
    explicit Emitter(std::vector<Step>& steps) : steps_(steps) {}

    bool emit(const Node& node) {
        switch (node.kind) {
            case Node::Char: {
                Step step;
                step.op = Step::Char;
                step.cls = node.cls;
                step.literal = node.literal;
                return push(step) >= 0;
            }
            case Node::Seq:
                for (const Node& kid : node.kids) {
                    if (!emit(kid)) return false;
                }
                return true;
            case Node::Alt: return emitAlternatives(node);
            case Node::Optional: {
                // Steps are remembered by index because emitting the kid can reallocate `steps_`.
                // "[#]A" gives Split 0 with x = 1 and y = 2, the digit at 1 and A at 2.
                const int split = push({Step::Split});
                if (split < 0 || !emit(node.kids.front())) return false;
                steps_[split].x = split + 1;
                steps_[split].y = size();
                return true;
            }
            case Node::Repeat: return emitRepeat(node);
        }
        return false;
    }

    // Returns the index of the new step, or -1 at the limit. The target set here is a default;
    // callers fill in a Split's y and a Jump's x once they are known.
    int push(const Step& step) {
        if (steps_.size() >= kMaxSteps) return -1;
        steps_.push_back(step);
        steps_.back().x = size();  // a Char step goes on with the next one
        return size() - 1;
    }

private:
    int size() const { return static_cast<int>(steps_.size()); }

    // "A,B,C" becomes Split 0 (to 1 or 3), A, Jump 2, Split 3 (to 4 or 6), B, Jump 5, C. Both
    // jumps get 7, the step after the last alternative, known only once that one is emitted.
    bool emitAlternatives(const Node& node) {
        std::vector<int> jumpsToEnd;
        for (std::size_t i = 0; i + 1 < node.kids.size(); ++i) {
            const int split = push({Step::Split});
            if (split < 0 || !emit(node.kids[i])) return false;
            const int jump = push({Step::Jump});
            if (jump < 0) return false;
            jumpsToEnd.push_back(jump);
            steps_[split].x = split + 1;
            steps_[split].y = size();
        }
        if (!emit(node.kids.back())) return false;
        for (int jump : jumpsToEnd) steps_[jump].x = size();
        return true;
    }

    bool emitRepeat(const Node& node) {
        const Node& item = node.kids.front();
        if (node.count != kUnbounded) {
            // Nested counts multiply: "*256*256#" asks for 65536 copies, which push() cuts off at
            // kMaxSteps.
            for (int i = 0; i < node.count; ++i) {
                const int before = size();
                if (!emit(item)) return false;
                if (size() == before) break;  // an empty item ("*0#" inside): the other copies are empty too
            }
            return true;
        }
        // "*#" becomes Split 0 (to 1 or 3), the digit at 1 and Jump 2 back to 0. An item that can
        // match nothing leads back here without consuming a character; the matcher ends that
        // circle by visiting a step once per generation.
        const int loop = push({Step::Split});
        if (loop < 0 || !emit(item)) return false;
        const int back = push({Step::Jump});
        if (back < 0) return false;
        steps_[back].x = loop;
        steps_[loop].x = loop + 1;
        steps_[loop].y = size();
        return true;
    }

    std::vector<Step>& steps_;
};

}  // namespace

bool compile(std::string_view pic, Program& program) {
    program.steps.clear();
    Node root;
    if (!Parser(pic).parse(root)) return false;
    Emitter emitter(program.steps);
    if (!emitter.emit(root)) return false;
    // The final Match gives the last Char a step to move to, so the matcher's s + 1 stays in
    // range. An empty picture compiles to this step alone.
    return emitter.push({Step::Match}) >= 0;
}

}  // namespace picture
