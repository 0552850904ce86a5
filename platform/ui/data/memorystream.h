// TMemoryStream: a stream over bytes in memory, which grow as they are
// written. Used where stored data is checked without a file (tests, the
// fuzz harnesses) and for building data before it is written.
#pragma once

#include <string>

#include "platform/ui/data/stream.h"

class TMemoryStream : public TStream {
public:
    explicit TMemoryStream(std::string bytes = {}, const TStreamRegistry* registry = nullptr)
        : TStream(registry), bytes_(std::move(bytes)) {}

    void read(void* buffer, std::size_t count) override;
    void write(const void* buffer, std::size_t count) override;
    // A position past the end is allowed; a write there fills the gap with zeros.
    void seek(std::int64_t pos) override;
    std::int64_t getPos() override;
    std::int64_t getSize() override;
    void truncate() override;

    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::size_t pos_ = 0;
};
