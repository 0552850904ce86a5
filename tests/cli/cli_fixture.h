// Form files for the command-line tests, and running a command on the fake
// system with its standard output, standard error and exit status caught.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/store/formrecord.h"
#include "tests/store/form_bytes.h"

namespace cli_test {

// Form n: a blank form with the name "Kunde n" and one IRQ line, IRQ 5 of
// an ISDN card (the IRQ stands in columns 27-28).
inline FormRecord Form(int n) {
    FormRecord form = form_bytes::CustomerForm(n);
    form.CustomerPart.City.set("12345 Musterstadt");
    form.IrqTable[3].set("ISDN-Karte                5");
    return form;
}

inline std::string FileOf(int count) { return form_bytes::FileOfForms(count, Form); }

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs `command` with streams of its own.
inline Outcome Capture(const std::function<int(std::ostream&, std::ostream&)>& command) {
    std::ostringstream out, err;
    Outcome outcome;
    outcome.status = command(out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

// Runs the command line "quillbox" followed by `words` on `system`.
inline Outcome RunWords(sys::System& system, std::vector<std::string> words) {
    words.insert(words.begin(), "quillbox");
    return Capture([&](std::ostream& out, std::ostream& err) { return cli::RunCommandLine(system, words, out, err); });
}

}  // namespace cli_test
