/*
 * Works out a port's variable name, its target and its BIOS status from the arguments alone,
 * touching no device.
 */
#include "platform/system/printer.h"

namespace sys {

std::string PrinterVariable(int port) { return "QUILLBOX_LPT" + std::to_string(port + 1); }

std::optional<PrinterTarget> ParsePrinterTarget(std::optional<std::string_view> value) {
    if (!value || value->empty()) return std::nullopt;
    if (value->front() != '|') return PrinterTarget{PrinterTarget::Kind::Device, std::string(*value)};
    const std::string_view command = value->substr(1);
    if (command.find_first_not_of(" \t") == std::string_view::npos) return std::nullopt;
    return PrinterTarget{PrinterTarget::Kind::Command, std::string(command)};
}

std::uint8_t BiosPrinterStatus(std::uint8_t statusRegister) {
    // 0xDF, for example, is masked to 0xD8, and the XOR with 0x48 gives 0x90: not busy and
    // selected.
    return static_cast<std::uint8_t>((statusRegister & 0xF8) ^ (psAcknowledge | psIoError));
}

}  // namespace sys
