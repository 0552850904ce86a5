#include "quillbox/editing/listcontexts.h"

namespace {

constexpr std::uint16_t kAddressList = 2009;

// A run of contexts that share the list file of the run's first context.
struct SharedList {
    std::uint16_t first, last;
};
constexpr SharedList kSharedLists[] = {
    {2015, 2017},  // Other1 .. Other3
    {2027, 2029},  // Designation of Extra1Row .. Extra3Row
    {2030, 2041},  // Supplier of all twelve rows
};

}  // namespace

std::uint16_t ListFileNumber(std::uint16_t context) {
    for (const SharedList& shared : kSharedLists) {
        if (context >= shared.first && context <= shared.last) return shared.first;
    }
    return context;
}

bool IsAddressList(std::uint16_t context) { return context == kAddressList; }

std::string ListFileName(std::uint16_t fileNumber) { return std::to_string(fileNumber) + ".vgb"; }
