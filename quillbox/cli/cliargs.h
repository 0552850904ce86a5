// The command line of a run without the full screen: one action option
// (--export=, --import=, --print=, --search=, --check, --history, --restore=,
// --help, --version), the
// switches that go with it and the file names. Parsing only reads the
// words; whether the files exist is the action's concern.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "quillbox/cli/formlist.h"

namespace cli {

enum class Action : std::uint8_t {
    Help,
    ExportCsv,
    ExportJson,
    ImportCsv,
    Print,
    Search,
    Check,
    Version,
    ExportXlsx,
    History,  // --history, with --export=json as JSON
    Restore,  // --restore=ID
};

struct Arguments {
    Action action = Action::Help;
    std::vector<std::string> files;  // the words that are no options, in order
    FormList printForms;             // --print=LISTE
    bool printerLayout = false;      // --layout=drucker (with --print): as the printer port gets it
    FormList forms;                  // --forms=LISTE (with an export or --history)
    bool historyJson = false;        // --history with --export=json
    std::uint32_t restoreId = 0;     // --restore=ID: the history entry taken back
    std::string output;              // --output=NAME (with an export): the file written in place of standard output
    bool bom = false;                // --bom (with --export=csv)
    bool irq = false;                // --irq (with --print)
    std::string searchKey;           // --search=KEY, as given (UTF-8)
    bool repair = false;             // --repair (with --check)
    bool append = false;             // --append (with --import=csv): to an existing form file
    char delimiter = 0;              // --delimiter=, or --delimiter=; (the CSV separator); 0 when not given
};

// Either the arguments or a German sentence saying what is wrong.
struct ParsedArguments {
    bool ok = false;
    Arguments arguments;
    std::string error;
};

// True when the words after the program name ask for a run without the
// full screen: any of them begins with "--". Without one the program
// starts as always (its DOS switches /BW and /MONO included).
bool IsCommandLineRun(const std::vector<std::string>& args);

// Parses the words after the program name (args[0] is skipped). "--" ends
// the options, so a file whose name begins with "--" can still be named.
ParsedArguments ParseArguments(const std::vector<std::string>& args);

}  // namespace cli
