// The search over a full form file of 32767 forms (71 MB) as "S~u~chen"
// runs it (SearchFormFile: scan, match, result lines), for a word in no
// form, in every second form and in every form. A search reads every form
// whether or not it finds the word, and a word in every form also builds
// 32767 result lines, so the three show both costs.
//
// `search_bench --make FILE` writes the 32767-form file for bench/compare.sh,
// which times whole runs of search_once on it against cat and grep in the
// same run. Without the option it runs the benchmarks on a file of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/benchfiles.h"
#include "platform/system/posix_system.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formfile.h"
#include "quillbox/output/searchmatch.h"
#include "quillbox/output/searchresults.h"
#include "quillbox/output/searchrun.h"

namespace {

constexpr std::int32_t kFullFile = 32767;

// The words and how many forms of the file hold them.
struct Word {
    const char* text;
    std::int32_t forms;
};
constexpr Word kNowhere{"kundin", 0};                 // shares "KUND" with every form's name
constexpr Word kEverySecond{"meier", kFullFile / 2};  // the clerk of every even form
constexpr Word kEverywhere{"kunde", kFullFile};       // in every name

std::string Numbered(const char* text, std::int32_t n) { return text + std::to_string(n); }

// Forms that look like real ones: every field filled, the IRQ list in part.
FormRecord SampleForm(std::int32_t n) {
    FormRecord form;
    std::memset(&form, 0, sizeof form);
    CustomerPart& c = form.CustomerPart;
    c.Name.set(Numbered("Kunde GmbH & Co. KG Nr. ", n));
    c.City.set(Numbered("5300 Bonn ", n % 100));
    c.Street.set(
        Numbered("Hauptstra\xE1"
                 "e ",
                 n % 300));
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
    p.Clerk.set(n % 2 == 0 ? (n % 4 ? "Herr MEIER" : "Frau Meier") : "Herr Schulz");
    for (IrqLine& line : form.IrqTable) line.set(std::string(47, ' '));
    form.IrqTable[0].set("COM1                      04        3F8        ");
    form.IrqTable[1].set("LPT1                      07        378        ");
    return form;
}

// The forms found, -1 on a failed read.
int Search(FormState& state, const char* typed) {
    SearchResults results;
    const SearchOutcome outcome = SearchFormFile(state, SearchMatcher(SearchKey(typed)), results, {});
    return outcome.result == sys::ioOk ? results.count() : -1;
}

// The full file in a temporary directory, written once per run.
TempFormFile& File() {
    static TempFormFile file("search-bench", kFullFile, SampleForm);
    return file;
}

void BM_SearchFullFile(benchmark::State& run, Word word) {
    FormState state;
    if (!OpenFormFile(File().system(), state, File().path())) std::abort();
    int found = 0;
    for (auto _ : run) {
        found = Search(state, word.text);
        if (found != word.forms) run.SkipWithError("wrong number of forms found");
    }
    run.counters["found"] = found;
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * kFullFile * kFormRecordSize);
    CloseFormFile(state);
}

BENCHMARK_CAPTURE(BM_SearchFullFile, in_no_form, kNowhere)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFullFile, in_every_second_form, kEverySecond)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchFullFile, in_every_form, kEverywhere)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--make") == 0) {
        sys::PosixSystem system;
        return WriteFormFile(system, argv[2], kFullFile, SampleForm) ? 0 : 2;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
