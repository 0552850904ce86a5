// The search over a full form file of 32767 forms (71 MB): the scan with
// its match and result lines, for several numbers of records per read call
// (1 is one read a record; the program reads kScanRecordsPerRead). The
// counters show the read calls and the forms found.
//
// The same binary serves bench/search_vs_grep.sh, which times it against
// grep on the same file:
//   search_bench --make FILE         writes the 32767-form file
//   search_bench --count FILE TEXT   searches FILE, prints the forms found
// Without these options it runs the benchmarks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

#include "platform/system/forwarding_file.h"
#include "platform/system/posix_system.h"
#include "platform/ui/stringcollection.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formfile.h"
#include "quillbox/output/searchlines.h"
#include "quillbox/output/searchmatch.h"
#include "quillbox/output/searchscan.h"

namespace {

constexpr std::int32_t kFullFile = 32767;
const char* const kSearchText = "meier";  // held by every 97th form, in several spellings

std::string Numbered(const char* text, std::int32_t n) { return text + std::to_string(n); }

// Forms that look like real ones: every field filled, the IRQ list in part.
FormRecord SampleForm(std::int32_t n) {
    FormRecord form;
    std::memset(&form, 0, sizeof form);
    CustomerPart& c = form.CustomerPart;
    c.Name.set(Numbered("Kunde GmbH & Co. KG Nr. ", n));
    c.City.set(Numbered("5300 Bonn ", n % 100));
    c.Street.set(Numbered("Hauptstra\xE1" "e ", n % 300));
    c.Phone.set(Numbered("0228 ", 100000 + n));
    c.Fax.set(Numbered("0228 ", 200000 + n));
    c.SystemType.set("486DX2-66 Tower");
    c.SystemTypeNo.set(Numbered("SN", n));
    c.Monitor.set("17 Zoll Farbmonitor");
    c.Keyboard.set("MF2 deutsch");
    c.Mouse.set("Seriell 3 Tasten");
    c.Printer.set("Laserdrucker 8 Seiten");
    ComponentPart& p = form.ComponentPart;
    p.MainboardRow.Designation.set("VLB 486");
    p.HardDiskRow.Designation.set("IDE 540 MB");
    p.HardDiskRow.Supplier.set("Grosshandel");
    p.Date.set("24.12.1993");
    p.Clerk.set(n % 97 == 0 ? (n % 2 ? "Herr MEIER" : "Frau Meier") : "Herr Schulz");
    for (IrqLine& line : form.IrqTable) line.set(std::string(47, ' '));
    form.IrqTable[0].set("COM1                      04        3F8        ");
    form.IrqTable[1].set("LPT1                      07        378        ");
    return form;
}

bool MakeFile(sys::System& system, const std::string& path) {
    std::unique_ptr<sys::File> file;
    if (system.open(path, sys::OpenMode::Create, file) != sys::ioOk) return false;
    for (std::int32_t n = 1; n <= kFullFile; ++n) {
        const FormRecord form = SampleForm(n);
        if (file->write(&form, sizeof form) != sys::ioOk) return false;
    }
    return file->close() == sys::ioOk;
}

// Counts the read calls that reach the file.
class CountingFile final : public sys::ForwardingFile {
public:
    CountingFile(std::unique_ptr<sys::File> file, std::int64_t& reads) : ForwardingFile(std::move(file)), reads_(reads) {}
    sys::IoResult read(void* buffer, std::size_t size, std::size_t& got) override {
        ++reads_;
        return inner().read(buffer, size, got);
    }

private:
    std::int64_t& reads_;
};

// The search as "S~u~chen" runs it: every form into the scan record, the
// match, a result line per form found. Returns the number found, -1 on a
// failed read.
int Search(FormState& state, const std::string& typed, std::size_t recordsPerRead) {
    const std::string key = SearchKey(typed);
    TStringCollection results(10, 5);
    FormRecord scan;
    const sys::IoResult io = ScanFormFile(state, scan, [&](std::int32_t number, const FormRecord& form) {
        if (FormContainsKey(form, key)) results.insert(SearchResultLine(number, form));
    }, recordsPerRead);
    return io == sys::ioOk ? results.count() : -1;
}

// The full file in a temporary directory, written once per run.
class FullFile {
public:
    FullFile() {
        char pattern[] = "/tmp/qb-search-bench-XXXXXX";
        if (!mkdtemp(pattern)) std::abort();
        dir_ = pattern;
        path_ = dir_ + "/FULL.DAT";
        if (!MakeFile(system_, path_)) std::abort();
    }
    ~FullFile() {
        system_.erase(path_);
        rmdir(dir_.c_str());
    }
    sys::PosixSystem& system() { return system_; }
    const std::string& path() const { return path_; }

private:
    sys::PosixSystem system_;
    std::string dir_, path_;
};

FullFile& File() {
    static FullFile file;
    return file;
}

void BM_SearchFullFile(benchmark::State& run) {
    const auto recordsPerRead = static_cast<std::size_t>(run.range(0));
    std::int64_t reads = 0;
    int found = 0;
    FormState state;
    std::unique_ptr<sys::File> file;
    if (File().system().open(File().path(), sys::OpenMode::ReadWrite, file) != sys::ioOk) std::abort();
    AdoptFormFile(state, File().path(), std::make_unique<CountingFile>(std::move(file), reads));
    for (auto _ : run) {
        found = Search(state, kSearchText, recordsPerRead);
        if (found != kFullFile / 97) run.SkipWithError("wrong number of forms found");
    }
    run.counters["reads"] = benchmark::Counter(static_cast<double>(reads), benchmark::Counter::kAvgIterations);
    run.counters["found"] = found;
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * kFullFile * kFormRecordSize);
    CloseFormFile(state);
}

BENCHMARK(BM_SearchFullFile)->Arg(1)->Arg(8)->Arg(kScanRecordsPerRead)->Arg(512)->Unit(benchmark::kMillisecond);

int CountCommand(const std::string& path, const std::string& text) {
    sys::PosixSystem system;
    FormState state;
    std::unique_ptr<sys::File> file;
    if (system.open(path, sys::OpenMode::ReadWrite, file) != sys::ioOk) return 2;
    AdoptFormFile(state, path, std::move(file));
    const int found = Search(state, text, kScanRecordsPerRead);
    CloseFormFile(state);
    if (found < 0) return 2;
    std::printf("%d\n", found);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--make") == 0) {
        sys::PosixSystem system;
        return MakeFile(system, argv[2]) ? 0 : 2;
    }
    if (argc == 4 && std::strcmp(argv[1], "--count") == 0) return CountCommand(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
