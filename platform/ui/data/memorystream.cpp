/*
 * Implements the stream operations on a string and a position that reads and writes share. Once
 * the status is no longer stOk, writes, seeks and truncation do nothing, and getPos and getSize
 * return -1.
 */
#include "platform/ui/data/memorystream.h"

#include <algorithm>
#include <cstring>

void TMemoryStream::read(void* buffer, std::size_t count) {
    if (count == 0) return;
    std::size_t got = 0;
    if (status() == stOk && pos_ < bytes_.size()) {
        got = std::min(count, bytes_.size() - pos_);
        std::memcpy(buffer, bytes_.data() + pos_, got);
        pos_ += got;
    }
    // The caller's buffer is always filled: reading 4 bytes at position 8 of 10 gives two bytes,
    // two zeros and stReadError.
    if (got < count) {
        std::memset(static_cast<char*>(buffer) + got, 0, count - got);
        error(stReadError, 0);
    }
}

void TMemoryStream::write(const void* buffer, std::size_t count) {
    if (status() != stOk || count == 0) return;
    // Only grows the string: writing 2 bytes at position 8 of a 5-byte stream makes it 10 long,
    // with zeros at 5..7.
    if (bytes_.size() < pos_ + count) bytes_.resize(pos_ + count, '\0');
    std::memcpy(bytes_.data() + pos_, buffer, count);
    pos_ += count;
}

void TMemoryStream::seek(std::int64_t pos) {
    if (status() != stOk) return;
    if (pos < 0) {
        error(stError, 0);
        return;
    }
    pos_ = static_cast<std::size_t>(pos);
}

std::int64_t TMemoryStream::getPos() { return status() == stOk ? static_cast<std::int64_t>(pos_) : -1; }

std::int64_t TMemoryStream::getSize() { return status() == stOk ? static_cast<std::int64_t>(bytes_.size()) : -1; }

void TMemoryStream::truncate() {
    if (status() != stOk) return;
    bytes_.resize(pos_, '\0');
}
