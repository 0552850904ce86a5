// The search over a full form file of 32767 forms (71 MB) as "S~u~chen"
// runs it (SearchFormFile: scan, match, result lines), for a word in no
// form, in every second form and in every form, each word late in the
// record (the clerk, the last component's supplier). A search reads every
// form whether or not it finds the word, and a word in every form also
// builds 32767 result lines, so the three show both costs.
//
// `search_bench --make FILE` writes the 32767-form file for bench/compare.sh,
// which times whole runs of `quillbox --search` on it against cat and grep
// in the same run. Without the option it runs the benchmarks on a file of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/benchfiles.h"
#include "platform/system/posix_system.h"
#include "platform/terminal/cp437_literal.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/searchmatch.h"
#include "quillbox/store/searchresults.h"
#include "quillbox/store/searchrun.h"

namespace {

constexpr std::int32_t kFullFile = 32767;

// The words and how many forms of the file hold them. Each lies late in
// the record, so a search that finds it has read most of every form first.
struct Word {
    const char* text;
    std::int32_t forms;
};
constexpr Word kNowhere{"zentrale", 0};               // shares "zentral" with a quarter of the forms
constexpr Word kEverySecond{"meier", kFullFile / 2};  // the clerk of every even form
constexpr Word kEverywhere{"lager", kFullFile};       // the supplier of every form's last component

template <std::size_t N>
const char* Pick(const char* const (&list)[N], std::int32_t n) {
    return list[static_cast<std::size_t>(n) % N];
}

// Forms that look like a dealer's: names, places, units and components
// varied from form to form, serial numbers, a clerk and a few IRQ lines.
// No field but the last component's supplier holds "lager", none but the
// clerk "meier".
FormRecord SampleForm(std::int32_t n) {
    static const char* const kNames[] = {"Müller Elektronik GmbH"_cp437,
                                         "Schneider & Söhne KG"_cp437,
                                         "Bauer Metallbau",
                                         "Wagner Steuerberatung",
                                         "Becker Druck GmbH",
                                         "Hoffmann Spedition",
                                         "Praxis Dr. Schäfer"_cp437,
                                         "Koch Immobilien",
                                         "Kanzlei Richter",
                                         "Klein Optik e.K.",
                                         "Wolf Getränke"_cp437,
                                         "Neumann Bürotechnik"_cp437,
                                         "Schwarz Versicherungen",
                                         "Zimmermann Bau GmbH",
                                         "Braun Apotheke",
                                         "Autohaus Krüger"_cp437,
                                         "Hartmann Reisen",
                                         "Lange Fliesen",
                                         "Werner Gartenbau",
                                         "Lehmann Kfz-Technik"};
    static const char* const kCities[] = {"5300 Bonn 1",     "5000 Köln 41"_cp437, "4000 Düsseldorf"_cp437,
                                          "5200 Siegburg",   "5480 Remagen",       "5160 Düren"_cp437,
                                          "5350 Euskirchen", "5100 Aachen"};
    static const char* const kStreets[] = {"Hauptstraße"_cp437, "Bahnhofstraße"_cp437, "Kirchweg",
                                           "Am Markt",          "Lindenallee",         "Industriestraße"_cp437};
    static const char* const kSystems[] = {"486DX2-66 Tower", "386SX-25 Desktop", "486DX-33 Minitower",
                                           "586-60 Tower",    "386DX-40 Desktop", "486SX-25 Slimline"};
    static const char* const kMonitors[] = {"14 Zoll VGA Farbe", "15 Zoll SVGA", "17 Zoll Farbmonitor",
                                            "14 Zoll monochrom"};
    static const char* const kKeyboards[] = {"MF2 deutsch", "MF2 deutsch 102 Tasten", "MF2 schweizerisch"};
    static const char* const kMice[] = {"Seriell 3 Tasten", "PS/2 2 Tasten", "Bus-Maus"};
    static const char* const kPrinters[] = {"Laserdrucker 8 Seiten", "Nadeldrucker 24 Nadeln", "Tintenstrahl",
                                            "Typenrad"};
    static const char* const kSuppliers[] = {"Großhandel"_cp437,   "Direktimport", "Eigenbau",
                                             "Händler Nord"_cp437, "Versand West", "Messekauf"};
    static const char* const kStores[] = {"Zentrallager", "Lager Bonn", "Lager Köln"_cp437, "Außenlager"_cp437};
    static const char* const kOtherClerks[] = {"Herr Schulz", "Frau Krause", "Herr Hoffmann", "Frau Becker"};
    static const char* const kMeiers[] = {"Herr Meier", "Frau MEIER", "B. Meier"};

    FormRecord form;
    std::memset(&form, 0, sizeof form);
    const std::string number = std::to_string(n);
    CustomerPart& c = form.CustomerPart;
    c.Name.set(Pick(kNames, n) + std::string(n % 3 == 0 ? " Filiale " + std::to_string(n % 50) : ""));
    c.City.set(Pick(kCities, n / 7));
    c.Street.set(Pick(kStreets, n / 3) + std::string(" ") + std::to_string(1 + n % 120));
    c.Phone.set("02" + std::to_string(21 + n % 60) + " " + std::to_string(100000 + (n * 7919) % 900000));
    if (n % 4 != 0)
        c.Fax.set("02" + std::to_string(21 + n % 60) + " " + std::to_string(100000 + (n * 104729) % 900000));
    c.SystemType.set(Pick(kSystems, n / 5));
    c.SystemTypeNo.set("SN" + std::to_string(7000000 + n * 13));
    c.Monitor.set(Pick(kMonitors, n / 2));
    c.MonitorNo.set("M" + std::to_string(300000 + n * 7));
    c.Keyboard.set(Pick(kKeyboards, n));
    c.Mouse.set(Pick(kMice, n / 11));
    if (n % 3 != 2) {
        c.Printer.set(Pick(kPrinters, n / 13));
        c.PrinterNo.set("P" + std::to_string(900000 + n));
    }
    if (n % 5 == 0) c.Other1.set("Streamer 250 MB");

    ComponentPart& p = form.ComponentPart;
    const auto row = [&](ComponentRow& r, const char* designation, const char* serialPrefix, std::int32_t pick) {
        r.Designation.set(designation);
        r.SerialNo.set(serialPrefix + std::to_string(10000 + (n * 31 + pick) % 90000));
        r.Supplier.set(Pick(kSuppliers, n + pick));
    };
    row(p.CaseRow, n % 2 ? "Tower 200 W" : "Desktop 150 W", "G", 1);
    row(p.MainboardRow, n % 3 ? "VLB 486 256 KB Cache" : "ISA 386", "B", 2);
    p.MemoryRow.Designation.set(n % 2 ? "8 MB PS/2" : "4 MB SIMM");
    p.MemoryRow.Supplier.set(Pick(kSuppliers, n + 3));
    row(p.GraphicsRow, n % 4 ? "VLB 1 MB" : "ISA VGA 512 KB", "V", 4);
    row(p.HardDiskRow, n % 3 ? "IDE 540 MB" : "IDE 340 MB", "H", 5);
    row(p.FloppyARow, "3,5 Zoll 1,44 MB", "F", 6);
    if (n % 2 == 0) row(p.FloppyBRow, "5,25 Zoll 1,2 MB", "F", 7);
    row(p.ControllerRow, "VLB IDE", "C", 8);
    row(p.MultiIoRow, "2S/1P/1G", "I", 9);
    if (n % 3 == 0) row(p.Extra1Row, "Soundkarte 16 Bit", "S", 10);
    row(p.Extra3Row, n % 2 ? "Netzwerkkarte" : "CD-ROM doppelt", "N", 11);
    p.Extra3Row.Supplier.set(Pick(kStores, n / 2));
    p.Date.set(std::to_string(10 + n % 18) + "." + std::to_string(10 + n % 3) + ".199" + std::to_string(2 + n % 3));
    p.Clerk.set(n % 2 == 0 ? Pick(kMeiers, n / 2) : Pick(kOtherClerks, n / 2));
    for (IrqLine& line : form.IrqTable) line.set(std::string(47, ' '));
    form.IrqTable[0].set("COM1                      04        3F8        ");
    form.IrqTable[1].set("LPT1                      07        378        ");
    if (n % 3 == 0) form.IrqTable[2].set("Soundkarte                05        220        ");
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

// The search reads on helper threads too: its processor time is the whole
// process's (the default, this thread's alone, leaves theirs out), beside
// the wall time.
BENCHMARK_CAPTURE(BM_SearchFullFile, in_no_form, kNowhere)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SearchFullFile, in_every_second_form, kEverySecond)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_SearchFullFile, in_every_form, kEverywhere)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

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
