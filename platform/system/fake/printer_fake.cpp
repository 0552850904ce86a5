// FakeSystem's printer ports: a played sequence of status bytes and a
// record of every byte sent. Out-of-range ports behave as ports without a
// target do in PosixSystem.
#include "platform/system/fake/fake_state.h"
#include "platform/system/fake/fake_system.h"

namespace sys {

namespace {

// An out-of-range port gives null, and each caller turns that into its own answer. The range test
// comes before the cast, which would make -1 a huge index.
FakePrinter* portOf(FakeState& state, int port) {
    if (port < 0 || port >= kPrinterPortCount) return nullptr;
    return &state.printers[static_cast<std::size_t>(port)];
}

// Unlike portOf, a bad port is not tolerated here: at() throws std::out_of_range.
const FakePrinter& existingPort(const FakeState& state, int port) {
    return state.printers.at(static_cast<std::size_t>(port));
}

}  // namespace

std::uint8_t FakeSystem::printerStatus(int port) {
    FakePrinter* p = portOf(*state_, port);
    if (!p) return kPrinterUnavailable;
    ++p->statusQueries;
    // Needs a non-empty list. The last status repeats once reached: with {A, B}, three queries
    // return A, B, B.
    const std::uint8_t status = p->statuses[p->nextStatus];
    if (p->nextStatus + 1 < p->statuses.size()) ++p->nextStatus;
    return status;
}

IoResult FakeSystem::printerWrite(int port, std::string_view bytes) {
    FakePrinter* p = portOf(*state_, port);
    if (!p) return ioInvalidHandle;
    // Tested before the append, so a failing write leaves nothing in the record.
    if (p->writesFail) return ioWriteFault;
    p->printed.append(bytes);
    return ioOk;
}

PrinterJobEnd FakeSystem::printerEndJob(int port, int) {
    FakePrinter* p = portOf(*state_, port);
    if (!p) return PrinterJobEnd::Failed;
    // A running job can be polled: nothing is counted and the state stays until setPrinterJobEnd
    // or a cancel changes it.
    if (p->jobEnd == PrinterJobEnd::Running) return PrinterJobEnd::Running;
    ++p->jobsEnded;
    const PrinterJobEnd end = p->jobEnd;
    // The configured end is used up by one call, so after a single Failed the next job ends as
    // Done.
    p->jobEnd = PrinterJobEnd::Done;
    return end;
}

void FakeSystem::printerCancelJob(int port) {
    FakePrinter* p = portOf(*state_, port);
    if (!p) return;
    ++p->jobsCancelled;
    // A cancelled job counts as ended too, so jobsEnded includes the cancelled ones.
    ++p->jobsEnded;
    p->jobEnd = PrinterJobEnd::Done;
}

PrinterEncoding FakeSystem::printerEncoding(int port) {
    FakePrinter* p = portOf(*state_, port);
    return p ? p->encoding : PrinterEncoding::Cp437;
}

void FakeSystem::setPrinterStatuses(int port, std::vector<std::uint8_t> statuses) {
    FakePrinter& p = state_->printers.at(static_cast<std::size_t>(port));
    // printerStatus indexes the list without a check, so an empty one becomes a single ready
    // status.
    p.statuses = statuses.empty() ? std::vector<std::uint8_t>{kPrinterReady} : std::move(statuses);
    p.nextStatus = 0;
}

void FakeSystem::setPrinterEncoding(int port, PrinterEncoding encoding) {
    state_->printers.at(static_cast<std::size_t>(port)).encoding = encoding;
}

void FakeSystem::setPrinterWritesFail(int port, bool on) {
    state_->printers.at(static_cast<std::size_t>(port)).writesFail = on;
}

void FakeSystem::setPrinterJobEnd(int port, PrinterJobEnd end) {
    state_->printers.at(static_cast<std::size_t>(port)).jobEnd = end;
}

// The reference is to the live record: later writes extend it and clearPrinted empties it.
const std::string& FakeSystem::printed(int port) const { return existingPort(*state_, port).printed; }

void FakeSystem::clearPrinted(int port) { state_->printers.at(static_cast<std::size_t>(port)).printed.clear(); }

int FakeSystem::printerStatusQueries(int port) const { return existingPort(*state_, port).statusQueries; }

int FakeSystem::printerJobsEnded(int port) const { return existingPort(*state_, port).jobsEnded; }

int FakeSystem::printerJobsCancelled(int port) const { return existingPort(*state_, port).jobsCancelled; }

}  // namespace sys
