#include "quillbox/cli/commandline.h"

#include <ostream>

#include "quillbox/cli/clicheck.h"
#include "quillbox/cli/cliprint.h"
#include "quillbox/cli/clisearch.h"
#include "quillbox/cli/cliusage.h"

namespace cli {
namespace {

int NotAvailableYet(std::string_view option, std::ostream& err) {
    err << "quillbox: " << option << " ist in dieser Fassung noch nicht verfügbar.\n";
    return kExitUsage;
}

}  // namespace

int RunAction(sys::System& system, const Arguments& arguments, std::ostream& out, std::ostream& err) {
    // The parser gives these actions exactly one file name.
    const std::string formFile = arguments.files.empty() ? std::string() : arguments.files.front();
    switch (arguments.action) {
        case Action::Help: out << UsageText(); return kExitOk;
        case Action::ExportCsv: return NotAvailableYet("--export=csv", err);
        case Action::ExportJson: return NotAvailableYet("--export=json", err);
        case Action::ImportCsv: return NotAvailableYet("--import=csv", err);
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
    return RunAction(system, parsed.arguments, out, err);
}

}  // namespace cli
