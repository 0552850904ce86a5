// The cost of opening a form file, of stepping to the previous and next
// form and of a preview in the load/print dialog, on real files: a small
// one and a full one of 32767 forms (71 MB). Each operation reads one
// record whatever the file's size; the counters show the reads and bytes
// per operation next to the time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "bench/benchfiles.h"
#include "platform/system/forwarding_file.h"
#include "platform/system/posix_system.h"
#include "platform/ui/views/event.h"
#include "platform/ui/views/view.h"
#include "quillbox/editing/numberinput.h"
#include "quillbox/editing/numberline.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/output/loadprintdialog.h"
#include "quillbox/store/formfile.h"

namespace {

constexpr std::int32_t kFullFile = 32767;

// Counts what passes through a file.
struct IoCount {
    std::int64_t reads = 0;
    std::int64_t bytes = 0;
};

class CountingFile final : public sys::ForwardingFile {
public:
    CountingFile(std::unique_ptr<sys::File> file, IoCount& count) : ForwardingFile(std::move(file)), count_(count) {}
    sys::IoResult read(void* buffer, std::size_t size, std::size_t& got) override {
        const sys::IoResult io = inner().read(buffer, size, got);
        ++count_.reads;
        count_.bytes += static_cast<std::int64_t>(got);
        return io;
    }

private:
    IoCount& count_;
};

FormRecord NumberedForm(std::int32_t n) {
    FormRecord form;
    std::memset(&form, 0, sizeof form);
    for (IrqLine& line : form.IrqTable) line.set(std::string(47, ' '));
    form.CustomerPart.Name.set("Kunde " + std::to_string(n));
    form.ComponentPart.HardDiskRow.Designation.set("Platte " + std::to_string(n));
    return form;
}

// Form files of a given number of forms, each written once per run in a
// temporary directory and removed at the end.
class FormFiles {
public:
    sys::PosixSystem& system() { return system_; }

    const std::string& path(std::int32_t forms) {
        std::unique_ptr<TempFormFile>& file = files_[forms];
        if (!file) file = std::make_unique<TempFormFile>("bench", forms, NumberedForm);
        return file->path();
    }

private:
    sys::PosixSystem system_;
    std::map<std::int32_t, std::unique_ptr<TempFormFile>> files_;
};

FormFiles& Files() {
    static FormFiles files;
    return files;
}

// Opens the form file as the open-file command leaves it, every read counted.
void OpenCounted(FormState& state, const std::string& path, IoCount& count) {
    std::unique_ptr<sys::File> file;
    if (Files().system().open(path, sys::OpenMode::ReadWrite, file) != sys::ioOk) std::abort();
    AdoptFormFile(state, path, std::make_unique<CountingFile>(std::move(file), count));
}

void ReportPerOperation(benchmark::State& run, const IoCount& count) {
    run.counters["reads"] = benchmark::Counter(static_cast<double>(count.reads), benchmark::Counter::kAvgIterations);
    run.counters["bytes"] = benchmark::Counter(static_cast<double>(count.bytes), benchmark::Counter::kAvgIterations);
}

// Opening: the file, its number of forms and the first form for the
// load/print dialog's proposal.
void BM_OpenFormFile(benchmark::State& run) {
    const std::string& path = Files().path(static_cast<std::int32_t>(run.range(0)));
    IoCount count;
    FormRecord preview;
    for (auto _ : run) {
        FormState state;
        OpenCounted(state, path, count);
        benchmark::DoNotOptimize(FormRecordCount(state));
        if (ReadFormRecord(state, 1, preview) != sys::ioOk) run.SkipWithError("read failed");
        CloseFormFile(state);
    }
    ReportPerOperation(run, count);
}

// "nächstes" and "vorher": the record after or before the current one into
// the working form, walking the whole file forth and back.
void BM_StepForms(benchmark::State& run) {
    const auto forms = static_cast<std::int32_t>(run.range(0));
    IoCount count;
    FormState state;
    OpenCounted(state, Files().path(forms), count);
    std::int32_t step = 1;
    if (ReadFormRecord(state, 1, state.WorkingForm) != sys::ioOk) std::abort();
    count = {};
    for (auto _ : run) {
        const std::int32_t position = state.FormPosition;
        if (position + step < 1 || position + step > forms) step = -step;
        if (ReadFormRecord(state, position + step, state.WorkingForm) != sys::ioOk) run.SkipWithError("read failed");
    }
    ReportPerOperation(run, count);
    CloseFormFile(state);
}

// A new number in the load/print dialog: the dialog reads the form into its
// own record and shows its preview lines (data record out and in).
void BM_PreviewInLoadPrintDialog(benchmark::State& run) {
    const auto forms = static_cast<std::int32_t>(run.range(0));
    IoCount count;
    FormState state;
    OpenCounted(state, Files().path(forms), count);
    auto* dialog = new TLoadPrintDialog(state, "FORMS.DAT", forms);
    std::int32_t number = 1;
    for (auto _ : run) {
        number = number % forms + 1;
        dialog->Number->Line->setText(std::to_string(number));
        message(dialog, evCommand, cmNumberChanged, nullptr);
    }
    if (dialog->PreviewRecord.CustomerPart.Name.get() != "Kunde " + std::to_string(number))
        run.SkipWithError("the preview shows another form");
    ReportPerOperation(run, count);
    delete dialog;
    CloseFormFile(state);
}

BENCHMARK(BM_OpenFormFile)->Arg(100)->Arg(kFullFile);
BENCHMARK(BM_StepForms)->Arg(100)->Arg(kFullFile);
BENCHMARK(BM_PreviewInLoadPrintDialog)->Arg(100)->Arg(kFullFile);

}  // namespace
