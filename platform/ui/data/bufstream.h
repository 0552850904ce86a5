// TBufStream: a file stream with a buffer (the programs use 1024 bytes), so
// the many small reads and writes of stored objects become few file
// operations. Written data reaches the file when the buffer is full, on
// flush(), on a seek, getSize() or truncate(), and when the stream is
// destroyed; a failure then sets stWriteError as a direct write would.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/ui/data/dosstream.h"

class TBufStream : public TDosStream {
public:
    TBufStream(sys::System& system, const std::string& path, std::uint16_t mode, std::size_t bufferSize,
               const TStreamRegistry* registry = nullptr);
    ~TBufStream() override;  // writes what is still buffered

    void read(void* buffer, std::size_t count) override;
    void write(const void* buffer, std::size_t count) override;
    void seek(std::int64_t pos) override;
    std::int64_t getPos() override;
    std::int64_t getSize() override;
    void truncate() override;
    void flush() override;

private:
    bool writeBuffer();  // false after a failure (status set)
    void dropBuffer(std::int64_t at);

    std::vector<char> buffer_;
    std::int64_t bufferStart_ = 0;  // stream position of buffer_[0]
    std::size_t bufferEnd_ = 0;     // bytes of buffer_ in use: file data read, or data to write
    std::size_t bufferPos_ = 0;     // the stream position is bufferStart_ + bufferPos_
    bool dirty_ = false;            // the bytes in use are to be written (then bufferPos_ == bufferEnd_)
};
