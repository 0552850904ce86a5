// The state of a run and the application class that owns it. The shell's
// TFormApp derives from TQuillboxApp; the subsystems are given the state,
// and reach the program through it (QuillboxState::Program).
#pragma once

#include <functional>
#include <memory>

#include "platform/system/lockfile.h"
#include "platform/system/presence.h"
#include "platform/ui/views/application.h"
#include "quillbox/common/state.h"
#include "quillbox/store/formrecord.h"

struct FormState : QuillboxState {
    FormRecord WorkingForm{};  // the one working form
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
    // search's scan above this layer.
    std::function<bool(FormState&)> ConfirmSave;
    // The working form's record as it was read from the form file or last
    // written to it: a save checks that the file still holds these bytes,
    // so a form another instance changed meanwhile is never overwritten.
    FormRecord StoredForm{};
    // Which file the form file was when it was opened (or replaced by this
    // program): a write checks that its name still leads there.
    sys::FileIdentity FormFileIdentity;
    // Who held the lock of a file when a write answered 33 or
    // ioLockAbandoned, for the question whether it is taken away.
    sys::LockHolder LockInTheWay;
    // The form file as this program last saw it (opened, written, or told
    // of a change): anything else was done by another program.
    sys::FileStatus FormFileSeen;
    // This program's presence entry beside the form file while it is open.
    std::unique_ptr<sys::Presence> FormFilePresence;
};

class TQuillboxApp : public TApplication {
public:
    TQuillboxApp(term::Terminal& terminal, sys::System& system) : TApplication(terminal, system) {
        state.Program = this;
    }
    // The views were given the state: they go before it.
    ~TQuillboxApp() override { destroyViews(); }

    FormState state;
};
