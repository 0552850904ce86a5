// The printer ports of PosixSystem: for each port, the target named by its
// environment variable (printer.h), opened for one job at a time.
#pragma once

#include <sys/types.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/printer.h"
#include "platform/system/system.h"

namespace sys {

class PosixPrinters {
public:
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    explicit PosixPrinters(Environment environment) : environment_(std::move(environment)) {}
    ~PosixPrinters();  // stops the jobs still open
    PosixPrinters(const PosixPrinters&) = delete;
    PosixPrinters& operator=(const PosixPrinters&) = delete;

    std::uint8_t status(int port);
    IoResult write(int port, std::string_view bytes);
    PrinterJobEnd endJob(int port, int waitMs);
    void cancelJob(int port);
    PrinterEncoding encoding(int port);

private:
    // One port during a job. Before its first use in a job the target is
    // read from the environment again.
    struct Port {
        bool started = false;  // the target of this job has been looked up
        std::optional<PrinterTarget> target;
        int fd = -1;          // the device or file, or the pipe to the command
        pid_t child = -1;     // the command, once started; its process group too
        std::string pending;  // bytes of the job the command's input has not taken yet
        bool broken = false;  // opening or a write failed: not ready until the job ends
    };

    Port* port(int number);  // nullptr for a port that does not exist
    void start(Port& p);
    bool openDevice(Port& p);
    bool startCommand(Port& p);
    // Hands the command what its input takes now, without waiting.
    void feed(Port& p);
    // Whether the command has ended; `status` is its wait status then.
    bool reaped(Port& p, int& status);

    Environment environment_;
    std::array<Port, kPrinterPortCount> ports_{};
};

}  // namespace sys
