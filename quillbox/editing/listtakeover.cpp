#include "quillbox/editing/listtakeover.h"

#include "quillbox/common/commands.h"
#include "quillbox/store/addresssplit.h"
#include "quillbox/store/formfields.h"

namespace {

// The one field of `part` whose line selects the list of `context`, if any
// (the address context is shared by five lines and split apart instead).
template <typename Part>
void SetFieldOfContext(Part& part, FormPartId id, std::uint16_t context, std::string_view entry) {
    for (const FormField& field : FieldsOf(id)) {
        if (field.listContext == context) {
            SetFieldText(part, field, entry);
            return;
        }
    }
}

}  // namespace

bool IsCustomerPartContext(std::uint16_t context) { return context < hcFirstDesignationList; }

void TakeOverEntry(CustomerPart& part, std::uint16_t context, std::string_view entry) {
    if (context == hcAddressList)
        SetAddress(part, SplitAddress(entry));
    else if (context >= hcFirstDefaultList)
        SetFieldOfContext(part, FormPartId::Customer, context, entry);
}

void TakeOverEntry(ComponentPart& part, std::uint16_t context, std::string_view entry) {
    if (context >= hcFirstDefaultList) SetFieldOfContext(part, FormPartId::Component, context, entry);
}
