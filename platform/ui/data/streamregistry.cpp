/*
 * Keeps two maps in step, number to record and type to number, so each registered type has exactly
 * one number. Lookup by type goes through the number to the same record.
 */
#include "platform/ui/data/streamregistry.h"

void TStreamRegistry::add(std::type_index type, TStreamRec rec) {
    if (rec.objType == otNull) return;  // 0 means no object on every stream
    // Drop whatever the number or the type was registered as before.
    if (const auto old = byNumber_.find(rec.objType); old != byNumber_.end()) {
        // The type that held this number loses its entry; otherwise looking it up would lead to
        // the new type's record, whose functions cast to a different class.
        for (auto it = numberOf_.begin(); it != numberOf_.end(); ++it) {
            if (it->second == rec.objType) {
                numberOf_.erase(it);
                break;
            }
        }
    }
    if (const auto old = numberOf_.find(type); old != numberOf_.end()) byNumber_.erase(old->second);
    numberOf_[type] = rec.objType;
    byNumber_[rec.objType] = std::move(rec);
}

const TStreamRec* TStreamRegistry::find(std::uint16_t objType) const {
    const auto it = byNumber_.find(objType);
    return it == byNumber_.end() ? nullptr : &it->second;
}

const TStreamRec* TStreamRegistry::find(std::type_index type) const {
    const auto it = numberOf_.find(type);
    return it == numberOf_.end() ? nullptr : find(it->second);
}
