// Reading every form of the form file for the search: all forms in order,
// the same forms whatever the step size and the number of reading threads,
// only those that pass a test, a failure midway, a file cut short, and the
// working form left alone; the search over it when every form holds the
// text, and one ended between two steps.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/system/forwarding_file.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formstore.h"
#include "quillbox/store/searchmatch.h"
#include "quillbox/store/searchresults.h"
#include "quillbox/store/searchrun.h"
#include "quillbox/store/searchscan.h"
#include "tests/store/form_bytes.h"

namespace {

using form_bytes::RecordBytes;

// All zero but the name (not even the IRQ lines' blanks), so a key
// matches the name or nothing.
FormRecord Form(int n) {
    FormRecord form;
    std::memset(&form, 0, sizeof form);
    form.CustomerPart.Name.set("Kunde " + std::to_string(n));
    return form;
}

std::string FileOf(int count) { return form_bytes::FileOfForms(count, Form); }

// A file whose read of the piece that starts at form `failAt` (from 1)
// fails with 161; the others pass through. The pieces may be read on
// several threads at once. With `fillsBuffer` the failing read first
// writes over the whole buffer, as a medium that fails midway leaves what
// it had transferred.
class FlakyFile final : public sys::ForwardingFile {
public:
    FlakyFile(std::unique_ptr<sys::File> file, int failAt) : ForwardingFile(std::move(file)), failAt_(failAt) {}
    sys::IoResult readAt(std::int64_t offset, void* buffer, std::size_t size, std::size_t& got) override {
        ++reads;
        if (offset == static_cast<std::int64_t>(failAt_ - 1) * static_cast<std::int64_t>(kFormRecordSize)) {
            if (fillsBuffer) std::memset(buffer, 0xEE, size);
            return sys::ioReadFault;
        }
        return inner().readAt(offset, buffer, size, got);
    }
    std::atomic<int> reads{0};
    bool fillsBuffer = false;

private:
    int failAt_;
};

class SearchScanTest : public ::testing::Test {
protected:
    void SetUp() override {
        system.setCriticalErrorHook([this](int code, const std::string&) {
            hookCalls.push_back(code);
            EXPECT_EQ(std::this_thread::get_id(), testThread);
        });
    }

    sys::FakeSystem system;
    FormStore state;
    std::vector<int> hookCalls;
    const std::thread::id testThread = std::this_thread::get_id();

    FlakyFile* open(const std::string& bytes, int failAt = 0) {
        system.putFile("/app/K.DAT", bytes);
        std::unique_ptr<sys::File> file;
        EXPECT_EQ(system.open("/app/K.DAT", sys::OpenMode::ReadWrite, file), sys::ioOk);
        auto flaky = std::make_unique<FlakyFile>(std::move(file), failAt);
        FlakyFile* seen = flaky.get();
        AdoptFormFile(state, "/app/K.DAT", std::move(flaky), &system);
        return seen;
    }

    // The numbers visited, each checked against the bytes of its form while
    // it is lent, and the position after each step.
    std::vector<std::int32_t> scan(sys::IoResult expected, std::size_t recordsPerStep = kScanRecordsPerStep,
                                   FormImageTest test = {}, FormImageFilter filter = {}) {
        std::vector<std::int32_t> numbers;
        FormScan scan(state, std::move(test), recordsPerStep);
        if (filter) scan.filterBy(std::move(filter));
        const auto visit = [&](std::int32_t number, const unsigned char* image) {
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(image), kFormRecordSize), RecordBytes(Form(number)));
            numbers.push_back(number);
        };
        for (bool more = true; more;) {
            more = scan.step(visit);
            EXPECT_EQ(state.FormPosition, scan.scanned());
        }
        EXPECT_EQ(scan.result(), expected);
        return numbers;
    }
};

std::vector<std::int32_t> OneTo(int count) {
    std::vector<std::int32_t> numbers;
    for (int n = 1; n <= count; ++n) numbers.push_back(n);
    return numbers;
}

// Whatever the step and however many threads read: every form once, in
// order, read in pieces of 64 forms.
TEST_F(SearchScanTest, EveryFormInOrderWhateverTheStepSizeAndThreads) {
    const std::size_t steps[] = {1, 3, 64, 200, 1024, 0};
    for (const int processors : {1, 2, 4, 8}) {
        for (const std::size_t recordsPerStep : steps) {
            SCOPED_TRACE(testing::Message() << recordsPerStep << " records per step, " << processors << " processors");
            state = FormStore{};
            system.setProcessors(processors);
            FlakyFile* file = open(FileOf(700));
            EXPECT_EQ(scan(sys::ioOk, recordsPerStep), OneTo(700));
            EXPECT_EQ(file->reads, 11);
        }
    }
}

// With a test, only the forms that pass it are shown, in order; it runs on
// the reading threads. A filter looks at a piece's forms first: the test
// is then asked only about the forms it lets through, and a form is shown
// when both pass it.
TEST_F(SearchScanTest, ATestedScanShowsThePassedFormsInOrder) {
    std::vector<std::int32_t> sevens, evenSevens;  // the forms whose name holds a 7
    for (int n = 1; n <= 1000; ++n) {
        if (std::to_string(n).find('7') == std::string::npos) continue;
        sevens.push_back(n);
        if (n % 2 == 0) evenSevens.push_back(n);
    }
    const SearchMatcher matcher(SearchKey("7"));
    for (const bool filtered : {false, true}) {
        for (const int processors : {1, 3, 4}) {
            for (const std::size_t recordsPerStep : {7, 1024}) {
                SCOPED_TRACE(testing::Message() << recordsPerStep << " records per step, " << processors
                                                << " processors" << (filtered ? ", filtered" : ""));
                state = FormStore{};
                system.setProcessors(processors);
                open(FileOf(1000));
                std::atomic<int> tested{0};
                FormImageFilter filter;
                if (filtered) {
                    filter = [&](const unsigned char* images, std::size_t count) {
                        EXPECT_LE(count, ScanPieces::kFormsPerPiece);
                        return matcher.matchesAmong(images, count);
                    };
                }
                EXPECT_EQ(scan(
                              sys::ioOk, recordsPerStep,
                              [&](std::int32_t number, const unsigned char* image, std::string& text) {
                                  ++tested;
                                  text = std::to_string(number);
                                  return filtered ? number % 2 == 0 : matcher.matches(image);
                              },
                              filter),
                          filtered ? evenSevens : sevens);
                EXPECT_EQ(tested, filtered ? static_cast<int>(sevens.size()) : 1000);
            }
        }
    }
}

TEST_F(SearchScanTest, UpToThreeThreadsAndNoMoreThanPiecesEachBesideTheCaller) {
    const struct {
        int processors, forms, threads;
    } cases[] = {{1, 1000, 1}, {2, 1000, 2}, {4, 1000, 3}, {15, 1000, 3}, {4, 100, 2}, {4, 5, 1}};
    for (const auto& c : cases) {
        state = FormStore{};
        system.setProcessors(c.processors);
        open(FileOf(c.forms));
        const int keptOff = system.threadsKeptOff();
        FormScan scan(state);
        EXPECT_EQ(scan.threads(), 1);
        scan.step([](std::int32_t, const unsigned char*) {});
        EXPECT_EQ(scan.threads(), c.threads) << c.processors << " processors, " << c.forms << " forms";
        // Each helper is set beside the caller's processor.
        EXPECT_EQ(system.threadsKeptOff() - keptOff, c.threads - 1);
    }
}

TEST_F(SearchScanTest, AScanAskedToReadOnTheCallingThreadStartsNoHelper) {
    system.setProcessors(4);
    open(FileOf(1000));
    const int keptOff = system.threadsKeptOff();
    FormScan scan(state);
    scan.readOnCallingThreadOnly();
    std::int32_t seen = 0;
    while (scan.step([&](std::int32_t number, const unsigned char*) { EXPECT_EQ(number, ++seen); })) {}
    EXPECT_EQ(seen, 1000);
    EXPECT_EQ(scan.threads(), 1);
    EXPECT_EQ(system.threadsKeptOff(), keptOff);
}

TEST_F(SearchScanTest, AFileShorterThanItsSizeSaidEndsWithReadError) {
    FlakyFile* file = open(FileOf(3));
    FormScan scan(state, 2);
    system.putFile("/app/K.DAT", FileOf(3).substr(0, 2 * kFormRecordSize + 100));  // cut by someone else
    std::vector<std::int32_t> numbers;
    const auto visit = [&](std::int32_t number, const unsigned char*) { numbers.push_back(number); };
    ASSERT_TRUE(scan.step(visit));
    EXPECT_FALSE(scan.step(visit));
    EXPECT_EQ(scan.result(), sys::ioDiskReadError);
    EXPECT_EQ(numbers, OneTo(2));
    EXPECT_EQ(file->reads, 1);
    EXPECT_TRUE(hookCalls.empty());
}

// The forms before the failed piece are shown, then the code, which has
// been through the hook on the caller's thread, once.
TEST_F(SearchScanTest, AFailedReadEndsTheScanWithItsCode) {
    for (const int processors : {1, 4}) {
        SCOPED_TRACE(testing::Message() << processors << " processors");
        state = FormStore{};
        hookCalls.clear();
        system.setProcessors(processors);
        open(FileOf(700), 257);  // the fifth piece
        EXPECT_EQ(scan(sys::ioReadFault, 64), OneTo(256));
        EXPECT_EQ(state.FormPosition, 256);
        EXPECT_EQ(hookCalls, std::vector<int>{sys::ceReadFault});
    }
}

// A failed read that wrote over its buffer first: each form was shown
// whole while it was lent, and what came after the failure is never
// shown. With one processor the failed piece is read into the buffer the
// piece before it was shown from.
TEST_F(SearchScanTest, AFailedReadThatFilledItsBufferSpoilsNoFormShown) {
    for (const int processors : {1, 2, 4}) {
        for (const std::size_t recordsPerStep : {64, 1024}) {
            SCOPED_TRACE(testing::Message() << recordsPerStep << " records per step, " << processors << " processors");
            state = FormStore{};
            hookCalls.clear();
            system.setProcessors(processors);
            open(FileOf(700), 257)->fillsBuffer = true;
            EXPECT_EQ(scan(sys::ioReadFault, recordsPerStep), OneTo(256));
            EXPECT_EQ(hookCalls, std::vector<int>{sys::ceReadFault});
        }
    }
}

// The fake's failure rules hold for reads on several threads: whichever
// read is the second fails, and the forms of the pieces before it are shown.
TEST_F(SearchScanTest, AFailureRuleFiresOnceAmongThreads) {
    system.setProcessors(4);
    open(FileOf(1000));
    system.addFailure({sys::Operation::Read, "/app/K.DAT", sys::ioReadFault, 1, 1});
    const std::vector<std::int32_t> numbers = scan(sys::ioReadFault);
    EXPECT_LT(numbers.size(), 1000u);
    EXPECT_EQ(numbers.size() % ScanPieces::kFormsPerPiece, 0u);
    EXPECT_EQ(numbers, OneTo(static_cast<int>(numbers.size())));
    EXPECT_EQ(system.pendingFailures(), 0u);
    EXPECT_EQ(hookCalls, std::vector<int>{sys::ceReadFault});
}

TEST_F(SearchScanTest, WorkingFormStaysAsItWas) {
    open(FileOf(5));
    state.WorkingForm = Form(99);
    state.FormPosition = 3;
    scan(sys::ioOk);
    EXPECT_EQ(state.WorkingForm.CustomerPart.Name.get(), "Kunde 99");
}

TEST_F(SearchScanTest, EmptyAndMissingFiles) {
    EXPECT_EQ(scan(sys::ioFileNotOpen), std::vector<std::int32_t>{});
    open("");
    EXPECT_EQ(scan(sys::ioOk), std::vector<std::int32_t>{});
}

// Every form holds the text: each number once, in order, whatever the step.
TEST_F(SearchScanTest, WhenEveryFormMatchesEachNumberIsListedOnceInOrder) {
    open(FileOf(130));
    std::vector<std::string> expected;
    for (int n = 1; n <= 130; ++n)
        expected.push_back(std::string(n < 10    ? 4
                                       : n < 100 ? 3
                                                 : 2,
                                       ' ') +
                           std::to_string(n) + ", Kunde " + std::to_string(n) + ", ");
    for (const int processors : {1, 4}) {
        system.setProcessors(processors);
        for (const std::size_t recordsPerStep : {1, 7, 1024}) {
            SearchResults lines;
            const SearchOutcome outcome =
                SearchFormFile(state, SearchMatcher(SearchKey("kUNDE")), lines, {}, recordsPerStep);
            EXPECT_EQ(outcome.result, sys::ioOk);
            EXPECT_FALSE(outcome.interrupted);
            std::vector<std::string> got;
            for (int i = 0; i < lines.count(); ++i) {
                got.push_back(std::string(lines.line(i)));
                EXPECT_EQ(lines.number(i), i + 1);
            }
            EXPECT_EQ(got, expected) << recordsPerStep << " records per step, " << processors << " processors";
            EXPECT_EQ(state.FormPosition, 130);
        }
    }
}

// The search keeps only what its test made of each form, so the readers go
// on well ahead of it: over a file of more pieces than they read ahead,
// with helpers or without, every form that holds the key is listed once,
// in order, and a failed read ends the list at the piece before it.
TEST_F(SearchScanTest, ASearchFarAheadOfItsCallerListsEachFoundFormOnceInOrder) {
    constexpr int kForms = 5000;  // 79 pieces
    constexpr int kFailAt = 70 * 64 + 1;
    for (const bool failing : {false, true}) {
        std::vector<std::int32_t> expected;
        for (int n = 1; n <= kForms && (!failing || n < kFailAt); ++n)
            if (std::to_string(n).find("7") != std::string::npos) expected.push_back(n);
        for (const int processors : {1, 2, 4}) {
            for (const std::size_t recordsPerStep : {7, 1024}) {
                SCOPED_TRACE(testing::Message() << recordsPerStep << " records per step, " << processors
                                                << " processors" << (failing ? ", a read fails" : ""));
                state = FormStore{};
                hookCalls.clear();
                system.setProcessors(processors);
                open(FileOf(kForms), failing ? kFailAt : 0);
                SearchResults results;
                const SearchOutcome outcome =
                    SearchFormFile(state, SearchMatcher(SearchKey("7")), results, {}, recordsPerStep);
                EXPECT_EQ(outcome.result, failing ? sys::ioReadFault : sys::ioOk);
                std::vector<std::int32_t> numbers;
                for (int i = 0; i < results.count(); ++i) {
                    numbers.push_back(results.number(i));
                    ASSERT_NE(results.line(i).find("Kunde " + std::to_string(results.number(i)) + ","),
                              std::string_view::npos);
                }
                EXPECT_EQ(numbers, expected);
                EXPECT_EQ(hookCalls.size(), failing ? 1u : 0u);
            }
        }
    }
}

// The results hold the forms of the last search only.
TEST_F(SearchScanTest, ASearchDropsTheResultsOfTheOneBefore) {
    open(FileOf(12));
    SearchResults results;
    EXPECT_EQ(SearchFormFile(state, SearchMatcher(SearchKey("kunde")), results, {}).result, sys::ioOk);
    EXPECT_EQ(results.count(), 12);
    EXPECT_EQ(SearchFormFile(state, SearchMatcher(SearchKey("kunde 1")), results, {}).result, sys::ioOk);
    std::vector<std::string> got;
    for (int i = 0; i < results.count(); ++i)
        got.push_back(std::to_string(results.number(i)) + ":" + std::string(results.line(i)));
    EXPECT_EQ(got, (std::vector<std::string>{"1:    1, Kunde 1, ", "10:   10, Kunde 10, ", "11:   11, Kunde 11, ",
                                             "12:   12, Kunde 12, "}));
}

TEST_F(SearchScanTest, AnInterruptedSearchKeepsTheFormsFoundSoFar) {
    open(FileOf(10));
    SearchResults lines;
    std::vector<std::int32_t> asked;
    const SearchOutcome outcome = SearchFormFile(
        state, SearchMatcher(SearchKey("kunde")), lines,
        [&](std::int32_t scanned, std::int32_t total) {
            EXPECT_EQ(total, 10);
            asked.push_back(scanned);
            return scanned == 6;
        },
        3);
    EXPECT_TRUE(outcome.interrupted);
    EXPECT_EQ(outcome.result, sys::ioOk);
    EXPECT_EQ(asked, (std::vector<std::int32_t>{3, 6}));
    EXPECT_EQ(lines.count(), 6);
    EXPECT_EQ(state.FormPosition, 6);  // the last form read
}

}  // namespace
