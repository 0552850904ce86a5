#include "quillbox/forms/changenotice.h"

#include "platform/system/named_file.h"
#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/msgbox.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/common/errors.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/store/formfile.h"

namespace {

// The form file's status now, as its server has it: on a share through a
// fresh open (a FUSE client answers a look by name from what it saw
// before another machine replaced the file), elsewhere by its name.
sys::IoResult currentStatus(FormState& state, sys::FileStatus& status) {
    if (dynamic_cast<sys::NamedFile*>(state.FormFile.get()) != nullptr) {
        ParkFormFile(state);
        return state.FormFile->status(status);
    }
    return state.FormFileSystem->status(state.FormFileDir + state.FormFileName, status);
}

}  // namespace

std::int32_t FindLoadedForm(FormState& state, std::int32_t number, const FormRecord& loaded) {
    if (!state.FormFileOpen || !state.FormFile || number < 1) return 0;
    return FindRecordFrom(*state.FormFile, number, FormRecordCount(state), loaded);
}

bool NoticeFormFileChange(FormState& state) {
    if (!state.FormFileOpen || !state.FormFile || state.FormFileSystem == nullptr || state.Program == nullptr)
        return false;
    const std::string path = state.FormFileDir + state.FormFileName;
    sys::FileStatus now;
    // A file that is gone is reported by whatever reads or writes it next.
    if (currentStatus(state, now) != sys::ioOk || now == state.FormFileSeen) return false;

    const std::int32_t number = state.FormPosition;
    if (!(now.identity == state.FormFileIdentity)) {
        // Replaced (a deletion elsewhere): from now on the new file is read.
        CloseFormFile(state);
        if (const sys::IoResult io = OpenFormFileAt(state, path); io != sys::ioOk) {
            ShowIOError(*state.Program, io);
            ApplyCommandState(*state.Program, OpenFileCommandState(false));
            return true;
        }
        state.FormPosition = number;
    }
    state.FormFileSeen = now;

    if (state.FormWindowShown() && state.FormStored) {
        const std::int32_t count = FormRecordCount(state);
        const std::int32_t found = FindLoadedForm(state, state.FormPosition, state.StoredForm);
        if (found != 0) {
            state.FormPosition = found;  // the same form, renumbered or not
        } else if (!state.FormChanged) {
            // Changed or deleted elsewhere: what the file holds now is shown.
            if (state.FormPosition > count ||
                ReadFormRecord(state, state.FormPosition, state.WorkingForm) != sys::ioOk) {
                state.FormStored = false;
                state.FormPosition = count + 1;
            }
        }
        if (state.GiveWindowData && !state.FormChanged) state.GiveWindowData(state.WorkingForm);
        TEvent refresh;
        refresh.what = evFormRefresh;
        state.Program->putEvent(refresh);
    }
    MessageBox(*state.Program,
               "\x03"
               "Die Datei [" +
                   state.FormFileName +
                   "] wurde inzwischen von einem anderen Programm geändert.\r\x03"
                   "Die Formulare werden so gezeigt, wie die Datei sie jetzt enthält."_cp437,
               mfInformation | mfOKButton);
    return true;
}

void FollowMovedForm(FormState& state) {
    if (!state.FormFileOpen || !state.FormFile || !state.FormStored || state.FormFileSystem == nullptr) return;
    sys::FileStatus now;
    if (currentStatus(state, now) != sys::ioOk || now == state.FormFileSeen) return;
    const std::int32_t found = FindLoadedForm(state, state.FormPosition, state.StoredForm);
    if (found == 0 || found == state.FormPosition) return;
    state.FormPosition = found;
    if (state.Program != nullptr) {
        TEvent refresh;
        refresh.what = evFormRefresh;
        state.Program->putEvent(refresh);
    }
}
