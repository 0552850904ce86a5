// qb_helpc: compiles the help text source into the help file.
//
//   qb_helpc <source> <QUILB.HLP>
//
// A fault in the source is reported as "<file>:<line>: <message>" and the
// output is left untouched; the exit code is then 1 (2 for a wrong call).
#include <iostream>
#include <string>

#include "tools/helpc/help_source.h"
#include "tools/toolfiles/toolfiles.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: qb_helpc <source> <output>\n";
        return 2;
    }
    const std::string source = argv[1], output = argv[2];
    std::string text;
    if (!toolfiles::readFile(source, text)) {
        std::cerr << source << ": cannot be read\n";
        return 1;
    }
    const helpc::Compiled compiled = helpc::CompileHelpSource(text);
    if (compiled.error) {
        std::cerr << helpc::describe(source, *compiled.error) << "\n";
        return 1;
    }
    if (!toolfiles::writeFile(output, EncodeHelpFile(compiled.topics))) {
        std::cerr << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}
