// The question before a changed working form would be discarded.
#pragma once

#include <cstdint>

#include "platform/ui/views/dialog.h"
#include "platform/ui/views/event.h"

struct FormState;

// "Achtung!": form `formNumber` was changed, save it? Buttons "~J~A"
// (cmYes, default, focused), "~N~ein" (cmNo), "~A~bbruch" (cmCancel).
class TSaveChangesDialog : public TDialog {
public:
    explicit TSaveChangesDialog(std::int32_t formNumber);
};

// The answers of AskSaveChanges.
enum class SaveChangesAnswer : std::uint8_t {
    Cancelled = 0,  // the user cancelled: stay where you are
    Abandoned = 1,  // saving failed and was given up; `event` has been cleared
    GoOn = 2,       // saved, dropped or unchanged: go on
};

// Unchanged form: GoOn at once. Otherwise the dialog: "~J~A" writes the
// form (again while the user retries) and clears FormChanged when that
// succeeds; "~N~ein" clears FormChanged; "~A~bbruch" or Esc cancels.
SaveChangesAnswer AskSaveChanges(FormState& state, TEvent& event);
