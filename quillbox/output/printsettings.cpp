/*
 * Builds the print dialog's starting values: printer output on the first port, blank lines on, and
 * a file name made from the form file's name and the form number.
 */
#include "quillbox/output/printsettings.h"

#include <cstring>

#include "quillbox/store/printlayout.h"

std::string DefaultPrintFileName(const std::string& formFileName, std::int32_t formNumber) {
    std::string base = formFileName.size() > 4 ? formFileName.substr(0, formFileName.size() - 4) : std::string();
    // "KUNDEN.DAT" with form 12 gives "KUNDEN__", then "KUNDEN12.FRM". A name of four characters
    // or fewer leaves underscores only.
    base = (base + "________").substr(0, 8);
    const std::string number = std::to_string(formNumber);
    if (number.size() <= base.size()) base.replace(base.size() - number.size(), number.size(), number);
    return base + ".FRM";
}

PrintSettings DefaultPrintSettings(const std::string& formFileName, std::int32_t formNumber) {
    PrintSettings settings;
    std::memset(&settings, 0, sizeof settings);
    settings.Output = 0;
    settings.Port = 0;
    settings.FileName.set(DefaultPrintFileName(formFileName, formNumber));
    settings.Options = poBlankLines;
    return settings;
}
