// The spreadsheet library, loaded only when a spreadsheet is exported.
// Linked into the program, it would be loaded at every start together with
// its compression and cryptography libraries, which doubles the start-up of
// every other command (a search, the full screen).
#pragma once

#include <xlsxwriter.h>

#include <string>

namespace cli {

class XlsxLibrary {
public:
    XlsxLibrary() = default;
    ~XlsxLibrary();
    XlsxLibrary(const XlsxLibrary&) = delete;
    XlsxLibrary& operator=(const XlsxLibrary&) = delete;

    // Loads the library and finds the functions the export calls; false
    // with a German sentence in `error` when it is missing or incomplete.
    bool load(std::string& error);

    decltype(&workbook_new_opt) workbookNewOpt = nullptr;
    decltype(&workbook_add_worksheet) workbookAddWorksheet = nullptr;
    decltype(&workbook_add_format) workbookAddFormat = nullptr;
    decltype(&workbook_close) workbookClose = nullptr;
    decltype(&format_set_bold) formatSetBold = nullptr;
    decltype(&format_set_num_format) formatSetNumFormat = nullptr;
    decltype(&worksheet_set_column) worksheetSetColumn = nullptr;
    decltype(&worksheet_write_string) worksheetWriteString = nullptr;
    decltype(&worksheet_freeze_panes) worksheetFreezePanes = nullptr;
    decltype(&lxw_strerror) strerror = nullptr;

private:
    void* handle_ = nullptr;
};

}  // namespace cli
