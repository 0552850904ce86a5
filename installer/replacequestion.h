// The question before a sample file replaces a file of that name in the
// target: it may hold the user's own forms, notes or lists.
#pragma once

#include <string>

class TProgram;

// What to do with an existing file of the sample group.
enum class ReplaceAnswer { Replace, Keep, ReplaceAll, KeepAll };

// "Achtung": the file's name, and "~E~rsetzen", "~B~ehalten" (the default,
// also Esc and the close icon), "~A~lle ersetzen", "A~l~le behalten".
// `notes`, when not empty, names the notes file that goes with a form file
// and follows the answer.
ReplaceAnswer AskReplaceExisting(TProgram& program, const std::string& name, const std::string& notes = {});
