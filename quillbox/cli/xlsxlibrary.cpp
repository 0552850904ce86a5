/*
 * Opens the spreadsheet library at run time and fills the function pointers through which an
 * export calls it. The pointers are usable only after load() has returned true and while this
 * object lives, since the destructor closes the library.
 */
#include "quillbox/cli/xlsxlibrary.h"

#include <dlfcn.h>

namespace cli {
namespace {

// The pointer's declared type sets the cast, so each name must be paired with the member declared
// from the same function.
template <typename Function>
bool Find(void* handle, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(dlsym(handle, name));
    if (function == nullptr) missing = name;
    return function != nullptr;
}

}  // namespace

XlsxLibrary::~XlsxLibrary() {
    if (handle_ != nullptr) dlclose(handle_);
}

// RTLD_NOW resolves the library's undefined functions here, so a gap shows as a load error and not
// in the middle of an export.
bool XlsxLibrary::load(std::string& error) {
    // The name the build found the library under (its soname), so the
    // version the header describes is the one loaded.
    handle_ = dlopen(QB_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        // dlerror() may return null, hence the check before it is appended.
        const char* reason = dlerror();
        error = std::string("Die Bibliothek für Tabellen (" QB_XLSXWRITER_SONAME ") ist nicht zu laden") +
                (reason != nullptr ? std::string(": ") + reason : std::string()) + ".";
        return false;
    }
    std::string missing;
    // The chain stops at the first name not found, so `missing` holds that one; the handle stays
    // open until the destructor.
    const bool found = Find(handle_, "workbook_new_opt", workbookNewOpt, missing) &&
                       Find(handle_, "workbook_add_worksheet", workbookAddWorksheet, missing) &&
                       Find(handle_, "workbook_add_format", workbookAddFormat, missing) &&
                       Find(handle_, "workbook_close", workbookClose, missing) &&
                       Find(handle_, "format_set_bold", formatSetBold, missing) &&
                       Find(handle_, "format_set_num_format", formatSetNumFormat, missing) &&
                       Find(handle_, "worksheet_set_column", worksheetSetColumn, missing) &&
                       Find(handle_, "worksheet_write_string", worksheetWriteString, missing) &&
                       Find(handle_, "worksheet_freeze_panes", worksheetFreezePanes, missing) &&
                       Find(handle_, "lxw_strerror", strerror, missing);
    if (!found) error = "Der Bibliothek für Tabellen (" QB_XLSXWRITER_SONAME ") fehlt " + missing + ".";
    return found;
}

}  // namespace cli
