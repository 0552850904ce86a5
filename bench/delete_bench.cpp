// The cost of deleting a form from a full form file of 32767 forms (71 MB)
// on the real filesystem: the whole file is written again without the
// form, flushed to the medium and renamed over the old one. Each iteration
// deletes one form and puts it back at the end, so every run starts from a
// full file. bench/delete_vs_cp.sh times `cp` of the same file beside it.
//
// With an argument --file=PATH the benchmark works on that file (a form
// file it may change) instead of one of its own.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "bench/benchfiles.h"
#include "platform/system/posix_system.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/store/formdelete.h"
#include "quillbox/store/formfile.h"

namespace {

constexpr std::int32_t kFullFile = 32767;

std::string g_path;  // the form file to work on

FormRecord NamedForm(std::int32_t n) {
    FormRecord form;
    std::memset(&form, 0, sizeof form);
    for (IrqLine& line : form.IrqTable) line.set(std::string(47, ' '));
    form.CustomerPart.Name.set("Kunde " + std::to_string(n));
    return form;
}

void BM_DeleteFormFromFullFile(benchmark::State& run) {
    sys::PosixSystem system;
    FormState state;
    std::unique_ptr<sys::File> file;
    if (system.open(g_path, sys::OpenMode::ReadWrite, file) != sys::ioOk) std::abort();
    AdoptFormFile(state, g_path, std::move(file));
    const std::int32_t forms = FormRecordCount(state);
    FormRecord deleted;
    for (auto _ : run) {
        const std::int32_t number = forms / 2;
        if (ReadFormRecord(state, number, deleted) != sys::ioOk) std::abort();
        if (DeleteFormFromFile(system, state, number) != sys::ioOk) std::abort();
        run.PauseTiming();
        std::int32_t appended = 0;  // back to a full file
        if (AppendFormRecord(state, deleted, appended) != sys::ioOk || appended != forms) std::abort();
        run.ResumeTiming();
    }
    run.counters["forms"] = forms;
    run.SetBytesProcessed(run.iterations() * static_cast<std::int64_t>(forms) * kFormRecordSize);
    CloseFormFile(state);
}
BENCHMARK(BM_DeleteFormFromFullFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--file=", 7) == 0) g_path = argv[i] + 7;
    std::unique_ptr<TempFormFile> own;
    if (g_path.empty()) {
        own = std::make_unique<TempFormFile>("delete", kFullFile, NamedForm);
        g_path = own->path();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
