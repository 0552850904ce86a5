/*
 * Builds integers, strings and whole objects on top of the raw read and write calls, low byte
 * first. An object is preceded by a 16-bit type number, which the registry maps to the functions
 * that load, store and destroy it. The first error sticks in the status, and the read helpers then
 * return zero or empty values, so callers can read several fields and check once.
 */
#include "platform/ui/data/stream.h"

#include <algorithm>

void TStream::error(int code, int info) {
    if (status_ != stOk) return;  // the first failure is the one reported
    status_ = code;
    errorInfo_ = info;
    // The status is set before the handler runs, so the handler can inspect it.
    if (registry_ != nullptr && registry_->errorHandler()) registry_->errorHandler()(*this);
}

std::int64_t TStream::remaining() {
    const std::int64_t pos = getPos();
    const std::int64_t size = getSize();
    // A failed position or size query counts as nothing left.
    if (status_ != stOk || pos < 0 || size < pos) return 0;
    return size - pos;
}

std::uint8_t TStream::readUInt8() {
    std::uint8_t b = 0;
    read(&b, 1);
    return status_ == stOk ? b : 0;
}

std::uint16_t TStream::readUInt16() {
    std::uint8_t b[2] = {};
    read(b, 2);
    if (status_ != stOk) return 0;
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t TStream::readUInt32() {
    std::uint8_t b[4] = {};
    read(b, 4);
    if (status_ != stOk) return 0;
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::string TStream::readString() {
    const std::uint8_t length = readUInt8();
    std::string s(length, '\0');
    if (length > 0) read(s.data(), length);
    // An empty result can also be a stored empty string; only the status tells them apart.
    if (status_ != stOk) return {};
    return s;
}

void TStream::writeUInt16(std::uint16_t value) {
    const std::uint8_t b[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    write(b, 2);
}

void TStream::writeUInt32(std::uint32_t value) {
    const std::uint8_t b[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                               static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    write(b, 4);
}

void TStream::writeString(std::string_view s) {
    // Checked before the length byte is written, where 256 would turn into 0.
    if (s.size() > 255) {
        error(stPutError, 0);
        return;
    }
    writeUInt8(static_cast<std::uint8_t>(s.size()));
    write(s.data(), s.size());
}

// Copies in blocks: 2500 bytes go as 1024, 1024 and 452. A read failure is recorded in the source
// only, so callers need to check both streams.
void TStream::copyFrom(TStream& source, std::int64_t count) {
    char buffer[1024];
    while (count > 0 && status_ == stOk && source.status() == stOk) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(count, sizeof buffer));
        source.read(buffer, n);
        if (source.status() != stOk) break;
        write(buffer, n);
        count -= static_cast<std::int64_t>(n);
    }
}

void* TStream::getObject(const TStreamRec*& rec) {
    const std::uint16_t type = readUInt16();
    // A null result with the status still stOk means a null pointer was stored.
    if (status_ != stOk || type == otNull) return nullptr;
    rec = registry_ != nullptr ? registry_->find(type) : nullptr;
    if (rec == nullptr) {
        error(stGetError, type);
        return nullptr;
    }
    void* object = rec->load(*this);
    if (status_ != stOk) {
        // The loader may have built an object before the failure; only its record knows how to
        // destroy it through a void pointer.
        if (object != nullptr) rec->destroy(object);
        return nullptr;
    }
    if (object == nullptr) error(stReadError, 0);
    return object;
}

void TStream::putObject(const void* mostDerived, std::type_index type) {
    if (mostDerived == nullptr) {
        writeUInt16(otNull);
        return;
    }
    // Looked up before the type number is written, so an unregistered type leaves no bytes behind.
    const TStreamRec* rec = registry_ != nullptr ? registry_->find(type) : nullptr;
    if (rec == nullptr) {
        error(stPutError, 0);
        return;
    }
    writeUInt16(rec->objType);
    rec->store(*this, mostDerived);
}
