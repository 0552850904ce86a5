// qb_helpc: compiles the help text source into the help file.
//
//   qb_helpc <source> <QUILB.HLP>
//
// A fault in the source is reported as "<file>:<line>: <message>" and the
// output is left untouched; the exit code is then 1 (2 for a wrong call).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/helpc/help_source.h"

namespace {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return !in.bad();
}

// Writes beside the target and renames, so a failed run never leaves a
// partial file that the build would take as up to date.
bool writeFile(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: qb_helpc <source> <output>\n";
        return 2;
    }
    const std::string source = argv[1], output = argv[2];
    std::string text;
    if (!readFile(source, text)) {
        std::cerr << source << ": cannot be read\n";
        return 1;
    }
    const helpc::Compiled compiled = helpc::CompileHelpSource(text);
    if (compiled.error) {
        std::cerr << helpc::describe(source, *compiled.error) << "\n";
        return 1;
    }
    if (!writeFile(output, EncodeHelpFile(compiled.topics))) {
        std::cerr << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}
