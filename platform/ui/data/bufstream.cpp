/*
 * Puts one buffer between the caller and the file helpers of TDosStream. It holds either data read
 * ahead or data waiting to be written, and dirty_ tells which. The file's own position may differ
 * from the stream position, so each refill and each write-out seeks first. Reading after a write
 * empties the buffer through writeBuffer; writing after a read drops what was read ahead.
 */
#include "platform/ui/data/bufstream.h"

#include <algorithm>
#include <cstring>

// A buffer of at least one byte is needed for the loops in read and write to advance.
TBufStream::TBufStream(sys::System& system, const std::string& path, std::uint16_t mode, std::size_t bufferSize,
                       const TStreamRegistry* registry)
    : TDosStream(system, path, mode, registry), buffer_(std::max<std::size_t>(bufferSize, 1)) {}

// Must happen here, because the base destructor closes the file.
TBufStream::~TBufStream() { flush(); }

void TBufStream::dropBuffer(std::int64_t at) {
    bufferStart_ = at;
    bufferEnd_ = bufferPos_ = 0;
    dirty_ = false;
}

bool TBufStream::writeBuffer() {
    if (!dirty_) return true;
    sys::IoResult result = fileSeek(bufferStart_);
    if (result == sys::ioOk) result = fileWrite(buffer_.data(), bufferEnd_);
    // Dropped whether or not the write worked, so failed data is not tried again.
    dropBuffer(bufferStart_ + static_cast<std::int64_t>(bufferEnd_));
    if (result != sys::ioOk) {
        error(stWriteError, result);
        return false;
    }
    return true;
}

void TBufStream::read(void* buffer, std::size_t count) {
    char* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    if (status() == stOk) writeBuffer();  // data to write goes first; a failure sets the status
    while (status() == stOk && done < count) {
        // With a 1024-byte buffer, reading 1500 bytes from position 0 copies 1024, refills at 1024
        // and copies 476.
        if (bufferPos_ == bufferEnd_) {
            // Refill from the stream position.
            dropBuffer(bufferStart_ + static_cast<std::int64_t>(bufferPos_));
            std::size_t got = 0;
            sys::IoResult result = fileSeek(bufferStart_);
            if (result == sys::ioOk) result = fileRead(buffer_.data(), buffer_.size(), got);
            bufferEnd_ = got;
            if (result != sys::ioOk) {
                error(stReadError, result);
                break;
            }
            if (got == 0) {
                error(stReadError, 0);  // past the end
                break;
            }
        }
        const std::size_t n = std::min(count - done, bufferEnd_ - bufferPos_);
        std::memcpy(out + done, buffer_.data() + bufferPos_, n);
        bufferPos_ += n;
        done += n;
    }
    // After an error or past the end the caller still gets a fully defined block, zeros following
    // the bytes that were read.
    if (done < count) std::memset(out + done, 0, count - done);
}

void TBufStream::write(const void* buffer, std::size_t count) {
    if (status() != stOk || count == 0) return;
    if (!isOpen()) {
        error(stWriteError, sys::ioFileNotOpen);
        return;
    }
    // Writing must start at the stream position, not where reading ahead stopped: with 1024 bytes
    // read from 0 and 10 consumed, it starts at 10.
    if (!dirty_) dropBuffer(bufferStart_ + static_cast<std::int64_t>(bufferPos_));  // forget read data
    const char* in = static_cast<const char*>(buffer);
    while (count > 0) {
        const std::size_t n = std::min(count, buffer_.size() - bufferEnd_);
        std::memcpy(buffer_.data() + bufferEnd_, in, n);
        bufferEnd_ += n;
        bufferPos_ = bufferEnd_;
        dirty_ = true;
        in += n;
        count -= n;
        // A full buffer goes out at once, so each pass has room for at least one byte.
        if (bufferEnd_ == buffer_.size() && !writeBuffer()) return;
    }
}

void TBufStream::seek(std::int64_t pos) {
    if (status() != stOk) return;
    if (pos < 0) {
        error(stError, sys::ioInvalidAccess);
        return;
    }
    // The end of the data counts as inside; the next read then refills from there. Unwritten data
    // is excluded because it needs bufferPos_ == bufferEnd_.
    if (!dirty_ && pos >= bufferStart_ && pos <= bufferStart_ + static_cast<std::int64_t>(bufferEnd_)) {
        bufferPos_ = static_cast<std::size_t>(pos - bufferStart_);  // inside the data read
        return;
    }
    if (!writeBuffer()) return;
    dropBuffer(pos);
}

std::int64_t TBufStream::getPos() {
    return status() == stOk ? bufferStart_ + static_cast<std::int64_t>(bufferPos_) : -1;
}

std::int64_t TBufStream::getSize() {
    // Buffered bytes may lengthen the file, so they are written before the size is asked.
    if (status() != stOk || !writeBuffer()) return -1;
    return TDosStream::getSize();
}

void TBufStream::truncate() {
    if (status() != stOk || !writeBuffer()) return;
    const std::int64_t pos = getPos();
    // Data read ahead may lie beyond the cut, and reading it left the file past pos; hence the
    // drop and the seek.
    dropBuffer(pos);
    sys::IoResult result = fileSeek(pos);
    if (result == sys::ioOk) result = fileTruncate();
    if (result != sys::ioOk) error(stError, result);
}

void TBufStream::flush() {
    if (status() == stOk) writeBuffer();
}
