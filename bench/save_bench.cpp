// Saving a form on a full form file of 32767 forms (71 MB) as F2 does it:
// the duplicate serial number check (every other form read with the
// search's scan) and then the write of the form's record in place. Every
// form of the file has serial numbers of its own, as a real file does, so
// the check compares in every form. Against the write alone:
//   no duplicate        the form's numbers stand nowhere else
//   one duplicate       one of them stands in one other form
//   in every form       one stands in every other form (32766 found,
//                       five kept for the message)
// The message itself is not shown; the busy window's look at the
// keyboard between two steps is a call that answers no.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/benchfiles.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/output/serialcheck.h"
#include "quillbox/store/duplicateserials.h"
#include "quillbox/store/formfile.h"

namespace {

constexpr std::int32_t kFullFile = 32767;
constexpr std::int32_t kSaved = kFullFile / 2;  // the form saved
constexpr const char* kEverywhere = "MF2-DE";   // the keyboard of every form

FormRecord SampleForm(std::int32_t n) {
    FormRecord form;
    std::memset(&form, 0, sizeof form);
    const std::string no = std::to_string(n);
    CustomerPart& c = form.CustomerPart;
    c.Name.set("Kunde GmbH & Co. KG Nr. " + no);
    c.City.set("5300 Bonn");
    c.SystemType.set("486DX2-66 Tower");
    c.SystemTypeNo.set("SN" + no);
    c.Monitor.set("17 Zoll Farbmonitor");
    c.MonitorNo.set("MON-" + no);
    c.Keyboard.set("MF2 deutsch");
    c.KeyboardNo.set(kEverywhere);
    c.Printer.set("Laserdrucker");
    c.PrinterNo.set("-");
    ComponentPart& p = form.ComponentPart;
    p.MainboardRow.Designation.set("VLB 486");
    p.MainboardRow.SerialNo.set("MB" + no);
    p.HardDiskRow.Designation.set("IDE 540 MB");
    p.HardDiskRow.SerialNo.set("hd " + no);
    p.GraphicsRow.SerialNo.set("VGA" + no);
    p.Date.set("24.12.1993");
    for (IrqLine& line : form.IrqTable) line.set(std::string(47, ' '));
    return form;
}

// The full file in a temporary directory, written once per run.
TempFormFile& File() {
    static TempFormFile file("save-bench", kFullFile, SampleForm);
    return file;
}

enum class Check { None, NoDuplicate, OneDuplicate, InEveryForm };

void BM_SaveOnFullFile(benchmark::State& run, Check check) {
    FormState state;
    if (!OpenFormFile(File().system(), state, File().path())) std::abort();
    if (ReadFormRecord(state, kSaved, state.StoredForm) != sys::ioOk) std::abort();
    state.WorkingForm = SampleForm(kSaved);
    state.FormPosition = kSaved;
    state.FormStored = true;
    CustomerPart& c = state.WorkingForm.CustomerPart;
    if (check != Check::InEveryForm) c.KeyboardNo.set("MF2-" + std::to_string(kSaved));
    if (check == Check::OneDuplicate) c.MonitorNo.set("mon-77");
    const std::vector<FormSerial> serials = SerialsOf(state.WorkingForm);
    const std::int32_t expected = check == Check::OneDuplicate ? 1 : check == Check::InEveryForm ? kFullFile - 1 : 0;

    std::int32_t found = 0;
    for (auto _ : run) {
        if (check != Check::None) {
            const DuplicateSerials duplicates = FindDuplicateSerials(
                state, serials, state.FormPosition, kShownDuplicates, [](std::int32_t, std::int32_t) { return false; });
            found = duplicates.count;
            if (duplicates.result != sys::ioOk || found != expected) run.SkipWithError("wrong duplicates found");
        }
        if (WriteFormRecord(state, kSaved, state.WorkingForm, &state.StoredForm) != sys::ioOk)
            run.SkipWithError("the save failed");
        state.StoredForm = state.WorkingForm;
    }
    run.counters["serials"] = static_cast<double>(serials.size());
    run.counters["found"] = found;
    // The next benchmark finds the file as it was made.
    if (WriteFormRecord(state, kSaved, SampleForm(kSaved)) != sys::ioOk) std::abort();
    CloseFormFile(state);
}

BENCHMARK_CAPTURE(BM_SaveOnFullFile, write_only, Check::None)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveOnFullFile, checked_no_duplicate, Check::NoDuplicate)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveOnFullFile, checked_one_duplicate, Check::OneDuplicate)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveOnFullFile, checked_in_every_form, Check::InEveryForm)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
