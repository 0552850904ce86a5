// The picture language of the picture validator, compiled into a small
// program of matching steps (a nondeterministic automaton):
//
//   #  a digit                  ?  a letter
//   &  a letter, made capital   !  any character, made capital
//   @  any character
//   *  repetition: "*#" any number of digits, "*3#" exactly three, "*{..}" a group
//   [ ]  an optional part       { }  a group
//   ,  separates alternatives (inside a group, an optional part, or the whole picture)
//   ;  takes the next character literally
//   anything else is a literal, matched without regard to (ASCII) case
//
// Counts above 256 are read as 256: inputs hold at most 255 characters, and
// for those the two mean the same.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace picture {

enum class CharClass : std::uint8_t {
    Digit,        // '#'
    Letter,       // '?'
    LetterUpper,  // '&'
    AnyUpper,     // '!'
    Any,          // '@'
    Literal,      // any other character, or the one after ';'
};

struct Step {
    enum Op : std::uint8_t {
        Match,  // the picture is complete here
        Char,   // consume one character of `cls`, go on with the next step
        Split,  // go on at `x` and, with lower priority, at `y`
        Jump,   // go on at `x`
    };
    Op op = Match;
    CharClass cls = CharClass::Any;
    std::uint8_t literal = 0;  // for CharClass::Literal
    int x = 0, y = 0;
};

// A compiled picture: steps[0] is where matching starts.
struct Program {
    std::vector<Step> steps;
};

// The most steps a picture may expand to; a larger one is a syntax error.
// Real pictures need a few dozen.
inline constexpr std::size_t kMaxSteps = 8192;
// How deeply groups, optional parts and repetitions may nest.
inline constexpr int kMaxNesting = 32;

// Compiles a picture. False for a syntax error: an unbalanced bracket or
// brace, a ';' or '*' without its character or item, too deep nesting, or
// too many steps. `program` is only valid after true.
bool compile(std::string_view pic, Program& program);

}  // namespace picture
