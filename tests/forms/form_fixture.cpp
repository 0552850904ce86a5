/*
 * Builds the starting points that form tests share: a file of numbered forms put straight into the
 * fake system, a path typed through the real file dialog, or a form shown by calling the program's
 * own functions with no dialog between.
 */
#include "tests/forms/form_fixture.h"

#include "quillbox/common/commandstate.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/store/formfile.h"

namespace form_test {

void FormTest::putNumberedForms(const std::string& path, int count) {
    std::vector<FormRecord> forms;
    for (int i = 1; i <= count; ++i) forms.push_back(FormNamed("Form " + std::to_string(i)));
    ASSERT_TRUE(system.putFile(path, FormFileBytes(forms)));
}

void FormTest::openFile(const std::string& path, std::function<void()> look) {
    step(std::move(look), {term::kbF3});
    step([this, path] {
        ASSERT_TRUE(showsOnDesktop("Datei laden")) << "no file dialog";
        terminal.pushText(path + "\r");
    });
}

void FormTest::showForm(const std::string& path, int number) {
    FormState& s = state();
    // The file must be open first: reading a record with none open ends in ioFileNotOpen.
    ASSERT_EQ(OpenFormFileAt(s, path), sys::ioOk);
    ApplyCommandState(app(), OpenFileCommandState(true));
    ASSERT_EQ(ReadFormRecord(s, number, s.WorkingForm), sys::ioOk);
    s.FormStored = true;
    ShowFormWindows(s);
}

}  // namespace form_test
