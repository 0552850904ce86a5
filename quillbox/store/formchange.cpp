/*
 * Keeps the open file, FormPosition and WorkingForm in step with a form file that others change. A
 * fresh status is compared with FormFileSeen; if they differ, the bytes of StoredForm are looked
 * for and FormPosition follows them. TakeFormFileChange then records the new status, while
 * FollowMovedFormInFile leaves FormFileSeen alone, so the change can still be noticed later.
 */
#include "quillbox/store/formchange.h"

#include "platform/system/named_file.h"
#include "quillbox/store/formfile.h"

std::int32_t FindLoadedForm(FormStore& store, std::int32_t number, const FormRecord& loaded) {
    if (!store.FormFileOpen || !store.FormFile || number < 1) return 0;
    return FindRecordFrom(*store.FormFile, number, FormRecordCount(store), loaded);
}

sys::IoResult CurrentFormFileStatus(FormStore& store, sys::FileStatus& status) {
    if (dynamic_cast<sys::NamedFile*>(store.FormFile.get()) != nullptr) {
        ParkFormFile(store);
        return store.FormFile->status(status);
    }
    return store.FormFileSystem->status(store.FormFileDir + store.FormFileName, status);
}

FormFileChange TakeFormFileChange(FormStore& store, bool formShown, bool formChanged) {
    FormFileChange change;
    if (!store.FormFileOpen || !store.FormFile || store.FormFileSystem == nullptr) return change;
    const std::string path = store.FormFileDir + store.FormFileName;
    sys::FileStatus now;
    // A file that is gone is reported by whatever reads or writes it next.
    if (CurrentFormFileStatus(store, now) != sys::ioOk || now == store.FormFileSeen) return change;
    change.noticed = true;

    // Kept across the close and reopen, so that the search below starts from the number the form
    // had before.
    const std::int32_t number = store.FormPosition;
    if (!(now.identity == store.FormFileIdentity)) {
        // Replaced (a deletion elsewhere): from now on the new file is read.
        CloseFormFile(store);
        change.reopen = OpenFormFileAt(store, path);
        if (change.reopen != sys::ioOk) return change;
        store.FormPosition = number;
    }
    // Without this the next call would notice the same change again.
    store.FormFileSeen = now;

    if (formShown && store.FormStored) {
        const std::int32_t count = FormRecordCount(store);
        const std::int32_t found = FindLoadedForm(store, store.FormPosition, store.StoredForm);
        if (found != 0) {
            store.FormPosition = found;  // the same form, renumbered or not
        } else if (!formChanged) {
            // Changed or deleted elsewhere: what the file holds now is shown.
            if (store.FormPosition > count ||
                ReadFormRecord(store, store.FormPosition, store.WorkingForm) != sys::ioOk) {
                // No record could be read at that number, so the form counts as not stored and
                // stands one past the last: with 8 forms left, at 9.
                store.FormStored = false;
                store.FormPosition = count + 1;
            }
        }
    }
    return change;
}

bool FollowMovedFormInFile(FormStore& store) {
    if (!store.FormFileOpen || !store.FormFile || !store.FormStored || store.FormFileSystem == nullptr) return false;
    sys::FileStatus now;
    if (CurrentFormFileStatus(store, now) != sys::ioOk || now == store.FormFileSeen) return false;
    const std::int32_t found = FindLoadedForm(store, store.FormPosition, store.StoredForm);
    // When the bytes are not found the position stays as it is; only TakeFormFileChange reads the
    // form anew.
    if (found == 0 || found == store.FormPosition) return false;
    store.FormPosition = found;
    return true;
}
