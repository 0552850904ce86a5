/*
 * Opens form files in the running program and reads the form window back as record data, as the
 * position of the focus and as drawn cells, so a test can compare what is held with what is shown.
 */
#include "tests/editing/formwindow_fixture.h"

#include "platform/ui/views/desktop.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/editing/customerwindow.h"
#include "quillbox/editing/formcommands.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/store/formfile.h"

namespace form_test {

void FormWindowTest::newFormIn(const std::string& path) {
    // An existing file keeps its forms: after putNumberedForms with 5 forms, the new one is number
    // 6.
    if (!system.exists(path)) {
        ASSERT_TRUE(system.putFile(path, ""));
    }
    FormState& s = state();
    ASSERT_EQ(OpenFormFileAt(s, path), sys::ioOk);
    ApplyCommandState(app(), OpenFileCommandState(true));
    NewForm(s);
}

FormRecord FormWindowTest::windowData() const {
    FormRecord record{};
    GetFormWindowsData(state(), record);
    return record;
}

TPoint FormWindowTest::focusedLine() const {
    auto* front = static_cast<TGroup*>(app().deskTop->current);
    if (front == nullptr || front->current == nullptr) return {-1, -1};
    return front->current->origin;
}

bool FormWindowTest::customerInFront() const { return app().deskTop->current == FindCustomerWindow(state()); }

std::string FormWindowTest::textAt(int x, int y, int width) const {
    const std::string r = row(y);
    std::string text;
    int column = -1;
    for (unsigned char c : r) {
        // Continuation bytes do not advance the column, so a letter of several bytes stays whole:
        // in a row starting with "Straße", x = 4 and width = 2 give "ße".
        if ((c & 0xC0) != 0x80) ++column;  // a new code point
        if (column >= x + width) break;
        if (column >= x) text += static_cast<char>(c);
    }
    return text;
}

}  // namespace form_test
