// The state of a run and the application class that owns it. The shell's
// TFormApp derives from TQuillboxApp; the subsystems are given the state,
// and reach the program through it (QuillboxState::Program).
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/views/application.h"
#include "quillbox/common/state.h"
#include "quillbox/store/formrecord.h"

struct FormState : QuillboxState {
    // Copies the form window's data into CustomerPart and ComponentPart of
    // the working form before it is written. The form window installs it
    // when it is first shown (the store sits below the window and cannot
    // call it directly); a part that does not exist leaves its block alone.
    std::function<void(FormRecord&)> TakeWindowData;
    // The other way: shows a record in the form window (installed with
    // TakeWindowData), for the store's own reload of the working form.
    std::function<void(const FormRecord&)> GiveWindowData;
    // Asked before the working form is saved, with the window's data taken
    // into it: false holds the save back (the user went back to the form).
    // The shell installs the duplicate serial number check, which needs the
    // busy window above this layer.
    std::function<bool(FormState&)> ConfirmSave;
};

class TQuillboxApp : public TApplication {
public:
    TQuillboxApp(term::Terminal& terminal, sys::System& system) : TApplication(terminal, system) {
        state.Program = this;
        state.HomeSystem = &system;
    }
    // The views were given the state: they go before it.
    ~TQuillboxApp() override { destroyViews(); }

    FormState state;
};
