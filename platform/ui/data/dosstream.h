// TDosStream: a stream over a file of the system layer. Failures carry the
// file operation's I/O result code in errorInfo().
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/system/system.h"
#include "platform/ui/data/stream.h"

// Open modes (the values of the DOS functions they stand for).
enum : std::uint16_t {
    stCreate = 0x3C00,     // create or truncate, read and write
    stOpenRead = 0x3D00,   // existing file, read only
    stOpenWrite = 0x3D01,  // existing file, written (opened for reading and writing)
    stOpen = 0x3D02,       // existing file, read and write
};

class TDosStream : public TStream {
public:
    // Opens `path`; a failure sets stInitError with the I/O result (an
    // unknown mode gives sys::ioInvalidAccess).
    TDosStream(sys::System& system, const std::string& path, std::uint16_t mode,
               const TStreamRegistry* registry = nullptr);
    ~TDosStream() override;  // closes the file

    void read(void* buffer, std::size_t count) override;
    void write(const void* buffer, std::size_t count) override;
    void seek(std::int64_t pos) override;
    std::int64_t getPos() override;
    std::int64_t getSize() override;
    void truncate() override;

protected:
    // The file itself, without the stream's error rules: for TBufStream.
    sys::IoResult fileRead(void* buffer, std::size_t count, std::size_t& got);
    sys::IoResult fileWrite(const void* buffer, std::size_t count);
    sys::IoResult fileSeek(std::int64_t pos);
    sys::IoResult fileSize(std::int64_t& size);
    sys::IoResult fileTruncate();
    bool isOpen() const { return file_ != nullptr; }

private:
    std::unique_ptr<sys::File> file_;  // null when the open failed
    std::int64_t filePos_ = 0;         // where the file stands
};
