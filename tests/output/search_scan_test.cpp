// Reading every form of the form file for the search: all forms in order,
// the same forms whatever the step size, a failure midway, a file cut
// short, and the working form left alone; the search over it when every
// form holds the text, and one ended between two steps.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/system/forwarding_file.h"
#include "platform/ui/data/stringcollection.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formfile.h"
#include "quillbox/output/searchmatch.h"
#include "quillbox/output/searchrun.h"
#include "quillbox/output/searchscan.h"
#include "tests/forms/form_bytes.h"

namespace {

using form_bytes::RecordBytes;

// The whole record is zeroed before the name is set, so two calls with the same number give the
// same bytes throughout. That lets a test rebuild any form from its number and compare complete
// images.
FormRecord Form(int n) {
    FormRecord form;
    std::memset(&form, 0, sizeof form);
    form.CustomerPart.Name.set("Kunde " + std::to_string(n));
    return form;
}

// Form n lies at byte offset (n - 1) * record size, so numbering starts at 1 as in the scan; a
// count of 0 gives an empty file.
std::string FileOf(int count) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) bytes += RecordBytes(Form(n));
    return bytes;
}

// A file whose read number `failAt` (from 1) fails with 161; the others
// pass through.
class FlakyFile final : public sys::ForwardingFile {
public:
    // With `failAt` 0 no read fails, because the count is already 1 when the first read is
    // compared.
    FlakyFile(std::unique_ptr<sys::File> file, int failAt) : ForwardingFile(std::move(file)), failAt_(failAt) {}
    sys::IoResult readView(std::size_t size, const unsigned char*& bytes, std::size_t& got) override {
        // The failing read is counted too but never reaches the inner file, and `bytes` and `got`
        // stay as the caller left them.
        if (++reads == failAt_) return sys::ioReadFault;
        return inner().readView(size, bytes, got);
    }
    int reads = 0;

private:
    int failAt_;
};

class SearchScanTest : public ::testing::Test {
protected:
    // Declared before `state` and so destroyed after it: the file held by the state goes away
    // while the system still exists.
    sys::FakeSystem system;
    FormState state;

    // The state takes over the file; the returned pointer only looks at it, for the read count,
    // and is valid just as long as the state keeps that file.
    FlakyFile* open(const std::string& bytes, int failAt = 0) {
        system.putFile("/app/K.DAT", bytes);
        std::unique_ptr<sys::File> file;
        EXPECT_EQ(system.open("/app/K.DAT", sys::OpenMode::ReadWrite, file), sys::ioOk);
        auto flaky = std::make_unique<FlakyFile>(std::move(file), failAt);
        FlakyFile* seen = flaky.get();
        AdoptFormFile(state, "/app/K.DAT", std::move(flaky));
        return seen;
    }

    // The numbers visited, each checked against the bytes of its form.
    std::vector<std::int32_t> scan(sys::IoResult expected, std::size_t recordsPerStep = kScanRecordsPerStep) {
        std::vector<std::int32_t> numbers;
        FormScan scan(state, recordsPerStep);
        // The body runs only after a step that returns true, comparing the running count with the
        // forms visited so far. How the scan ended is judged by `result()` after the loop.
        while (scan.step([&](std::int32_t number, const unsigned char* image) {
            // The length is given explicitly because the image holds zero bytes, at which a plain
            // C string would end.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(image), kFormRecordSize), RecordBytes(Form(number)));
            numbers.push_back(number);
        })) {
            EXPECT_EQ(scan.scanned(), static_cast<std::int32_t>(numbers.size()));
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

TEST_F(SearchScanTest, EveryFormInOrderWhateverTheStepSize) {
    // A step is read in pieces of at most 128 records.
    const struct {
        std::size_t recordsPerStep;
        // Calls of `readView` for 130 forms: 3 per step needs 43 full steps and one for the last
        // form, 44 in all; 64 needs 64 + 64 + 2; 200 is split into 128 + 2. A step size of 0 reads
        // like 1. No extra read is spent on finding the end.
        int reads;
    } cases[] = {{1, 130}, {3, 44}, {64, 3}, {200, 2}, {0, 130}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.recordsPerStep << " records per step");
        // A fresh state drops the file of the previous case, so its pointer must not be used
        // again; position and read count start anew.
        state = FormState{};
        FlakyFile* file = open(FileOf(130));
        EXPECT_EQ(scan(sys::ioOk, c.recordsPerStep), OneTo(130));
        EXPECT_EQ(state.FormPosition, 130);
        EXPECT_EQ(file->reads, c.reads);
    }
}

TEST_F(SearchScanTest, AFileShorterThanItsSizeSaidEndsWithReadError) {
    FlakyFile* file = open(FileOf(3));
    FormScan scan(state, 2);
    std::vector<std::int32_t> numbers;
    const auto visit = [&](std::int32_t number, const unsigned char*) { numbers.push_back(number); };
    ASSERT_TRUE(scan.step(visit));
    // The scan began with three forms. Now 100 bytes of the third are left, so the second step
    // reads short: it must report an error and not hand the partial form to the visitor.
    system.putFile("/app/K.DAT", FileOf(3).substr(0, 2 * kFormRecordSize + 100));  // cut by someone else
    EXPECT_FALSE(scan.step(visit));
    EXPECT_EQ(scan.result(), sys::ioDiskReadError);
    EXPECT_EQ(numbers, OneTo(2));
    EXPECT_EQ(file->reads, 2);
}

TEST_F(SearchScanTest, AFailedReadEndsTheScanWithItsCode) {
    open(FileOf(130), 2);
    EXPECT_EQ(scan(sys::ioReadFault, 64), OneTo(64));  // the first step was seen
    // The position stays at the last form of the step that succeeded; the failed read of forms 65
    // to 128 does not move it.
    EXPECT_EQ(state.FormPosition, 64);
}

TEST_F(SearchScanTest, WorkingFormStaysAsItWas) {
    open(FileOf(5));
    // No form in the file is number 99, so a record read into the working form would change the
    // name.
    state.WorkingForm = Form(99);
    state.FormPosition = 3;
    scan(sys::ioOk);
    EXPECT_EQ(state.WorkingForm.CustomerPart.Name.get(), "Kunde 99");
}

TEST_F(SearchScanTest, EmptyAndMissingFiles) {
    // This check has to come before `open`: no file at all is an error, while an empty file ends
    // normally without a visit.
    EXPECT_EQ(scan(sys::ioFileNotOpen), std::vector<std::int32_t>{});
    open("");
    EXPECT_EQ(scan(sys::ioOk), std::vector<std::int32_t>{});
}

// Every form holds the text: each number once, in order, whatever the step.
TEST_F(SearchScanTest, WhenEveryFormMatchesEachNumberIsListedOnceInOrder) {
    open(FileOf(130));
    std::vector<std::string> expected;
    // Numbers fill five columns, as in "    1", "   42" and "  130". The town is empty in these
    // forms, so each line ends with the second comma and a blank.
    for (int n = 1; n <= 130; ++n)
        expected.push_back(std::string(n < 10    ? 4
                                       : n < 100 ? 3
                                                 : 2,
                                       ' ') +
                           std::to_string(n) + ", Kunde " + std::to_string(n) + ", ");
    // One form at a time, steps that do not divide 130 evenly (18 * 7 + 4), and a step larger than
    // the file.
    for (const std::size_t recordsPerStep : {1, 7, 1024}) {
        TStringCollection lines(10, 5);
        FormRecord last;
        const SearchOutcome outcome =
            SearchFormFile(state, SearchMatcher(SearchKey("kUNDE")), lines, last, {}, recordsPerStep);
        EXPECT_EQ(outcome.result, sys::ioOk);
        EXPECT_FALSE(outcome.interrupted);
        std::vector<std::string> got;
        for (int i = 0; i < lines.count(); ++i) got.push_back(lines.at(i));
        EXPECT_EQ(got, expected) << recordsPerStep << " records per step";
        EXPECT_EQ(RecordBytes(last), RecordBytes(Form(130)));
    }
}

TEST_F(SearchScanTest, AnInterruptedSearchKeepsTheFormsFoundSoFar) {
    open(FileOf(10));
    TStringCollection lines(10, 5);
    FormRecord last;
    std::vector<std::int32_t> asked;
    // With 3 forms per step the callback is asked at 3 and at 6; its true at 6 ends the search, so
    // forms 7 to 10 add no line.
    const SearchOutcome outcome = SearchFormFile(
        state, SearchMatcher(SearchKey("kunde")), lines, last,
        [&](std::int32_t scanned, std::int32_t total) {
            EXPECT_EQ(total, 10);
            asked.push_back(scanned);
            return scanned == 6;
        },
        3);
    EXPECT_TRUE(outcome.interrupted);
    // Stopping on request is not an error: only `interrupted` tells it from a complete search.
    EXPECT_EQ(outcome.result, sys::ioOk);
    EXPECT_EQ(asked, (std::vector<std::int32_t>{3, 6}));
    EXPECT_EQ(lines.count(), 6);
    EXPECT_EQ(RecordBytes(last), RecordBytes(Form(6)));
}

}  // namespace
