#include "quillbox/editing/customerwindow.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/label.h"
#include "platform/ui/data/shownname.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/commands.h"
#include "quillbox/common/commandstate.h"
#include "quillbox/editing/componentwindow.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formfile.h"

namespace {

template <typename Field>
constexpr int maxLengthOf() {
    return static_cast<int>(Field::kMaxLength);
}

// The frame shows at most this much of the title of the 80-column window.
constexpr std::size_t kTitleRoom = 70;

// The double line between the address and the units.
const std::string kDoubleLine(76, term::cp437Char(U'═'));

}  // namespace

std::string CustomerWindowTitle(FormState& state) {
    const std::int32_t forms = FormRecordCount(state) + (state.FormStored ? 0 : 1);
    const std::string rest = "] mit " + std::to_string(forms) + " Formularen";
    const std::string open = "Datei [";
    return open + shownName(state.FormFileName, kTitleRoom - open.size() - rest.size()) + rest;
}

TCustomerWindow::TCustomerWindow(FormState& formState) : TFormPart(CustomerWindowTitle(formState)) {
    ApplyCommandState(FormWindowCreatedCommandState());
    formState.CustomerWindowShown = true;

    // Each input line, then its label: the lines' insertion order is the
    // order of the fields of CustomerPart.
    auto field = [this](TRect line, int maxLength, std::uint16_t context, TRect label, const char* text) {
        auto* input = new TInputLine(line, maxLength);
        input->helpCtx = context;
        insert(input);
        insert(new TLabel(label, text, input));
    };
    using P = CustomerPart;
    field({13, 1, 78, 2}, maxLengthOf<decltype(P::Name)>(), hcAddressList, {1, 1, 12, 2}, "~N~ame/Firma");
    field({10, 2, 78, 3}, maxLengthOf<decltype(P::City)>(), hcAddressList, {1, 2, 9, 3}, "~P~LZ,Ort");
    field({9, 3, 78, 4}, maxLengthOf<decltype(P::Street)>(), hcAddressList, {1, 3, 8, 4}, "~S~traße"_cp437);
    field({6, 4, 39, 5}, maxLengthOf<decltype(P::Phone)>(), hcAddressList, {1, 4, 5, 5}, "~T~el");
    field({44, 4, 78, 5}, maxLengthOf<decltype(P::Fax)>(), hcAddressList, {39, 4, 43, 5}, "F~a~x");
    insert(new TStaticText(TRect(2, 5, 78, 6), kDoubleLine));

    // The units, each with its serial number on the right.
    auto unit = [&](int y, int lineX, int maxLength, std::uint16_t context, int labelEnd, const char* text,
                    int numberLength) {
        field({lineX, y, 52, y + 1}, maxLength, context, {1, y, labelEnd, y + 1}, text);
        field({56, y, 78, y + 1}, numberLength, hcNoContext, {52, y, 55, y + 1}, "Nr");
    };
    const int no = maxLengthOf<decltype(P::SystemTypeNo)>();
    unit(6, 6, maxLengthOf<decltype(P::SystemType)>(), hcSystemTypeList, 5, "T~y~p", no);
    unit(8, 10, maxLengthOf<decltype(P::Monitor)>(), hcMonitorList, 9, "~M~onitor", no);
    unit(10, 11, maxLengthOf<decltype(P::Keyboard)>(), hcKeyboardList, 10, "Tastatu~r~", no);
    unit(12, 7, maxLengthOf<decltype(P::Mouse)>(), hcMouseList, 6, "Ma~u~s", no);
    unit(14, 10, maxLengthOf<decltype(P::Printer)>(), hcPrinterList, 9, "Dru~c~ker", no);
    unit(16, 11, maxLengthOf<decltype(P::Other1)>(), hcOther1List, 10, "Anderes~1~", no);
    unit(18, 11, maxLengthOf<decltype(P::Other2)>(), hcOther2List, 10, "Anderes~2~", no);
    unit(20, 11, maxLengthOf<decltype(P::Other3)>(), hcOther3List, 10, "Anderes~3~", no);

    selectNext(false);
}

TCustomerWindow::~TCustomerWindow() {
    // At the program's end the state has gone before the desktop; nothing
    // is left to update then.
    if (TQuillboxApp* app = QuillboxApp()) {
        ApplyCommandState(FormWindowClosedCommandState(app->state.FormFileOpen));
        app->state.CustomerWindowShown = false;
    }
}

TFormPart* TCustomerWindow::otherPart() const { return FindComponentWindow(); }
