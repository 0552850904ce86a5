#include "tests/forms/form_fixture.h"

#include <cstring>

#include "quillbox/common/commandstate.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/store/blankform.h"
#include "quillbox/store/formfile.h"

namespace form_test {

FormRecord FormNamed(const std::string& name) {
    FormRecord form;
    NewBlankForm(form, sys::DateTime{1994, 3, 5});
    form.CustomerPart.Name.set(name);
    return form;
}

std::string FormFileBytes(const std::vector<FormRecord>& forms) {
    std::string bytes;
    for (const FormRecord& form : forms) bytes.append(reinterpret_cast<const char*>(&form), sizeof form);
    return bytes;
}

FormRecord FormAt(const std::string& bytes, int number) {
    FormRecord form{};
    const std::size_t offset = static_cast<std::size_t>(number - 1) * kFormRecordSize;
    EXPECT_LE(offset + kFormRecordSize, bytes.size()) << "no form " << number;
    if (offset + kFormRecordSize <= bytes.size()) std::memcpy(&form, bytes.data() + offset, kFormRecordSize);
    return form;
}

std::string NameOf(const FormRecord& form) { return form.CustomerPart.Name.get(); }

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
    ASSERT_EQ(OpenFormFileAt(s, path), sys::ioOk);
    ApplyCommandState(app(), OpenFileCommandState(true));
    ASSERT_EQ(ReadFormRecord(s, number, s.WorkingForm), sys::ioOk);
    s.FormStored = true;
    ShowFormWindows(s);
}

}  // namespace form_test
