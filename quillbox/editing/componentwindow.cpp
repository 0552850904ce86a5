#include "quillbox/editing/componentwindow.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/label.h"
#include "platform/ui/views/program.h"
#include "platform/ui/views/statictext.h"
#include "quillbox/common/commands.h"
#include "quillbox/editing/customerwindow.h"
#include "quillbox/editing/datevalidator.h"
#include "quillbox/editing/formwindow.h"
#include "quillbox/forms/appstate.h"

namespace {

// Drawn by the frame centred from column 5, so the column names stand above
// their input lines (13, 40, 57); "Tst" is written above the mark column.
const std::string kTableHeading =
    "═══════ Bezeichnung ══════════════ Nummer "
    "═════════ Lieferant ═══════ "_cp437;

const std::string kDoubleLine(76, term::cp437Char(U'═'));
constexpr std::uint8_t kActiveFrameColor = 2;

struct RowLayout {
    int y;
    const char* label;
};

// In the order of the rows of ComponentPart; MemoryRow (index 2) has no
// serial number. Row i selects the lists hcFirstDesignationList + i and
// hcFirstSupplierList + i.
constexpr RowLayout kRows[] = {
    {1, "~G~ehäuse   "_cp437},  {3, "~M~ainboard "}, {4, "~S~peicher  "},  {6, "G~r~afik    "},
    {8, "~H~arddisk  "},     {9, "Floppy ~A~  "}, {10, "Floppy ~B~  "}, {12, "~C~ontroller"},
    {13, "M~u~lti IO  "},    {15, "Anderes~1~  "}, {16, "Anderes~2~  "}, {17, "Anderes~3~  "},
};
constexpr std::size_t kMemoryRow = 2;

template <typename Field>
constexpr int maxLengthOf() {
    return static_cast<int>(Field::kMaxLength);
}

}  // namespace

TComponentWindow::TComponentWindow(FormState& formState) : TFormPart(kTableHeading) {
    formState.ComponentWindowShown = true;

    auto line = [this](TRect bounds, int maxLength, std::uint16_t context) {
        auto* input = new TInputLine(bounds, maxLength);
        input->helpCtx = context;
        insert(input);
        return input;
    };
    using Row = ComponentRow;
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        const RowLayout& r = kRows[i];
        const int y = r.y;
        const auto list = static_cast<std::uint16_t>(i);
        TInputLine* designation = line({13, y, 39, y + 1}, maxLengthOf<decltype(Row::Designation)>(), hcFirstDesignationList + list);
        insert(new TLabel(TRect(1, y, 12, y + 1), r.label, designation));
        if (i == kMemoryRow)
            insert(new TStaticText(TRect(47, y, 56, y + 1), "Lieferant"));
        else
            line({40, y, 56, y + 1}, maxLengthOf<decltype(Row::SerialNo)>(), hcNoContext);
        line({57, y, 74, y + 1}, maxLengthOf<decltype(Row::Supplier)>(), hcFirstSupplierList + list);
        line({75, y, 78, y + 1}, maxLengthOf<decltype(Row::TestMark)>(), hcNoContext);
    }

    insert(new TStaticText(TRect(2, 19, 78, 20), kDoubleLine));
    // The date check is the line's validator; every command asks it first.
    DateLine = line({8, 20, 20, 21}, maxLengthOf<decltype(ComponentPart::Date)>(), hcNoContext);
    DateLine->options |= ofValidate;
    DateLine->setValidator(new TDateValidator(*this, formState, TProgram::application->system()));
    insert(new TLabel(TRect(1, 20, 7, 21), "Da~t~um", DateLine));
    TInputLine* clerk = line({37, 20, 78, 21}, maxLengthOf<decltype(ComponentPart::Clerk)>(), hcNoContext);
    insert(new TLabel(TRect(21, 20, 36, 21), "Sachb~e~arbeiter", clerk));

    selectNext(false);
}

TComponentWindow::~TComponentWindow() {
    if (TQuillboxApp* app = QuillboxApp()) app->state.ComponentWindowShown = false;
}

void TComponentWindow::draw() {
    TFormPart::draw();
    writeStr(size.x - 5, 0, "Tst", kActiveFrameColor);
}

void TComponentWindow::handleEvent(TEvent& event) {
    // With an invalid date no command gets past this part.
    if (event.what == evCommand && !valid(cmClose)) {
        clearEvent(event);
        return;
    }
    TFormPart::handleEvent(event);
}

TFormPart* TComponentWindow::otherPart() const { return FindCustomerWindow(); }
