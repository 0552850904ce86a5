/*
 * Carries out stream operations on one sys::File. The public methods look at status() first and
 * report a failed file operation through error(), while the protected ones beneath them only hand
 * back the I/O result and leave the status alone. Both layers share filePos_, which follows reads
 * and writes so that getPos() needs no file call and a seek to the current place is skipped.
 */
#include "platform/ui/data/dosstream.h"

#include <cstring>

namespace {

// On false, `result` is left unset, so the caller must test the return value before using it.
bool openMode(std::uint16_t mode, sys::OpenMode& result) {
    switch (mode) {
        case stCreate: result = sys::OpenMode::Create; return true;
        case stOpenRead: result = sys::OpenMode::Read; return true;
        case stOpenWrite:
        case stOpen: result = sys::OpenMode::ReadWrite; return true;
        default: return false;
    }
}

}  // namespace

TDosStream::TDosStream(sys::System& system, const std::string& path, std::uint16_t mode,
                       const TStreamRegistry* registry)
    : TStream(registry) {
    sys::OpenMode openAs;
    if (!openMode(mode, openAs)) {
        // file_ stays null on this path, and the protected file operations then answer
        // ioFileNotOpen.
        error(stInitError, sys::ioInvalidAccess);
        return;
    }
    std::unique_ptr<sys::File> file;
    const sys::IoResult result = system.open(path, openAs, file);
    if (result != sys::ioOk || file == nullptr) {
        // An open that reports ioOk but yields no file still counts as a failure, with
        // ioGeneralFailure as its code.
        error(stInitError, result != sys::ioOk ? result : sys::ioGeneralFailure);
        return;
    }
    file_ = std::move(file);
}

TDosStream::~TDosStream() {
    // Every write was checked as it was made; the stream's status holds its failures.
    if (file_ != nullptr) (void)file_->close();
}

// Repeats short reads until `count` bytes have arrived: for 100 bytes, reads of 60 and 40 both add
// to `got`. The end of the file returns ioOk with got < count, so callers must compare the two.
sys::IoResult TDosStream::fileRead(void* buffer, std::size_t count, std::size_t& got) {
    got = 0;
    if (file_ == nullptr) return sys::ioFileNotOpen;
    while (got < count) {
        std::size_t n = 0;
        const sys::IoResult result = file_->read(static_cast<char*>(buffer) + got, count - got, n);
        got += n;
        filePos_ += static_cast<std::int64_t>(n);
        if (result != sys::ioOk) return result;
        if (n == 0) break;  // the end of the file
    }
    return sys::ioOk;
}

sys::IoResult TDosStream::fileWrite(const void* buffer, std::size_t count) {
    if (file_ == nullptr) return sys::ioFileNotOpen;
    const sys::IoResult result = file_->write(buffer, count);
    if (result == sys::ioOk) {
        filePos_ += static_cast<std::int64_t>(count);
    } else {
        // A failed write may have written a part; a position not known makes
        // the next seek move for real.
        if (file_->position(filePos_) != sys::ioOk) filePos_ = -1;
    }
    return result;
}

sys::IoResult TDosStream::fileSeek(std::int64_t pos) {
    if (file_ == nullptr) return sys::ioFileNotOpen;
    if (pos == filePos_) return sys::ioOk;
    const sys::IoResult result = file_->seek(pos, sys::SeekFrom::Begin);
    if (result == sys::ioOk) filePos_ = pos;
    return result;
}

sys::IoResult TDosStream::fileSize(std::int64_t& size) {
    if (file_ == nullptr) return sys::ioFileNotOpen;
    return file_->size(size);
}

sys::IoResult TDosStream::fileTruncate() {
    if (file_ == nullptr) return sys::ioFileNotOpen;
    return file_->truncate();
}

void TDosStream::read(void* buffer, std::size_t count) {
    std::size_t got = 0;
    if (status() == stOk && count > 0) {
        const sys::IoResult result = fileRead(buffer, count, got);
        if (result != sys::ioOk) {
            error(stReadError, result);
        } else if (got < count) {
            error(stReadError, 0);
        }
    }
    // The caller's buffer is filled even on failure: with 4 of 10 bytes left in the file, the
    // other 6 become zeros. If the stream had already failed, `got` is 0 and the whole buffer is
    // cleared.
    if (got < count) std::memset(static_cast<char*>(buffer) + got, 0, count - got);
}

void TDosStream::write(const void* buffer, std::size_t count) {
    if (status() != stOk || count == 0) return;
    const sys::IoResult result = fileWrite(buffer, count);
    if (result != sys::ioOk) error(stWriteError, result);
}

void TDosStream::seek(std::int64_t pos) {
    if (status() != stOk) return;
    // Negative positions are refused here, which also keeps a request from matching the -1 that
    // marks an unknown filePos_.
    const sys::IoResult result = pos < 0 ? sys::ioInvalidAccess : fileSeek(pos);
    if (result != sys::ioOk) error(stError, result);
}

std::int64_t TDosStream::getPos() { return status() == stOk ? filePos_ : -1; }

std::int64_t TDosStream::getSize() {
    if (status() != stOk) return -1;
    std::int64_t size = 0;
    const sys::IoResult result = fileSize(size);
    if (result != sys::ioOk) {
        error(stError, result);
        return -1;
    }
    return size;
}

void TDosStream::truncate() {
    if (status() != stOk) return;
    const sys::IoResult result = fileTruncate();
    if (result != sys::ioOk) error(stError, result);
}
