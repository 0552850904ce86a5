// Reading every form of the form file for the search: all forms in order,
// the same forms whatever the block size, a failure midway, and the
// working form left alone.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/system/fake_system.h"
#include "platform/system/forwarding_file.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formfile.h"
#include "quillbox/output/searchscan.h"
#include "tests/forms/form_bytes.h"

namespace {

using form_bytes::RecordBytes;

FormRecord Form(int n) {
    FormRecord form;
    std::memset(&form, 0, sizeof form);
    form.CustomerPart.Name.set("Kunde " + std::to_string(n));
    return form;
}

std::string FileOf(int count) {
    std::string bytes;
    for (int n = 1; n <= count; ++n) bytes += RecordBytes(Form(n));
    return bytes;
}

// A file whose read number `failAt` (from 1) fails with 161; the others
// pass through. Short reads of at most `chunk` bytes show that blocks are
// filled across several calls.
class FlakyFile final : public sys::ForwardingFile {
public:
    FlakyFile(std::unique_ptr<sys::File> file, int failAt, std::size_t chunk)
        : ForwardingFile(std::move(file)), failAt_(failAt), chunk_(chunk) {}
    sys::IoResult read(void* buffer, std::size_t size, std::size_t& got) override {
        if (++reads == failAt_) return sys::ioReadFault;
        return inner().read(buffer, std::min(size, chunk_), got);
    }
    int reads = 0;

private:
    int failAt_;
    std::size_t chunk_;
};

class SearchScanTest : public ::testing::Test {
protected:
    sys::FakeSystem system;
    FormState state;

    FlakyFile* open(const std::string& bytes, int failAt = 0, std::size_t chunk = SIZE_MAX) {
        system.putFile("/app/K.DAT", bytes);
        std::unique_ptr<sys::File> file;
        EXPECT_EQ(system.open("/app/K.DAT", sys::OpenMode::ReadWrite, file), sys::ioOk);
        auto flaky = std::make_unique<FlakyFile>(std::move(file), failAt, chunk);
        FlakyFile* seen = flaky.get();
        AdoptFormFile(state, "/app/K.DAT", std::move(flaky));
        return seen;
    }

    // The numbers visited, each checked against the name its form carries.
    std::vector<std::int32_t> scan(sys::IoResult expected, std::size_t recordsPerRead = kScanRecordsPerRead) {
        FormRecord record;
        std::vector<std::int32_t> numbers;
        const sys::IoResult io = ScanFormFile(state, record, [&](std::int32_t number, const FormRecord& scan) {
            EXPECT_EQ(&scan, &record);
            EXPECT_EQ(scan.CustomerPart.Name.get(), "Kunde " + std::to_string(number));
            numbers.push_back(number);
        }, recordsPerRead);
        EXPECT_EQ(io, expected);
        return numbers;
    }
};

std::vector<std::int32_t> OneTo(int count) {
    std::vector<std::int32_t> numbers;
    for (int n = 1; n <= count; ++n) numbers.push_back(n);
    return numbers;
}

TEST_F(SearchScanTest, EveryFormInOrderWhateverTheBlockSize) {
    struct Case {
        std::size_t recordsPerRead;
        std::size_t chunk;  // largest piece one read call returns
    } cases[] = {{1, SIZE_MAX}, {3, SIZE_MAX}, {64, SIZE_MAX}, {200, SIZE_MAX}, {4, 1000}, {0, SIZE_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.recordsPerRead << " records per read, pieces of " << c.chunk);
        state = FormState{};
        open(FileOf(130), 0, c.chunk);
        EXPECT_EQ(scan(sys::ioOk, c.recordsPerRead), OneTo(130));
        EXPECT_EQ(state.FormPosition, 130);
    }
}

TEST_F(SearchScanTest, ReadsManyRecordsPerCall) {
    FlakyFile* file = open(FileOf(130));
    scan(sys::ioOk, 64);
    EXPECT_EQ(file->reads, 3);
}

TEST_F(SearchScanTest, AFailedReadEndsTheScanWithItsCode) {
    open(FileOf(130), 2);
    EXPECT_EQ(scan(sys::ioReadFault, 64), OneTo(64));  // the first block was seen
    EXPECT_EQ(state.FormPosition, 64);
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

}  // namespace
