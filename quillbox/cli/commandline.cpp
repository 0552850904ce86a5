#include "quillbox/cli/commandline.h"

#include <ostream>

#include "quillbox/cli/cliusage.h"

namespace cli {
namespace {

int NotAvailableYet(std::string_view option, std::ostream& err) {
    err << "quillbox: " << option << " ist in dieser Fassung noch nicht verfügbar.\n";
    return kExitUsage;
}

}  // namespace

int RunAction(sys::System& system, const Arguments& arguments, std::ostream& out, std::ostream& err) {
    (void)system;
    switch (arguments.action) {
        case Action::Help: out << UsageText(); return kExitOk;
        case Action::ExportCsv: return NotAvailableYet("--export=csv", err);
        case Action::ExportJson: return NotAvailableYet("--export=json", err);
        case Action::ImportCsv: return NotAvailableYet("--import=csv", err);
        case Action::Print: return NotAvailableYet("--print", err);
        case Action::Search: return NotAvailableYet("--search", err);
        case Action::Check: return NotAvailableYet("--check", err);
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
