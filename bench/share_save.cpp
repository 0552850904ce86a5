// A save (F2) of one form of a form file on a share against `cp` of a file
// of one form's size to the same share, pair by pair. F2 is what the
// program does for it: the duplicate serial number check over every other
// form, then the write of the form's record with its checks. Each save
// changes the form, as a user's edit does. The cp is a whole process, as a
// user runs it; the first pairs warm the share's connection and are not
// counted. Between two steps the program waits a moment, untimed: a FUSE
// client closes a file on the server after close() has returned, and that
// tail of one step would otherwise be timed with the next.
//
//   share_save FILE NUMBER RUNS CP_SOURCE CP_TARGET
//   share_save FILE NUMBER RUNS - -      RUNS saves alone, no cp, nothing
//                                        printed: for timing whole
//                                        processes from outside
//
// Prints, for the saves and the cps, the median, fastest and slowest wall
// time and the median CPU time (user + system; the cp's as a child's), and
// the median of the ratio save / cp taken pair by pair.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include "bench/benchfiles.h"
#include "platform/system/posix_system.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/output/serialcheck.h"
#include "quillbox/store/duplicateserials.h"
#include "quillbox/store/formfile.h"

extern char** environ;

namespace {

constexpr int kWarmUp = 3;
constexpr long kSettleNs = 30'000'000;

void Settle() {
    const timespec pause{0, kSettleNs};
    nanosleep(&pause, nullptr);
}

double WallMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double CpuMs(int who) {
    rusage usage{};
    getrusage(who, &usage);
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Sample {
    double wall, cpu;
};

// F2 on the loaded form: the check of its serial numbers, then the write.
bool Save(FormState& state, std::int32_t number, int run) {
    // A changed form, as typed: the run's number in the name.
    state.WorkingForm.CustomerPart.Name.set("Sicherung " + std::to_string(run));
    const std::vector<FormSerial> serials = SerialsOf(state.WorkingForm);
    const DuplicateSerials duplicates = FindDuplicateSerials(state, serials, number, kShownDuplicates,
                                                             [](std::int32_t, std::int32_t) { return false; });
    if (duplicates.result != sys::ioOk) return false;
    if (WriteFormRecord(state, number, state.WorkingForm, &state.StoredForm) != sys::ioOk) return false;
    state.StoredForm = state.WorkingForm;
    return true;
}

bool Copy(const char* source, const char* target) {
    const char* argv[] = {"cp", source, target, nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "cp", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Print(const char* what, const std::vector<Sample>& samples) {
    std::vector<double> wall, cpu;
    for (const Sample& s : samples) {
        wall.push_back(s.wall);
        cpu.push_back(s.cpu);
    }
    std::printf("%-6s wall median %7.2f ms (fastest %7.2f, slowest %7.2f), cpu median %6.2f ms\n", what, Median(wall),
                *std::min_element(wall.begin(), wall.end()), *std::max_element(wall.begin(), wall.end()), Median(cpu));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s FILE NUMBER RUNS CP_SOURCE CP_TARGET\n", argv[0]);
        return 2;
    }
    const std::int32_t number = std::atoi(argv[2]);
    const int runs = std::atoi(argv[3]);
    const bool paired = std::string(argv[4]) != "-";
    sys::PosixSystem system;
    FormState state;
    if (!OpenFormFile(system, state, argv[1]) || number < 1 || number > FormRecordCount(state) ||
        runs < (paired ? 1 : 0)) {
        std::fprintf(stderr, "%s: cannot open, or no form %d\n", argv[1], number);
        return 1;
    }
    const std::int32_t forms = FormRecordCount(state);
    if (ReadFormRecord(state, number, state.StoredForm) != sys::ioOk) return 1;
    state.WorkingForm = state.StoredForm;
    state.FormPosition = number;
    state.FormStored = true;

    std::vector<Sample> saves, copies;
    std::vector<double> ratios;
    const int warmUp = paired ? kWarmUp : 0;
    for (int run = 0; run < warmUp + runs; ++run) {
        double wall = WallMs(), cpu = CpuMs(RUSAGE_SELF);
        if (!Save(state, number, run)) {
            std::fprintf(stderr, "the save failed\n");
            return 1;
        }
        const Sample save{WallMs() - wall, CpuMs(RUSAGE_SELF) - cpu};
        if (!paired) continue;
        Settle();
        wall = WallMs();
        cpu = CpuMs(RUSAGE_CHILDREN);
        if (!Copy(argv[4], argv[5])) {
            std::fprintf(stderr, "cp failed\n");
            return 1;
        }
        const Sample copy{WallMs() - wall, CpuMs(RUSAGE_CHILDREN) - cpu};
        Settle();
        if (run < warmUp) continue;
        saves.push_back(save);
        copies.push_back(copy);
        ratios.push_back(save.wall / copy.wall);
    }
    CloseFormFile(state);
    if (!paired) return 0;
    std::printf("%d pairs, form %d of %d forms\n", runs, number, forms);
    Print("F2", saves);
    Print("cp", copies);
    std::printf("F2 / cp, pair by pair: median %.2f (goal: at most 3)\n", Median(ratios));
    return 0;
}
