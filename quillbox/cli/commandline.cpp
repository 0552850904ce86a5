#include "quillbox/cli/commandline.h"

#include <ostream>

#include "quillbox/cli/appendcsv.h"
#include "quillbox/cli/clicheck.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/cliprint.h"
#include "quillbox/cli/clisearch.h"
#include "quillbox/cli/cliusage.h"
#include "quillbox/cli/exportcsv.h"
#include "quillbox/cli/exportjson.h"
#include "quillbox/cli/importcsv.h"

namespace cli {

int RunAction(sys::System& system, const Arguments& arguments, std::ostream& out, std::ostream& err) {
    // The parser gives these actions exactly the file names they take.
    const std::vector<std::string>& files = arguments.files;
    const std::string formFile = files.empty() ? std::string() : files.front();
    switch (arguments.action) {
        case Action::Help: out << UsageText(); return kExitOk;
        case Action::ExportCsv: return RunExportCsv(system, formFile, out, err);
        case Action::ExportJson: return RunExportJson(system, formFile, out, err);
        case Action::ImportCsv:
            if (arguments.append) return RunAppendCsv(system, files.at(0), files.at(1), arguments.delimiter, err);
            return RunImportCsv(system, files.at(0), files.at(1), arguments.delimiter, out, err);
        case Action::Print: return RunPrint(system, formFile, arguments.formNumber, arguments.irq, out, err);
        case Action::Search: return RunSearch(system, formFile, arguments.searchKey, out, err);
        case Action::Check: return RunCheck(system, formFile, arguments.repair, out, err);
    }
    return kExitUsage;
}

int RunCommandLine(sys::System& system, const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const ParsedArguments parsed = ParseArguments(args);
    if (!parsed.ok) {
        err << "quillbox: " << parsed.error << "\n\n" << UsageText();
        return kExitUsage;
    }
    const int status = RunAction(system, parsed.arguments, out, err);
    // Checked once for every action: a full disk or a closed pipe behind
    // the output leaves the result incomplete.
    out.flush();
    if (!out) {
        Complain(err, "Die Ausgabe konnte nicht vollständig geschrieben werden.");
        return kExitUsage;
    }
    return status;
}

}  // namespace cli
