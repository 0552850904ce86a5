/*
 * Turns a sorted string collection into a flat record and back. Reading checks the header against
 * the bytes left before it creates anything, and a failure at any later step drops the half-built
 * collection through its unique_ptr.
 */
#include "platform/ui/data/stringcollectionstream.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kMaxCount = 32767;

std::int16_t clampToInt16(int value) { return static_cast<std::int16_t>(std::clamp(value, -32768, 32767)); }

}  // namespace

void registerStringCollection(TStreamRegistry& registry) {
    registry.registerType<TStringCollection, TCollection>(otStringCollection, readStringCollection,
                                                          writeStringCollection);
}

std::unique_ptr<TStringCollection> readStringCollection(TStream& s) {
    const int count = s.readInt16();
    const int limit = s.readInt16();
    const int delta = s.readInt16();
    if (s.status() != stOk) return nullptr;
    // Every entry takes at least its length byte, and the duplicates byte follows.
    if (count < 0 || limit < count || count + 1 > s.remaining()) {
        // A count of 3 with 3 bytes left ends here: three length bytes and the duplicates byte
        // need at least 4.
        s.error(stReadError, 0);
        return nullptr;
    }
    auto collection = std::make_unique<TStringCollection>(count, delta);
    for (int i = 0; i < count; ++i) {
        std::string entry = s.readString();
        if (s.status() != stOk) return nullptr;
        // Inserting by index skips the search, so the stored order stands and equal strings are
        // not refused, although duplicates is only read afterwards.
        collection->atInsert(i, std::move(entry));
    }
    collection->duplicates = s.readUInt8() != 0;
    if (s.status() != stOk) return nullptr;
    collection->limit = limit;  // the stored capacity, kept for writing it back; nothing reserved
    collection->delta = delta;
    return collection;
}

void writeStringCollection(TStream& s, const TStringCollection& collection) {
    const int count = collection.count();
    if (count > kMaxCount) {
        s.error(stPutError, 0);
        return;
    }
    s.writeInt16(static_cast<std::int16_t>(count));
    // Never below count, because the reader rejects that: limit 10 with 12 entries is written as
    // 12, limit 40000 as 32767.
    s.writeInt16(clampToInt16(std::clamp(collection.limit, count, kMaxCount)));
    s.writeInt16(clampToInt16(collection.delta));
    for (int i = 0; i < count; ++i) s.writeString(collection.at(i));
    s.writeUInt8(collection.duplicates ? 1 : 0);
}
