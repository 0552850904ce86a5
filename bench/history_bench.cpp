// The history beside a form file, on the local disk through the real system:
//   open_10000   reading the history of 10,000 entries (every record
//                header, as the history window and --history read it),
//                four in five a save (two forms), one in five a deletion
//                with a note; the goal is well under 50 ms
//   open_orphans reading a history of 40,000 entries (headers only) and
//                40,000 completions of entries not in it, as a damaged or
//                hostile file may hold: the time grows with the file, not
//                with its square
//   save_paired  a save of one form (F2's write, WriteFormRecord) without
//                its entry and with it, in turn, on a history of 5,000
//                entries: wall and processor time of each, and the ratio
//                (the goal: at most 2x)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <unistd.h>

#include "bench/benchfiles.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/history/checksum.h"
#include "quillbox/history/historyfile.h"
#include "quillbox/history/historyformat.h"
#include "quillbox/store/formfile.h"

namespace {

constexpr std::int32_t kForms = 2000;

FormRecord SampleForm(std::int32_t n) {
    FormRecord form;
    std::memset(&form, 0, sizeof form);
    form.CustomerPart.Name.set("Kunde GmbH & Co. KG Nr. " + std::to_string(n));
    form.CustomerPart.City.set("5300 Bonn");
    form.ComponentPart.Date.set("24.12.1993");
    for (IrqLine& line : form.IrqTable) line.set(std::string(47, ' '));
    return form;
}

// A history of `entries` entries of form file `formPath`, written as the
// program writes them (each entry and its completion).
bool WriteHistory(sys::System& system, const std::string& formPath, int entries) {
    std::unique_ptr<sys::File> file;
    if (system.open(hist::HistoryFilePath(system, formPath), sys::OpenMode::Create, file) != sys::ioOk) return false;
    std::string bytes = hist::EncodeFileHeader();
    const std::string note(300, 'n');
    for (int i = 1; i <= entries; ++i) {
        const bool deletion = i % 5 == 0;
        const FormRecord form = SampleForm(i % kForms + 1);
        std::string payload(reinterpret_cast<const char*>(&form), sizeof form);
        if (!deletion) payload += payload;
        if (deletion) payload += note;
        hist::RecordHeader h;
        h.type = 'E';
        h.kindOrOutcome = static_cast<std::uint8_t>(deletion ? hist::Kind::Deleted : hist::Kind::Changed);
        h.shape = static_cast<std::uint8_t>(deletion ? hist::Shape::Delete : hist::Shape::Overwrite);
        h.forms = deletion ? 1 : 2;
        h.id = static_cast<std::uint32_t>(i);
        h.number = i % kForms + 1;
        h.formFileSize = std::int64_t{kForms} * static_cast<std::int64_t>(kFormRecordSize);
        h.utcSeconds = h.localSeconds = system.secondsSince1970() - (entries - i) * 60;
        h.noteSize = deletion ? static_cast<std::uint32_t>(note.size()) : 0;
        h.payloadSize = static_cast<std::uint32_t>(payload.size());
        h.entryCount = h.lastId = static_cast<std::uint32_t>(i);
        h.firstUtc = system.secondsSince1970() - (entries - 1) * 60;
        h.machine = "PC-A";
        h.user = "anna";
        h.name = form.CustomerPart.Name.get();
        h.payloadCrc = hist::Crc32(payload.data(), payload.size());
        bytes += hist::EncodeRecordHeader(h) + payload;
        hist::RecordHeader done = hist::CompletionRecordOf(h.id, true);
        done.entryCount = done.lastId = h.id;
        done.firstUtc = h.firstUtc;
        bytes += hist::EncodeRecordHeader(done);
        if (bytes.size() > (1u << 20) || i == entries) {
            if (file->write(bytes.data(), bytes.size()) != sys::ioOk) return false;
            bytes.clear();
        }
    }
    return file->close() == sys::ioOk;
}

// A form file with a history in a directory of its own under the build's
// working directory (the local disk), removed with it at the end.
class Fixture {
public:
    explicit Fixture(int entries) {
        std::string pattern = "qb-history-bench-XXXXXX";
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = system_.absolutePath(pattern);
        path_ = dir_ + "/KUNDEN.DAT";
        if (!WriteFormFile(system_, path_, kForms, SampleForm) || !WriteHistory(system_, path_, entries)) std::abort();
    }
    ~Fixture() {
        std::vector<sys::DirEntry> entries;
        if (system_.listDirectory(dir_, entries) == sys::ioOk)
            for (const sys::DirEntry& e : entries)
                if (!e.isDirectory) (void)system_.erase(dir_ + "/" + e.name);  // a benchmark's own files
        rmdir(dir_.c_str());
    }
    sys::PosixSystem& system() { return system_; }
    const std::string& path() const { return path_; }

private:
    sys::PosixSystem system_;
    std::string dir_, path_;
};

void BM_OpenHistory(benchmark::State& run) {
    Fixture fixture(10000);
    FormState state;
    if (!OpenFormFile(fixture.system(), state, fixture.path())) std::abort();
    std::size_t entries = 0;
    for (auto _ : run) {
        hist::HistoryScan scan;
        if (hist::ReadHistory(fixture.system(), fixture.path(), state.FormFile.get(), scan) != sys::ioOk)
            run.SkipWithError("the history cannot be read");
        entries = scan.entries.size();
    }
    run.counters["entries"] = static_cast<double>(entries);
    CloseFormFile(state);
}
BENCHMARK(BM_OpenHistory)->Name("open_10000")->Unit(benchmark::kMillisecond);

void BM_OpenOrphans(benchmark::State& run) {
    Fixture fixture(0);
    constexpr std::uint32_t kRecords = 40000;
    std::string bytes = hist::EncodeFileHeader();
    for (std::uint32_t id = 1; id <= kRecords; ++id) {
        hist::RecordHeader h;
        h.type = 'E';
        h.kindOrOutcome = static_cast<std::uint8_t>(hist::Kind::Changed);
        h.shape = static_cast<std::uint8_t>(hist::Shape::Overwrite);
        h.id = id;
        bytes += hist::EncodeRecordHeader(h);
    }
    for (std::uint32_t id = 1; id <= kRecords; ++id)
        bytes += hist::EncodeRecordHeader(hist::CompletionRecordOf(kRecords + id, true));
    std::unique_ptr<sys::File> file;
    if (fixture.system().open(hist::HistoryFilePath(fixture.system(), fixture.path()), sys::OpenMode::Create, file) !=
            sys::ioOk ||
        file->write(bytes.data(), bytes.size()) != sys::ioOk || file->close() != sys::ioOk)
        std::abort();
    std::size_t entries = 0;
    for (auto _ : run) {
        hist::HistoryScan scan;
        if (hist::ReadHistory(fixture.system(), fixture.path(), nullptr, scan) != sys::ioOk)
            run.SkipWithError("the history cannot be read");
        entries = scan.entries.size();
    }
    run.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_OpenOrphans)->Name("open_orphans")->Unit(benchmark::kMillisecond);

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Saves of one form in turn without and with its entry (the environment
// keeps none: QUILLBOX_HISTORY_ENTRIES=0), each timed on its own.
void BM_SavePaired(benchmark::State& run) {
    Fixture fixture(5000);
    FormState state;
    if (!OpenFormFile(fixture.system(), state, fixture.path())) std::abort();
    constexpr std::int32_t kSaved = kForms / 2;
    if (ReadFormRecord(state, kSaved, state.StoredForm) != sys::ioOk) std::abort();
    double wall[2] = {0, 0}, cpu[2] = {0, 0};
    std::int64_t saves = 0;
    for (auto _ : run) {
        for (int withEntry = 0; withEntry < 2; ++withEntry) {
            if (withEntry)
                unsetenv("QUILLBOX_HISTORY_ENTRIES");
            else
                setenv("QUILLBOX_HISTORY_ENTRIES", "0", 1);
            FormRecord form = state.StoredForm;
            form.CustomerPart.Street.set("Hauptstr. " + std::to_string(saves * 2 + withEntry));
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = cpuSeconds();
            if (WriteFormRecord(state, kSaved, form, &state.StoredForm) != sys::ioOk)
                run.SkipWithError("the save failed");
            cpu[withEntry] += cpuSeconds() - cpuStart;
            wall[withEntry] += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.StoredForm = form;
        }
        ++saves;
    }
    unsetenv("QUILLBOX_HISTORY_ENTRIES");
    const double n = static_cast<double>(saves);
    run.counters["without_ms"] = wall[0] / n * 1e3;
    run.counters["with_ms"] = wall[1] / n * 1e3;
    run.counters["without_cpu_ms"] = cpu[0] / n * 1e3;
    run.counters["with_cpu_ms"] = cpu[1] / n * 1e3;
    run.counters["ratio_wall"] = wall[1] / wall[0];
    run.counters["ratio_cpu"] = cpu[1] / cpu[0];
    CloseFormFile(state);
}
BENCHMARK(BM_SavePaired)->Name("save_paired")->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
