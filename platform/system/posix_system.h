// The real system on POSIX/Linux. errno values become DOS result codes
// (table in posix_errors.cpp); device-level errors raise the critical-error
// hook first, with the mount point of the filesystem concerned.
//
// Files whose mode has no write bit for anybody are read-only here also for
// root (who could otherwise write anything): opening them for writing, or
// erasing them, gives 5 as the read-only attribute does under DOS.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/system/posix_errors.h"
#include "platform/system/printer_posix.h"
#include "platform/system/system.h"

namespace sys {

class PosixSystem final : public System {
public:
    using Speaker = std::function<void(int hertz, int milliseconds)>;

    // speaker plays beep(); without one, beep() does nothing.
    explicit PosixSystem(Speaker speaker = {});

    // argv[0] of the program: programPath() falls back on it when
    // /proc/self/exe cannot be read.
    void setArgv0(std::string argv0) { argv0_ = std::move(argv0); }

    IoResult open(const std::string& path, OpenMode mode, std::unique_ptr<File>& file) override;
    IoResult erase(const std::string& path) override;
    IoResult rename(const std::string& from, const std::string& to) override;
    IoResult renameNoReplace(const std::string& from, const std::string& to) override;
    bool exists(const std::string& path) override;
    bool isDirectory(const std::string& path) override;
    bool isWritable(const std::string& path) override;
    bool isExecutable(const std::string& path) override;
    IoResult setExecutable(const std::string& path, bool executable) override;
    IoResult identity(const std::string& path, FileIdentity& id) override;
    IoResult status(const std::string& path, FileStatus& status) override;
    bool sharedFilesystem(const std::string& path) override;
    IoResult writeTarget(const std::string& path, std::string& target) override;
    IoResult createTemporary(const std::string& beside, std::unique_ptr<File>& file, std::string& path) override;
    IoResult claimLeftover(const std::string& path, std::unique_ptr<File>& file) override;
    IoResult syncDirectory(const std::string& dir) override;

    IoResult currentDirectory(std::string& path) override;
    IoResult changeDirectory(const std::string& path) override;
    IoResult makeDirectory(const std::string& path) override;
    IoResult listDirectory(const std::string& path, std::vector<DirEntry>& entries) override;
    std::string absolutePath(const std::string& path) override;
    std::string realPath(const std::string& path) override;

    IoResult freeSpace(const std::string& path, std::uint64_t& freeBytes, std::uint64_t& totalBytes) override;
    std::string mountPoint(const std::string& path) override;
    std::vector<std::string> mountPoints() override;

    DateTime now() override;
    std::int64_t milliseconds() override;
    std::int64_t secondsSince1970() override;
    void sleepMilliseconds(int milliseconds) override;
    std::string machineName() override;
    std::string userName() override;
    std::int64_t processId() override;
    bool processAlive(std::int64_t pid) override;
    std::string programPath() override;
    std::optional<std::string> environment(const std::string& name) override;
    std::uint64_t availableMemory() override;
    int processors() override;  // those the scheduler lets this process use
    void keepOffThisProcessor(std::thread& thread) override;

    void beep(int hertz, int milliseconds) override;

    // The targets of QUILLBOX_LPT1 and QUILLBOX_LPT2 (printer.h).
    std::uint8_t printerStatus(int port) override { return printers_.status(port); }
    IoResult printerWrite(int port, std::string_view bytes) override { return printers_.write(port, bytes); }
    PrinterJobEnd printerEndJob(int port, int waitMs) override { return printers_.endJob(port, waitMs); }
    void printerCancelJob(int port) override { printers_.cancelJob(port); }
    PrinterEncoding printerEncoding(int port) override { return printers_.encoding(port); }

    IoResult openStandardInput(std::unique_ptr<File>& file) override;  // a duplicate of descriptor 0
    bool standardOutputIsTerminal() override;

    void setCriticalErrorHook(CriticalErrorHook hook) override;

private:
    IoResult fail(IoDirection direction, const std::string& absolute, bool isDirectory = false);

    std::shared_ptr<PosixErrorReporter> errors_;
    Speaker speaker_;
    std::string argv0_;
    PosixPrinters printers_{[this](const std::string& name) { return environment(name); }};
};

}  // namespace sys
