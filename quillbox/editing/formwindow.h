// The form window: two full-desktop dialogs on the working form, the
// customer part (CustomerPart) in front of the component part
// (ComponentPart). F6 (cmNext) brings the other one to the front.
//
// The parts hold copies of the two blocks in their input lines; the working
// form receives them only when it is written (FormState::TakeWindowData,
// which ShowFormWindows installs). The IrqTable is never held by the window.
#pragma once

#include "quillbox/store/formrecord.h"

struct FormState;
struct QuillboxState;
class TCustomerWindow;
class TComponentWindow;

// The parts on the desktop of the state's program; null when absent.
TCustomerWindow* FindCustomerWindow(const QuillboxState& state);
TComponentWindow* FindComponentWindow(const QuillboxState& state);

// Creates the component part with ComponentPart and inserts it into the
// desktop, then the customer part with CustomerPart, which is in front.
void ShowFormWindows(FormState& state);

// Destroys the customer part, then the component part (those that exist).
// The command state and the shown flags follow their destruction.
void DisposeFormWindows(const QuillboxState& state);

// Both parts take the blocks of `record` (setData), e.g. after another form
// was read into the working form; a missing part is skipped.
void SetFormWindowsData(const QuillboxState& state, const FormRecord& record);

// The parts' data into CustomerPart and ComponentPart of `record`, every
// string zero-padded behind its characters; a missing part leaves its
// block as it was.
void GetFormWindowsData(const QuillboxState& state, FormRecord& record);

// Queues the refresh event (class evFormRefresh) at the state's program for
// the part in front, which redraws itself and with it the form number.
void QueueFormRefresh(const QuillboxState& state);
