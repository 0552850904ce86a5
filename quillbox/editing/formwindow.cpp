#include "quillbox/editing/formwindow.h"

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/commands.h"
#include "quillbox/editing/componentwindow.h"
#include "quillbox/editing/customerwindow.h"
#include "quillbox/forms/appstate.h"

namespace {

template <typename Part>
Part* findPart(const QuillboxState& state) {
    const TProgram* program = state.Program;
    if (program == nullptr || program->deskTop == nullptr) return nullptr;
    return static_cast<Part*>(program->deskTop->firstThat([](TView* v) { return dynamic_cast<Part*>(v) != nullptr; }));
}

// The parts' data records are the blocks of the record, byte for byte; a
// part whose data is not its block's size takes and gives nothing.
template <typename Block>
void setPart(TView* part, const Block& block) {
    if (part == nullptr) return;
    part->setData(&block);
    part->drawView();
}

template <typename Block>
void getPart(TView* part, Block& block) {
    if (part == nullptr) return;
    part->getData(&block);
}

}  // namespace

TCustomerWindow* FindCustomerWindow(const QuillboxState& state) { return findPart<TCustomerWindow>(state); }
TComponentWindow* FindComponentWindow(const QuillboxState& state) { return findPart<TComponentWindow>(state); }

void ShowFormWindows(FormState& state) {
    TDeskTop* desk = state.Program->deskTop;
    auto* component = new TComponentWindow(state);
    setPart(component, state.WorkingForm.ComponentPart);
    desk->insert(component);
    auto* customer = new TCustomerWindow(state);
    setPart(customer, state.WorkingForm.CustomerPart);
    desk->insert(customer);
    // Kept in the state itself, so the state they refer to lasts as long as they do.
    state.TakeWindowData = [&state](FormRecord& record) { GetFormWindowsData(state, record); };
    state.GiveWindowData = [&state](const FormRecord& record) { SetFormWindowsData(state, record); };
}

void DisposeFormWindows(const QuillboxState& state) {
    if (TCustomerWindow* customer = FindCustomerWindow(state)) destroy(customer);
    if (TComponentWindow* component = FindComponentWindow(state)) destroy(component);
}

void SetFormWindowsData(const QuillboxState& state, const FormRecord& record) {
    // Shown anew, perhaps from a file another program changed: the title counts its forms again.
    if (TCustomerWindow* customer = FindCustomerWindow(state)) customer->refreshTitle();
    setPart(FindCustomerWindow(state), record.CustomerPart);
    setPart(FindComponentWindow(state), record.ComponentPart);
}

void GetFormWindowsData(const QuillboxState& state, FormRecord& record) {
    getPart(FindCustomerWindow(state), record.CustomerPart);
    getPart(FindComponentWindow(state), record.ComponentPart);
}

void QueueFormRefresh(const QuillboxState& state) {
    TEvent refresh;
    refresh.what = evFormRefresh;
    state.Program->putEvent(refresh);
}
