// Every path of the programs that writes a stored file, each as a function
// that runs it on a system from start to end, as a program would: the
// files it changes, what they hold before, and how the next program start
// finishes what an ended one left (the fault table and the real-filesystem
// tests share them).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/system/system.h"

namespace faults_test {

// What a path says at its end.
struct Outcome {
    enum Kind { Failed, Succeeded, ReportedDamage };
    Kind kind;
    Outcome(bool succeeded) : kind(succeeded ? Succeeded : Failed) {}  // NOLINT: a path's plain yes or no
    explicit Outcome(Kind k) : kind(k) {}
    bool succeeded() const { return kind == Succeeded; }
};

struct WritePath {
    const char* name;
    // Puts the files as they are before (under `root`).
    std::function<void(sys::System&, const std::string& root)> arrange;
    // Runs the path: whether it says it succeeded, or that it failed and
    // could not undo its write (the next start must then repair it).
    std::function<Outcome(sys::System&, const std::string& root)> run;
    // The stored files it changes, relative to `root`; all of them change
    // together or none does.
    std::vector<std::string> files;
    // What a program does first on starting over (opening the form file).
    std::function<void(sys::System&, const std::string& root)> recover;
    // False for a path that makes one file and removes another rather than
    // replacing files in place (no link or owner to keep).
    bool replacesInPlace = true;
    // The path changes files[0], a form file, with an entry in its history
    // (quillbox/history): form `historyForm` of the file before (a
    // deletion) or after (an overwrite or an append); `historyNote` is a
    // text its entry's note holds (empty: none).
    int historyForm = 0;
    const char* historyNote = "";
    // Entries up to this id were made by the arrangement, not by the path.
    std::uint32_t historyMadeBefore = 0;
};

// The directories the paths write into, relative to the root.
std::vector<std::string> WriteDirectories();

const std::vector<WritePath>& WritePaths();

// Helpers for the real-filesystem tests.
std::string ReadAll(sys::System& system, const std::string& path);  // "<missing>" when it cannot be read
void WriteAll(sys::System& system, const std::string& path, const std::string& bytes);
std::string FormBytes(int count, const std::string& tag);  // `count` forms named "<tag> <n>"

}  // namespace faults_test
