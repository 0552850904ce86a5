// TSearchDialog: "Suchen". The user types a text; "S~u~chen" reads every
// form of the open form file and lists those that hold it anywhere, one
// line per form with its number, name and town. "~I~nfo" shows the main
// data of the focused form, "~L~aden" reads it into the working form,
// sets SearchLoadRequest and closes the dialog (the search command then
// shows it). "~I~nfo" reads into the dialog's own ScanRecord.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/ui/views/dialog.h"
#include "quillbox/common/commands.h"
#include "quillbox/store/formrecord.h"
#include "quillbox/store/searchresults.h"
#include "quillbox/store/searchscan.h"

struct FormState;
class TInputLine;
class TSearchResultList;

// The dialog's own commands (cmRunSearch, cmSearchInfo, cmSearchLoad) are in
// common/commands.h with the program's others.

// The history list of the search line: earlier texts for the whole run.
inline constexpr std::uint8_t kSearchHistoryId = 27;

class TSearchDialog : public TDialog {
public:
    explicit TSearchDialog(FormState& state);
    ~TSearchDialog() override;

    void handleEvent(TEvent& event) override;

    TSearchResultList* ResultList;  // owned as a subview; shows Results
    SearchResults Results;          // the forms found by the last search
    TInputLine* SearchLine;         // owned as a subview
    FormRecord ScanRecord{};        // the form last read for "~I~nfo"
    // Forms read between two looks at the keyboard (and at the progress).
    std::size_t RecordsPerStep = kScanRecordsPerStep;

private:
    void runSearch();
    void showInfo();
    void loadForm();
    void dropResults();
    // The number of the focused form found; nothing without one.
    std::optional<std::int32_t> focusedForm() const;

    FormState& state_;
};
