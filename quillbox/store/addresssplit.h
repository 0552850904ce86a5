// An entry of the address list is name, town, street, telephone and fax
// joined by single commas; taking it over fills the five address fields.
#pragma once

#include <string>
#include <string_view>

#include "quillbox/store/formrecord.h"

struct AddressFields {
    std::string Name, City, Street, Phone, Fax;
};

// Splits from the left: the text before the first comma becomes Name and is
// removed with its comma, then the same for City, Street and Phone; the rest
// becomes Fax. A field finds no comma: it stays empty and nothing is removed,
// so the remaining text ends up in Fax. Each field is cut to its maximum.
AddressFields SplitAddress(std::string_view entry);

// Stores the five fields into the address of `part`.
void SetAddress(CustomerPart& part, const AddressFields& address);
