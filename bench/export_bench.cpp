// The exports of a full form file of 32767 forms (71 MB), as the command
// line runs them: CSV, JSON and the spreadsheet, each a whole command
// (RunCommandLine) writing into a stream that only counts the bytes, the
// spreadsheet into a file beside the form file. The forms are the
// distribution's sample forms over and over, umlauts, IRQ lists and all.
//
// bench/compare_exports.sh times the same commands as whole processes
// against cat and sqlite3.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/benchfiles.h"
#include "quillbox/cli/commandline.h"

namespace {

constexpr std::int32_t kFullFile = 32767;

// A stream buffer that keeps nothing but the count.
class CountingBuffer final : public std::streambuf {
public:
    std::int64_t bytes = 0;

protected:
    std::streamsize xsputn(const char*, std::streamsize count) override {
        bytes += count;
        return count;
    }
    int_type overflow(int_type ch) override {
        ++bytes;
        return traits_type::not_eof(ch);
    }
};

// The sample forms of the distribution, form n the sample's form (n - 1) % 10 + 1.
const std::vector<FormRecord>& SampleForms() {
    static const std::vector<FormRecord> forms = [] {
        std::ifstream in(QB_DIST_DIR "/QUILB.DAT", std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<FormRecord> records(bytes.size() / kFormRecordSize);
        for (std::size_t i = 0; i < records.size(); ++i)
            std::memcpy(&records[i], bytes.data() + i * kFormRecordSize, kFormRecordSize);
        if (records.empty()) std::abort();
        return records;
    }();
    return forms;
}

TempFormFile& FullFile() {
    static TempFormFile file("export", kFullFile, [](std::int32_t n) {
        const std::vector<FormRecord>& forms = SampleForms();
        return forms[static_cast<std::size_t>(n - 1) % forms.size()];
    });
    return file;
}

void BM_Export(benchmark::State& run, const char* format) {
    TempFormFile& file = FullFile();
    std::vector<std::string> words = {"quillbox", std::string("--export=") + format, file.path()};
    if (std::string(format) == "xlsx") words.insert(words.begin() + 2, "--output=" + file.path() + ".xlsx");
    std::int64_t written = 0;
    for (auto _ : run) {
        CountingBuffer counted;
        std::ostream out(&counted);
        std::ostringstream err;
        if (cli::RunCommandLine(file.system(), words, out, err) != cli::kExitOk) {
            run.SkipWithError(err.str().c_str());
            break;
        }
        written = counted.bytes;
    }
    run.counters["output_bytes"] = static_cast<double>(written);
    run.SetBytesProcessed(static_cast<std::int64_t>(run.iterations()) * kFullFile * kFormRecordSize);
}

BENCHMARK_CAPTURE(BM_Export, csv, "csv")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, json, "json")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Export, xlsx, "xlsx")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
