/*
 * Turns the words of a command line into one action and an exit status. RunCommandLine parses the
 * words, brings a search key into UTF-8 with ArgumentText, lets RunAction call the function for
 * the action, and then tests the output stream once for all of them. The CSV and JSON exports and
 * the history share a pattern: a callback writes to whatever stream it is given, and is run on
 * `out` or handed to WriteOutputFile when an output name is set.
 */
#include "quillbox/cli/commandline.h"

#include <ostream>

#include "platform/text/utf8.h"
#include "quillbox/cli/appendcsv.h"
#include "quillbox/cli/clicheck.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/clihistory.h"
#include "quillbox/cli/cliprint.h"
#include "quillbox/cli/clisearch.h"
#include "quillbox/cli/cliusage.h"
#include "quillbox/cli/exportcsv.h"
#include "quillbox/cli/exportjson.h"
#include "quillbox/cli/exportxlsx.h"
#include "quillbox/cli/importcsv.h"
#include "quillbox/cli/outputfile.h"
#include "quillbox/common/version.h"

namespace cli {

namespace {

// An export to standard output, or with --output to that file.
int RunExport(sys::System& system, const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const std::string& formFile = arguments.files.front();
    // The xlsx export takes both the output name and `out`, so it leaves before the callback
    // below. That callback treats whatever is not JSON as CSV, so a further format needs a branch
    // of its own ahead of that.
    if (arguments.action == Action::ExportXlsx)
        return RunExportXlsx(system, formFile, arguments.forms, arguments.output, out, err);
    const auto write = [&](std::ostream& to) {
        if (arguments.action == Action::ExportJson) return RunExportJson(system, formFile, arguments.forms, to, err);
        CsvOptions csv;
        // A delimiter of 0 means none was given; the default of CsvOptions then stays.
        if (arguments.delimiter != 0) csv.delimiter = arguments.delimiter;
        csv.bom = arguments.bom;
        return RunExportCsv(system, formFile, arguments.forms, csv, to, err);
    };
    if (arguments.output.empty()) return write(out);
    return WriteOutputFile(system, arguments.output, write, err);
}

}  // namespace

int RunAction(sys::System& system, const Arguments& arguments, std::ostream& out, std::ostream& err) {
    // The parser gives these actions exactly the file names they take.
    const std::vector<std::string>& files = arguments.files;
    // front() on an empty vector is undefined, and Help and Version use no file.
    const std::string formFile = files.empty() ? std::string() : files.front();
    switch (arguments.action) {
        case Action::Help: out << UsageText(); return kExitOk;
        case Action::Version: out << "quillbox " << kProgramVersion << '\n'; return kExitOk;
        case Action::ExportCsv:
        case Action::ExportJson:
        case Action::ExportXlsx: return RunExport(system, arguments, out, err);
        case Action::ImportCsv:
            // The CSV file comes first, the form file second. at() throws instead of reading past
            // the end should a name be missing.
            if (arguments.append) return RunAppendCsv(system, files.at(0), files.at(1), arguments.delimiter, err);
            return RunImportCsv(system, files.at(0), files.at(1), arguments.delimiter, out, err);
        case Action::Print:
            return RunPrint(system, formFile, arguments.printForms, {arguments.irq, arguments.printerLayout}, out, err);
        case Action::Search: return RunSearch(system, formFile, arguments.searchKey, out, err);
        case Action::Check: return RunCheck(system, formFile, arguments.repair, out, err);
        case Action::History: {
            const auto write = [&](std::ostream& to) {
                return RunHistory(system, formFile, arguments.forms, arguments.historyJson, to, err);
            };
            return arguments.output.empty() ? write(out) : WriteOutputFile(system, arguments.output, write, err);
        }
        case Action::Restore: return RunRestore(system, arguments.restoreId, formFile, out, err);
    }
    // Reached only by a value that no case names, since each case returns.
    return kExitUsage;
}

// Without a table for the bytes from 0x80 up, the word passes unchanged. With one, byte 0xE4 reads
// entry 0x64; if that holds U+00E4, the bytes C3 A4 are appended.
std::optional<std::string> ArgumentText(std::string_view word, const term::ScreenCharset& charset) {
    if (!charset.highBytes) return std::string(word);
    std::string text;
    for (const char c : word) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
            continue;
        }
        const char32_t ch = (*charset.highBytes)[byte - 0x80];
        // One undefined byte gives up the whole word, so no search runs with a key that lacks a
        // character.
        if (ch == 0) return std::nullopt;
        term::appendUtf8(text, ch);
    }
    return text;
}

int RunCommandLine(sys::System& system, const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const term::ScreenCharset& charset) {
    ParsedArguments parsed = ParseArguments(args);
    if (!parsed.ok) {
        err << "quillbox: " << parsed.error << "\n\n" << UsageText();
        return kExitUsage;
    }
    // Done before RunAction because RunSearch reads its key as UTF-8; a bad key ends the run
    // before the form file is opened.
    if (parsed.arguments.action == Action::Search) {
        const std::optional<std::string> key = ArgumentText(parsed.arguments.searchKey, charset);
        if (!key) {
            Complain(err, "Der Suchbegriff enthält Bytes, die im Zeichensatz " + charset.codeset + " nichts bedeuten.");
            return kExitUsage;
        }
        parsed.arguments.searchKey = *key;
    }
    const int status = RunAction(system, parsed.arguments, out, err);
    // Checked once for every action: a full disk or a closed pipe behind
    // the output leaves the result incomplete.
    out.flush();
    // This replaces the action's own status: a search that found forms (0) still ends with 2 when
    // its lines did not all get out.
    if (!out) {
        Complain(err, "Die Ausgabe konnte nicht vollständig geschrieben werden.");
        return kExitUsage;
    }
    return status;
}

}  // namespace cli
