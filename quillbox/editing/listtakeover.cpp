#include "quillbox/editing/listtakeover.h"

#include "quillbox/common/commands.h"
#include "quillbox/forms/addresssplit.h"

namespace {

constexpr std::uint16_t kAddress = hcAddressList, kFirstUnit = hcSystemTypeList,
                        kFirstDesignation = hcFirstDesignationList, kFirstSupplier = hcFirstSupplierList,
                        kLastSupplier = hcLastSupplierList;

// Calls `action` with row `index` (0 = CaseRow .. 11 = Extra3Row); the
// memory row has a type of its own, so the rows cannot be an array.
template <typename Action>
void withRow(ComponentPart& part, int index, Action action) {
    switch (index) {
        case 0: action(part.CaseRow); break;
        case 1: action(part.MainboardRow); break;
        case 2: action(part.MemoryRow); break;
        case 3: action(part.GraphicsRow); break;
        case 4: action(part.HardDiskRow); break;
        case 5: action(part.FloppyARow); break;
        case 6: action(part.FloppyBRow); break;
        case 7: action(part.ControllerRow); break;
        case 8: action(part.MultiIoRow); break;
        case 9: action(part.Extra1Row); break;
        case 10: action(part.Extra2Row); break;
        case 11: action(part.Extra3Row); break;
        default: break;
    }
}

}  // namespace

bool IsCustomerPartContext(std::uint16_t context) { return context < kFirstDesignation; }

void TakeOverEntry(CustomerPart& part, std::uint16_t context, std::string_view entry) {
    switch (context) {
        case kAddress: SetAddress(part, SplitAddress(entry)); break;
        case kFirstUnit: part.SystemType.set(entry); break;
        case kFirstUnit + 1: part.Monitor.set(entry); break;
        case kFirstUnit + 2: part.Keyboard.set(entry); break;
        case kFirstUnit + 3: part.Mouse.set(entry); break;
        case kFirstUnit + 4: part.Printer.set(entry); break;
        case kFirstUnit + 5: part.Other1.set(entry); break;
        case kFirstUnit + 6: part.Other2.set(entry); break;
        case kFirstUnit + 7: part.Other3.set(entry); break;
        default: break;
    }
}

void TakeOverEntry(ComponentPart& part, std::uint16_t context, std::string_view entry) {
    if (context >= kFirstDesignation && context < kFirstSupplier)
        withRow(part, context - kFirstDesignation, [&](auto& row) { row.Designation.set(entry); });
    else if (context >= kFirstSupplier && context <= kLastSupplier)
        withRow(part, context - kFirstSupplier, [&](auto& row) { row.Supplier.set(entry); });
}
