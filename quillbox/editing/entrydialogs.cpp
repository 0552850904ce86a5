/*
 * Turns a list entry into an editable dialog and back. AskEntry picks the kind: a plain text goes
 * straight into a one-line dialog, while an address is split at its commas into five fields and
 * joined again after OK. The record that loads the dialog also receives what was typed, so its
 * layout must match the order of the input lines.
 */
#include "quillbox/editing/entrydialogs.h"

#include "platform/terminal/cp437_literal.h"
#include "platform/ui/views/button.h"
#include "platform/ui/views/desktop.h"
#include "platform/ui/views/dialog.h"
#include "platform/ui/views/inputline.h"
#include "platform/ui/views/label.h"
#include "platform/ui/views/program.h"
#include "quillbox/common/commands.h"
#include "quillbox/store/addresssplit.h"

namespace {

// Five parts need four separators, so an address with every part empty is the text ",,,,".
constexpr std::size_t kAddressCommas = 4;

template <typename Field>
constexpr int maxLengthOf() {
    return static_cast<int>(Field::kMaxLength);
}

// An entry dialog: the bounds moved down by `down` rows, centred across.
TDialog* newEntryDialog(int height, int down, const char* title) {
    // Height and shift add up to 22 for both kinds (7 + 15 and 11 + 11), so both dialogs end on
    // the same row.
    TRect bounds(0, 0, 50, height);
    bounds.move(0, down);
    auto* dialog = new TDialog(bounds, title);
    dialog->options |= ofCenterX;
    dialog->helpCtx = hcDefaultEntry;
    return dialog;
}

}  // namespace

AddressEntry SplitAddressEntry(std::string_view entry) {
    const AddressFields fields = SplitAddress(entry);
    AddressEntry address{};
    address.Name.set(fields.Name);
    address.City.set(fields.City);
    address.Street.set(fields.Street);
    address.Phone.set(fields.Phone);
    address.Fax.set(fields.Fax);
    return address;
}

std::string JoinAddressEntry(const AddressEntry& a) {
    std::string joined = a.Name.get();
    // Empty parts keep their comma, so each part stays in its place: name A and phone 5 alone give
    // "A,,,5,".
    for (std::string_view part : {a.City.view(), a.Street.view(), a.Phone.view(), a.Fax.view()}) {
        joined += ',';
        joined += part;
    }
    return joined;
}

bool IsEmptyEntry(std::string_view text, bool address) {
    return address ? text.size() <= kAddressCommas : text.empty();
}

TDialog* NewTextEntryDialog(const TextEntry& shown) {
    TDialog* dialog = newEntryDialog(7, 15, "neuer Eintrag");
    auto* line = new TInputLine(TRect(2, 2, 48, 3), maxLengthOf<TextEntry>());
    dialog->insert(line);
    line->setData(&shown);
    dialog->insert(new TButton(TRect(2, 4, 10, 6), "OK", cmOK, bfDefault | bfGrabFocus));
    dialog->insert(new TButton(TRect(12, 4, 23, 6), "Abbruch", cmCancel, bfNormal));
    dialog->selectNext(false);
    return dialog;
}

TDialog* NewAddressEntryDialog(const AddressEntry& shown) {
    TDialog* dialog = newEntryDialog(11, 11, "neue Adresse");
    auto field = [dialog](TRect line, int maxLength, TRect label, const char* text) {
        auto* input = new TInputLine(line, maxLength);
        dialog->insert(input);
        dialog->insert(new TLabel(label, text, input));
    };
    using A = AddressEntry;
    // These calls must follow the member order of AddressEntry, since the record is dealt out to
    // the lines in the order they were inserted. Each limit comes from its own field, so no typed
    // text outgrows it.
    field({14, 2, 48, 3}, maxLengthOf<decltype(A::Name)>(), {1, 2, 13, 3}, "~N~ame/Firma:");
    field({11, 3, 48, 4}, maxLengthOf<decltype(A::City)>(), {1, 3, 10, 4}, "~P~LZ,Ort:");
    field({10, 4, 48, 5}, maxLengthOf<decltype(A::Street)>(), {1, 4, 9, 5}, "~S~traße:"_cp437);
    field({8, 5, 48, 6}, maxLengthOf<decltype(A::Phone)>(), {1, 5, 7, 6}, "~T~el.:");
    field({7, 6, 48, 7}, maxLengthOf<decltype(A::Fax)>(), {1, 6, 6, 7}, "~F~ax:");
    // The labels carry no data: the record fills the five lines.
    dialog->setData(&shown);
    dialog->insert(new TButton(TRect(2, 8, 10, 10), "OK", cmOK, bfGrabFocus));
    dialog->insert(new TButton(TRect(12, 8, 23, 10), "Abbruch", cmCancel, bfNormal));
    dialog->selectNext(false);
    return dialog;
}

std::optional<std::string> AskEntry(TProgram& program, bool address, std::string_view shown) {
    if (address) {
        AddressEntry entry = SplitAddressEntry(shown);
        // The entry loads the dialog and takes the typed values back; any end other than OK drops
        // it. OK on five blank lines still returns ",,,,", which IsEmptyEntry recognises.
        if (program.executeDialog(NewAddressEntryDialog(entry), entry) != cmOK) return std::nullopt;
        return JoinAddressEntry(entry);
    }
    TextEntry entry{};
    entry.set(shown);
    if (program.executeDialog(NewTextEntryDialog(entry), entry) != cmOK) return std::nullopt;
    return entry.get();
}
