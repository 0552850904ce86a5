// Picture matching by simulating the compiled automaton over the input (one
// generation of threads per character, in priority order, each step reached
// at most once per generation). The work is bounded by steps x characters
// whatever the picture, so no picture can make matching run away.
#include "platform/ui/data/picturematcher.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace picture {
namespace {

constexpr std::size_t kMaxInput = 255;

std::uint8_t asciiUpper(std::uint8_t ch) { return (ch >= 'a' && ch <= 'z') ? ch - ('a' - 'A') : ch; }

// The character a step stores for `ch`, or nothing when the step refuses it.
std::optional<std::uint8_t> accept(const Step& step, std::uint8_t ch) {
    switch (step.cls) {
        case CharClass::Digit:
            if (ch >= '0' && ch <= '9') return ch;
            return std::nullopt;
        case CharClass::Letter:
            if (isLetter(ch)) return ch;
            return std::nullopt;
        case CharClass::LetterUpper:
            if (isLetter(ch)) return asciiUpper(ch);
            return std::nullopt;
        case CharClass::AnyUpper: return asciiUpper(ch);
        case CharClass::Any: return ch;
        case CharClass::Literal:
            if (asciiUpper(ch) == asciiUpper(step.literal) || ch == ' ') return step.literal;
            return std::nullopt;
    }
    return std::nullopt;
}

struct Thread {
    int step;          // a Char or Match step
    int parent;        // index of the thread in the previous generation, -1 in the first
    std::uint8_t out;  // the character stored by the move into this generation
};

class Simulation {
public:
    explicit Simulation(const Program& program) : steps_(program.steps), seen_(program.steps.size(), -1) {
        generations_.emplace_back();
        addClosure(generations_.back(), 0, -1, 0);
    }

    // Moves every thread over `ch`; false (and nothing changed) when none takes it.
    bool advance(std::uint8_t ch) {
        std::vector<Thread> next;
        const std::vector<Thread>& current = generations_.back();
        ++generation_;
        for (std::size_t i = 0; i < current.size(); ++i) {
            const Step& step = steps_[current[i].step];
            if (step.op != Step::Char) continue;
            if (auto out = accept(step, ch)) addClosure(next, current[i].step + 1, static_cast<int>(i), *out);
        }
        if (next.empty()) return false;
        generations_.push_back(std::move(next));
        return true;
    }

    std::size_t consumed() const { return generations_.size() - 1; }

    // The literal every thread expects next, if they all expect the same one
    // and none is complete.
    std::optional<std::uint8_t> forcedLiteral() const {
        std::optional<std::uint8_t> literal;
        for (const Thread& thread : generations_.back()) {
            const Step& step = steps_[thread.step];
            if (step.op != Step::Char || step.cls != CharClass::Literal) return std::nullopt;
            if (literal && *literal != step.literal) return std::nullopt;
            literal = step.literal;
        }
        return literal;
    }

    bool complete() const { return firstAt(Step::Match) >= 0; }
    bool canGoOn() const { return firstAt(Step::Char) >= 0; }

    // The text along the path of the best thread: the first complete one,
    // else the first one.
    std::string text() const {
        int index = complete() ? firstAt(Step::Match) : 0;
        std::string out(consumed(), '\0');
        for (std::size_t g = consumed(); g > 0; --g) {
            const Thread& thread = generations_[g][index];
            out[g - 1] = static_cast<char>(thread.out);
            index = thread.parent;
        }
        return out;
    }

private:
    int firstAt(Step::Op op) const {
        const std::vector<Thread>& threads = generations_.back();
        for (std::size_t i = 0; i < threads.size(); ++i) {
            if (steps_[threads[i].step].op == op) return static_cast<int>(i);
        }
        return -1;
    }

    // Adds the Char and Match steps reachable from `start` through Split and
    // Jump, depth first in priority order (an explicit stack, so long chains
    // of steps cannot exhaust the call stack).
    void addClosure(std::vector<Thread>& list, int start, int parent, std::uint8_t out) {
        stack_.clear();
        stack_.push_back(start);
        while (!stack_.empty()) {
            const int s = stack_.back();
            stack_.pop_back();
            if (seen_[s] == generation_) continue;
            seen_[s] = generation_;
            const Step& step = steps_[s];
            switch (step.op) {
                case Step::Jump: stack_.push_back(step.x); break;
                case Step::Split:
                    stack_.push_back(step.y);
                    stack_.push_back(step.x);
                    break;
                case Step::Char:
                case Step::Match: list.push_back({s, parent, out}); break;
            }
        }
    }

    const std::vector<Step>& steps_;
    std::vector<int> seen_;  // generation in which a step was last reached
    int generation_ = 0;
    std::vector<int> stack_;
    std::vector<std::vector<Thread>> generations_;  // [i]: the threads after i characters
};

}  // namespace

bool isLetter(std::uint8_t ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= 0x80 && ch <= 0x9A) ||
           (ch >= 0xA0 && ch <= 0xA5) || ch == 0xE1;
}

Matcher::Matcher(std::string_view pic) : pic_(pic) { syntaxOk_ = compile(pic_, program_); }

TPicResult Matcher::match(std::string& input, bool autoFill) const {
    if (!syntaxOk_) return prSyntax;
    if (input.empty()) return prEmpty;
    if (input.size() > kMaxInput) return prError;

    Simulation sim(program_);
    for (char c : input) {
        const auto ch = static_cast<std::uint8_t>(c);
        if (sim.consumed() >= kMaxInput) return prError;  // filled-in literals made the text too long
        if (sim.advance(ch)) continue;
        bool taken = false;
        if (autoFill) {
            // Literals the text skipped, put in front of the typed character.
            while (!taken && sim.consumed() + 1 < kMaxInput) {  // room for a literal and ch
                const auto literal = sim.forcedLiteral();
                if (!literal) break;
                sim.advance(*literal);
                taken = sim.advance(ch);
            }
        }
        if (!taken) return prError;
    }
    if (autoFill) {
        while (!sim.complete() && sim.consumed() < kMaxInput) {
            const auto literal = sim.forcedLiteral();
            if (!literal) break;
            sim.advance(*literal);
        }
    }
    input = sim.text();
    if (!sim.complete()) return prIncomplete;
    return sim.canGoOn() ? prAmbiguous : prComplete;
}

}  // namespace picture
