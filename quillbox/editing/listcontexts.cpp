#include "quillbox/editing/listcontexts.h"

#include "quillbox/common/commands.h"

namespace {

// A run of contexts that share the list file of the run's first context.
struct SharedList {
    std::uint16_t first, last;
};
constexpr SharedList kSharedLists[] = {
    {hcOther1List, hcOther3List},                         // Other1 .. Other3
    {hcFirstDesignationList + 9, hcLastDesignationList},  // Designation of Extra1Row .. Extra3Row
    {hcFirstSupplierList, hcLastSupplierList},            // Supplier of all twelve rows
};

}  // namespace

std::uint16_t ListFileNumber(std::uint16_t context) {
    for (const SharedList& shared : kSharedLists) {
        if (context >= shared.first && context <= shared.last) return shared.first;
    }
    return context;
}

bool IsAddressList(std::uint16_t context) { return context == hcAddressList; }
