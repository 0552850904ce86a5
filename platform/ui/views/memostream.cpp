/*
 * Saves a memo as fixed fields followed by its text, and rebuilds it by reading them in the same
 * order. The reader checks bounds and lengths before it allocates the text or creates the view; a
 * failure shows both as a null pointer and in the stream's status.
 */
#include "platform/ui/views/memostream.h"

#include <cstdint>
#include <string>

namespace {

// Stored coordinates beyond this make no memo of a text screen.
constexpr int kMaxCoordinate = 255;

bool inRange(int value) { return value >= 0 && value <= kMaxCoordinate; }

}  // namespace

void registerMemo(TStreamRegistry& registry) {
    registry.registerType<TMemo, TEditor, TView>(otMemo, readMemo, writeMemo);
}

std::unique_ptr<TMemo> readMemo(TStream& s) {
    // Each declarator is evaluated in full before the next, so the reads run left to right as the
    // writer stored them; as function arguments their order would be unspecified.
    const int ax = s.readInt16(), ay = s.readInt16(), bx = s.readInt16(), by = s.readInt16();
    const std::uint16_t options = s.readUInt16();
    const std::uint16_t bufSize = s.readUInt16();
    const std::uint16_t length = s.readUInt16();
    if (s.status() != stOk) return nullptr;
    const bool boundsOk = inRange(ax) && inRange(ay) && inRange(bx) && inRange(by) && ax <= bx && ay <= by;
    // The length is compared with the bytes left before the string is sized: a claimed 60000 with
    // 10 remaining stops here.
    if (!boundsOk || bufSize == 0 || length > bufSize || length > s.remaining()) {
        s.error(stReadError, 0);
        return nullptr;
    }
    std::string text(length, '\0');
    s.read(text.data(), length);
    if (s.status() != stOk) return nullptr;
    auto memo = std::make_unique<TMemo>(TRect(ax, ay, bx, by), nullptr, nullptr, bufSize);
    memo->options = options;
    memo->setText(text);
    return memo;
}

void writeMemo(TStream& s, const TMemo& memo) {
    const TRect bounds = memo.getBounds();
    if (!inRange(bounds.a.x) || !inRange(bounds.a.y) || !inRange(bounds.b.x) || !inRange(bounds.b.y)) {
        s.error(stPutError, 0);  // a memo the reader would refuse
        return;
    }
    // The range check above makes these narrowing casts lossless.
    s.writeInt16(static_cast<std::int16_t>(bounds.a.x));
    s.writeInt16(static_cast<std::int16_t>(bounds.a.y));
    s.writeInt16(static_cast<std::int16_t>(bounds.b.x));
    s.writeInt16(static_cast<std::int16_t>(bounds.b.y));
    s.writeUInt16(memo.options);
    s.writeUInt16(memo.bufSize);
    s.writeUInt16(static_cast<std::uint16_t>(memo.bufLen()));
    s.write(memo.text().data(), memo.text().size());
}
