/*
 * Creates, finds, fills and destroys the two parts of the form window. No pointer to a part is
 * kept here: the desktop is searched by type when a part is needed, so one that has been closed is
 * not found and is skipped. Data moves between a FormRecord and the parts as whole blocks, and
 * FormState gets the two transfer functions as hooks when the windows are created.
 */
#include "quillbox/editing/formwindow.h"

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/commands.h"
#include "quillbox/editing/componentwindow.h"
#include "quillbox/editing/customerwindow.h"
#include "quillbox/forms/appstate.h"

namespace {

template <typename Part>
Part* findPart() {
    TProgram* app = TProgram::application;
    if (app == nullptr || app->deskTop == nullptr) return nullptr;
    // The dynamic_cast in the search has already proved the type, which makes the static_cast
    // valid; with no match the null pointer passes through.
    return static_cast<Part*>(app->deskTop->firstThat([](TView* v) { return dynamic_cast<Part*>(v) != nullptr; }));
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

TCustomerWindow* FindCustomerWindow() { return findPart<TCustomerWindow>(); }
TComponentWindow* FindComponentWindow() { return findPart<TComponentWindow>(); }

void ShowFormWindows(FormState& state) {
    TDeskTop* desk = state.Program->deskTop;
    auto* component = new TComponentWindow(state);
    setPart(component, state.WorkingForm.ComponentPart);
    desk->insert(component);
    auto* customer = new TCustomerWindow(state);
    setPart(customer, state.WorkingForm.CustomerPart);
    desk->insert(customer);
    state.TakeWindowData = GetFormWindowsData;
    state.GiveWindowData = SetFormWindowsData;
}

void DisposeFormWindows() {
    if (TCustomerWindow* customer = FindCustomerWindow()) destroy(customer);
    // Looked up only now, so that a component part which went with the customer part is not
    // destroyed twice.
    if (TComponentWindow* component = FindComponentWindow()) destroy(component);
}

void SetFormWindowsData(const FormRecord& record) {
    setPart(FindCustomerWindow(), record.CustomerPart);
    setPart(FindComponentWindow(), record.ComponentPart);
}

void GetFormWindowsData(FormRecord& record) {
    getPart(FindCustomerWindow(), record.CustomerPart);
    getPart(FindComponentWindow(), record.ComponentPart);
}

// TFormPart::handleEvent answers this event with drawView; draw then reads FormPosition, so the
// number is the one current at delivery.
void QueueFormRefresh() {
    TEvent refresh;
    refresh.what = evFormRefresh;
    TProgram::application->putEvent(refresh);
}
