// Whole-screen golden files: what a headless terminal shows, written as text
// a reviewer can read, compared in full with tests/golden/screens/<name>.txt.
//
// A golden file holds the screen's rows between bars (so trailing blanks
// stay visible), the same grid with one letter per cell for its colour, a
// legend of those letters (attribute byte, foreground on background) and
// the cursor. QB_UPDATE_GOLDEN=1 in the environment rewrites the files from
// what the tests see instead of comparing.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/headless/headless_terminal.h"

namespace golden {

// The screen as a golden file's text.
std::string RenderScreen(const term::HeadlessTerminal& terminal);

// Line-by-line differences of two renderings, each differing line shown as
// expected and actual with a caret under the first differing column.
std::string DescribeDifferences(const std::string& expected, const std::string& actual);

// Success when the screen equals the golden file `name`; otherwise the
// differences (or, with QB_UPDATE_GOLDEN=1, success after rewriting it).
::testing::AssertionResult MatchesGoldenScreen(const term::HeadlessTerminal& terminal, const std::string& name);

}  // namespace golden
