#include "quillbox/cli/clisearch.h"

#include "platform/text/cp437.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/clitext.h"
#include "quillbox/cli/commandline.h"
#include "quillbox/store/formfields.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/searchmatch.h"
#include "quillbox/store/searchscan.h"

namespace cli {

int RunSearch(sys::System& system, const std::string& path, std::string_view key, std::ostream& out,
              std::ostream& err) {
    std::size_t dropped = 0;
    const std::string cp437 = term::utf8ToCp437(key, &dropped);
    if (dropped != 0) {
        // A character the forms' code page lacks is in no form; the search
        // line of the dialog could not take it either.
        Complain(err, "Der Suchbegriff enthält Zeichen, die in einem Formular nicht stehen können.");
        return kExitUsage;
    }
    if (cp437.empty()) {
        Complain(err, "Kein Suchbegriff angegeben (--search=BEGRIFF).");
        return kExitUsage;
    }
    FormStore state;
    if (!OpenFormFileOrComplain(system, path, state, err)) return kExitUsage;

    const SearchMatcher matcher(SearchKey(cp437));
    constexpr const FormField& kName = FieldNamed(FormPartId::Customer, "Name");
    // The forms are compared, a piece at a time, and the lines of those
    // that hold the key made, on the threads that read them; the lines of
    // a step go out together, one write per step, not per form.
    FormScan scan(state, [](std::int32_t number, const unsigned char* image, std::string& lines) {
        lines += std::to_string(number);
        lines += '\t';
        AppendResultLineText(lines, FieldText(image, kName));
        lines += '\n';
        return true;
    });
    scan.filterBy(
        [&matcher](const unsigned char* images, std::size_t count) { return matcher.matchesAmong(images, count); });
    std::size_t found = 0;
    std::string lines;
    const PassedFormsVisitor visit = [&](PassedForms& forms) {
        found += forms.numbers.size();
        lines.append(forms.texts.substr(forms.begin, forms.ends.back() - forms.begin));
    };
    for (bool more = true; more;) {
        more = scan.step(visit);
        out << lines;
        lines.clear();
    }
    if (scan.result() != sys::ioOk) {
        Complain(err, "Die Formulardatei " + path +
                          " kann nicht zu Ende gelesen werden: " + IoReasonText(scan.result()) + ".");
        return kExitUsage;
    }
    return found > 0 ? kExitOk : kExitNotFound;
}

}  // namespace cli
