// The entry dialogs of the default lists: one input line for a text entry
// ("neuer Eintrag"), five for an address ("neue Adresse"). Both serve new
// entries and changes alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "quillbox/store/pstring.h"

class TDialog;
class TProgram;

// The data record of the text entry dialog.
using TextEntry = PString<67>;

// The data record of the address entry dialog (249 bytes). Each part is
// three characters shorter than its record field, so an address joined with
// its four commas is at most 248 characters long.
struct AddressEntry {
    PString<60> Name;
    PString<63> City;
    PString<64> Street;
    PString<28> Phone;
    PString<29> Fax;
};
static_assert(sizeof(AddressEntry) == 249);

// An address entry split at its commas from the left, as taking it over
// into the form splits it, each part cut to the dialog's length.
AddressEntry SplitAddressEntry(std::string_view entry);
// The five parts joined by single commas.
std::string JoinAddressEntry(const AddressEntry& address);

// Whether a text typed into an entry dialog is no entry: nothing at all for
// a text, at most four characters (the four commas alone) for an address.
bool IsEmptyEntry(std::string_view text, bool address);

// The dialogs, loaded with `shown` (centred across, near the bottom of the
// desktop), the focus on the first input line.
TDialog* NewTextEntryDialog(const TextEntry& shown);
TDialog* NewAddressEntryDialog(const AddressEntry& shown);

// Runs the entry dialog of the kind on the program's desktop, showing `shown` (split
// into its parts for an address), and destroys it. The text typed (an
// address joined again), or nothing when it did not end with OK.
std::optional<std::string> AskEntry(TProgram& program, bool address, std::string_view shown);
