// qb_sampledata: builds the sample files of the distribution directory from
// their reviewable sources.
//
//   qb_sampledata forms <sample-forms.txt> <QUILB.DAT>
//   qb_sampledata list <file number> <list source> <NNNN.VGB>
//   qb_sampledata notes <sample-notes.txt> <QUILB.NOT>
//
// A fault in a source is reported as "<file>:<line>: <message>" and the
// output is left untouched; the exit code is then 1 (2 for a wrong call).
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "tools/sampledata/form_source.h"
#include "tools/sampledata/list_source.h"
#include "tools/sampledata/note_source.h"
#include "tools/toolfiles/toolfiles.h"

namespace {

int usage() {
    std::cerr << "usage: qb_sampledata forms <source> <output>\n"
                 "       qb_sampledata list <file number> <source> <output>\n"
                 "       qb_sampledata notes <source> <output>\n";
    return 2;
}

int finish(const std::string& source, const std::optional<sampledata::SourceError>& error, const std::string& output,
           const std::string& bytes) {
    if (error) {
        std::cerr << sampledata::describe(source, *error) << "\n";
        return 1;
    }
    if (bytes.empty() || !toolfiles::writeFile(output, bytes)) {
        std::cerr << output << ": cannot be written\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string mode = argv[1];
    if (mode == "forms" && argc == 4) {
        std::string text;
        if (!toolfiles::readFile(argv[2], text)) {
            std::cerr << argv[2] << ": cannot be read\n";
            return 1;
        }
        const auto forms = sampledata::parseFormSource(text);
        return finish(argv[2], forms.error, argv[3], forms.error ? "" : sampledata::formFileBytes(forms.value));
    }
    if (mode == "notes" && argc == 4) {
        std::string text;
        if (!toolfiles::readFile(argv[2], text)) {
            std::cerr << argv[2] << ": cannot be read\n";
            return 1;
        }
        const auto notes = sampledata::parseNoteSource(text);
        return finish(argv[2], notes.error, argv[3], notes.error ? "" : sampledata::notesFileBytes(notes.value));
    }
    if (mode == "list" && argc == 5) {
        const std::string number = argv[2];
        const int fileNumber = number.size() == 4 ? std::atoi(number.c_str()) : 0;
        if (!sampledata::isListFileNumber(fileNumber)) {
            std::cerr << number << ": not the number of a default-list file\n";
            return 2;
        }
        std::string text;
        if (!toolfiles::readFile(argv[3], text)) {
            std::cerr << argv[3] << ": cannot be read\n";
            return 1;
        }
        const auto list = sampledata::parseListSource(text, fileNumber);
        return finish(argv[3], list.error, argv[4], list.error ? "" : sampledata::listFileBytes(list.value));
    }
    return usage();
}
