// --import=csv stays bounded on any input: a header or a row of millions
// of separators, a quote never closed, values far too long. Memory is
// measured by this binary's own operator new (the bytes held at most while
// the import runs, above what was held before it); the messages by their
// size. The bounds are the ones a user can rely on: 64 MB of memory and
// 64 KB of messages.
#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "quillbox/cli/commandline.h"
#include "tests/cli/cli_fixture.h"

namespace {

std::atomic<std::size_t> held{0};
std::atomic<std::size_t> mostHeld{0};

void* Counted(void* p) {
    if (!p) throw std::bad_alloc();
    const std::size_t now = held += malloc_usable_size(p);
    std::size_t most = mostHeld.load();
    while (now > most && !mostHeld.compare_exchange_weak(most, now)) {}
    return p;
}
void Released(void* p) {
    if (!p) return;
    held -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Counted(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size) { return Counted(std::malloc(size ? size : 1)); }
void operator delete(void* p) noexcept { Released(p); }
void operator delete[](void* p) noexcept { Released(p); }
void operator delete(void* p, std::size_t) noexcept { Released(p); }
void operator delete[](void* p, std::size_t) noexcept { Released(p); }

namespace cli_test {
namespace {

constexpr std::size_t kMostMemory = 64u << 20;
constexpr std::size_t kMostMessages = 64u << 10;

struct Measured {
    Outcome outcome;
    std::size_t memory = 0;  // bytes held at most above those held before
};

Measured ImportMeasured(sys::FakeSystem& system, const std::string& csv) {
    system.putFile("/d/gross.csv", csv);
    Measured measured;
    const std::size_t before = held.load();
    mostHeld = before;
    measured.outcome = RunWords(system, {"--import=csv", "/d/gross.csv", "/d/NEU.DAT"});
    measured.memory = mostHeld.load() - before;
    EXPECT_EQ(system.erase("/d/gross.csv"), sys::ioOk);
    return measured;
}

TEST(ImportBounds, HugeHeadersAndRowsStayWithinMemoryAndMessages) {
    const std::string header = "Firma,Ort,Notiz\n";
    std::string commas(20u << 20, ',');
    std::string values;
    values.reserve(20u << 20);
    while (values.size() < (20u << 20)) values += "x,";
    struct Case {
        const char* what;
        std::string csv;
        int status;
        const char* message;  // a part of the messages
    };
    const Case cases[] = {
        {"a header of 5 MB of commas", std::string(5u << 20, ',') + "\nA\n", cli::kExitUsage,
         "Die Kopfzeile nennt keine Spalte eines Formulars."},
        {"a row of 20 MB of commas", header + commas + "\nA,B,C\n", cli::kExitOk,
         "Zeile 2: nur Trennzeichen, keine Werte; übersprungen."},
        {"a row of 20 MB of values", header + values + "\n", cli::kExitUsage, "Zeile 2 hat 10485761 Werte"},
        {"a quote never closed before 20 MB", header + "A,\"B" + commas + "\n", cli::kExitUsage,
         "Zeile 2: Das Anführungszeichen am Anfang eines Werts wird nie geschlossen."},
        {"a value of 20 MB", header + "A,B," + std::string(20u << 20, 'x') + "\n", cli::kExitOk,
         "Spalte \"Notiz\": Der Wert ist länger als 4096 Bytes"},
        {"a header of 20 MB of names", values + "Firma\nA\n", cli::kExitUsage, "Spalten: \"x\", \"x\""},
    };
    commas.clear();
    commas.shrink_to_fit();
    values.clear();
    values.shrink_to_fit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sys::FakeSystem system;
        const Measured run = ImportMeasured(system, c.csv);
        std::printf("[ measured ] %s: %zu KB of memory, %zu bytes of messages\n", c.what, run.memory >> 10,
                    run.outcome.err.size());
        EXPECT_EQ(run.outcome.status, c.status) << run.outcome.err.substr(0, 2000);
        EXPECT_NE(run.outcome.err.find(c.message), std::string::npos) << run.outcome.err.substr(0, 2000);
        EXPECT_LE(run.memory, kMostMemory);
        EXPECT_LE(run.outcome.err.size(), kMostMessages);
    }
}

// Every row with a fault of its own: the messages stop, the forms do not.
TEST(ImportBounds, AFaultInEveryRowGivesAHundredLinesOfMessages) {
    std::string csv = "Firma,Datum,Telefon\n";
    const std::string manyDropped = "€∑∏∫≈≠∞◊" + std::string(300, 'x');
    for (int row = 0; row < 3000; ++row) csv += manyDropped + ",31.2.1993," + manyDropped + "\n";
    sys::FakeSystem system;
    const Measured run = ImportMeasured(system, csv);
    std::printf("[ measured ] 3000 rows with faults: %zu KB of memory, %zu bytes of messages\n", run.memory >> 10,
                run.outcome.err.size());
    ASSERT_EQ(run.outcome.status, cli::kExitOk) << run.outcome.err.substr(0, 2000);
    EXPECT_EQ(system.fileBytes("/d/NEU.DAT")->size(), 3000 * kFormRecordSize);
    EXPECT_NE(run.outcome.err.find("... und "), std::string::npos);
    EXPECT_LE(run.outcome.err.size(), kMostMessages);
    EXPECT_LE(run.memory, kMostMemory);
}

}  // namespace
}  // namespace cli_test
