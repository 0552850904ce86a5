/*
 * Gives the word shown for a kind of change and tells whether a stored byte is a kind at all.
 */
#include "quillbox/history/historytypes.h"

namespace hist {

std::string_view KindName(Kind kind) {
    // Code page 437: 0x84 is 'ä', 0x94 'ö'.
    switch (kind) {
        case Kind::New: return "neu";
        case Kind::Changed: return "ge\x84ndert";
        case Kind::Copied: return "kopiert";
        case Kind::Deleted: return "gel\x94scht";
        case Kind::Imported: return "importiert";
        case Kind::Restored: return "wiederhergestellt";
    }
    return "?";
}

// DecodeRecordHeader refuses entries by this range, so a kind added after Restored needs the upper
// bound moved.
bool KindKnown(std::uint8_t kind) {
    return kind >= static_cast<std::uint8_t>(Kind::New) && kind <= static_cast<std::uint8_t>(Kind::Restored);
}

}  // namespace hist
