// The help text source and its compilation into the topics of the help file.
//
// The source is UTF-8 text, one topic after another:
//
//   ; a comment line (a ';' in the first column)
//   .topic 3001
//   Lines of text. Lines that follow each other form one paragraph, which
//   the help window wraps to its width. An empty line ends the paragraph
//   and stands as an empty line.
//    A line that begins with a blank is kept as it is, unwrapped.
//   A cross-reference reads {Formular laden:3004}: the text shown, a colon
//   and the help context it leads to; "{{" stands for a brace of its own.
//
// ".topic" takes one or more contexts (separated by blanks or commas) that
// share the topic. Every context has at most one topic, every topic has text,
// and every cross-reference leads to a context that has a topic.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/data/helpformat.h"

namespace helpc {

struct SourceError {
    int line = 0;  // 1-based; 0 for the whole file
    std::string message;
};

struct Compiled {
    std::vector<THelpTopicData> topics;  // in source order; meaningful only without error
    std::optional<SourceError> error;
};

Compiled CompileHelpSource(std::string_view source);

// "<file>:<line>: <message>", the form compilers use.
std::string describe(const std::string& fileName, const SourceError& error);

}  // namespace helpc
