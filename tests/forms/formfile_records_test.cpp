// Reading and writing single records of the form file: one whole record at
// its offset per access, the position following it, failures changing
// nothing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/system/fake_system.h"
#include "platform/system/forwarding_file.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/forms/formfile.h"
#include "tests/forms/form_fixture.h"

namespace form_test {
namespace {

struct Access {
    char kind;  // 'r' read, 'w' write
    std::int64_t offset;
    std::size_t size;
    bool operator==(const Access&) const = default;
};

// A file that logs where each read and write happens.
class RecordingFile : public sys::ForwardingFile {
public:
    // Takes ownership of the opened file but only refers to `log`, which must exist for as long as
    // reads and writes go through this object.
    RecordingFile(std::unique_ptr<sys::File> inner, std::vector<Access>& log)
        : ForwardingFile(std::move(inner)), log_(log) {}
    sys::IoResult read(void* buffer, std::size_t size, std::size_t& got) override {
        // Logged before the transfer, because the transfer moves the position; an access that then
        // fails is in the log as well.
        log_.push_back({'r', here(), size});
        return inner().read(buffer, size, got);
    }
    sys::IoResult write(const void* buffer, std::size_t size) override {
        log_.push_back({'w', here(), size});
        return inner().write(buffer, size);
    }

private:
    std::int64_t here() {
        // No real offset is -1, so a position query that sets nothing stands out in the log.
        std::int64_t at = -1;
        inner().position(at);
        return at;
    }
    std::vector<Access>& log_;
};

class FormRecordsTest : public ::testing::Test {
protected:
    // Opens a file of these bytes as the form file of `state`.
    void open(const std::string& bytes) {
        ASSERT_TRUE(system.putFile("/f.dat", bytes));
        std::unique_ptr<sys::File> file;
        ASSERT_EQ(system.open("/f.dat", sys::OpenMode::ReadWrite, file), sys::ioOk);
        // The wrapper goes in before the code under test sees the file, so each of its reads and
        // writes is logged. Opening again replaces the previous file, which lets one test go
        // through several contents.
        state.FormFile = std::make_unique<RecordingFile>(std::move(file), log);
        state.FormFileOpen = true;
    }
    std::string bytes() const { return system.fileBytes("/f.dat").value_or(""); }

    sys::FakeSystem system;
    FormState state;
    std::vector<Access> log;
    const std::string threeForms = FormFileBytes({FormNamed("Form 1"), FormNamed("Form 2"), FormNamed("Form 3")});
};

TEST_F(FormRecordsTest, ReadingAFormReadsItsRecordAlone) {
    open(threeForms);
    FormRecord form{};
    ASSERT_EQ(ReadFormRecord(state, 2, form), sys::ioOk);
    EXPECT_EQ(NameOf(form), "Form 2");
    EXPECT_EQ(state.FormPosition, 2);
    // Form 2 starts at (2 - 1) * 2167 = 2167. The single entry also shows that the record is
    // fetched in one read, with none of its neighbours.
    EXPECT_EQ(log, (std::vector<Access>{{'r', 2167, 2167}}));
}

TEST_F(FormRecordsTest, FailedReadsLeaveRecordAndPosition) {
    // Form 4 would start at 3 * 2167 = 6501, exactly the end of the file. In the cut file form 3
    // starts at 4334 and has only 100 of its 2167 bytes. Form 0 would lie before the start of the
    // file.
    struct Case {
        const char* name;
        std::string file;
        std::int32_t number;
        sys::IoResult expected;
    } cases[] = {
        {"past the last form", threeForms, 4, sys::ioDiskReadError},
        {"a record cut short", threeForms.substr(0, 2 * 2167 + 100), 3, sys::ioDiskReadError},
        {"before the first form", threeForms, 0, sys::ioDiskReadError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.file);
        // Position 1 is none of the numbers asked for, so a failed read that moved it would be
        // noticed; the name "kept" does the same for the record.
        state.FormPosition = 1;
        FormRecord form = FormNamed("kept");
        EXPECT_EQ(ReadFormRecord(state, c.number, form), c.expected);
        EXPECT_EQ(NameOf(form), "kept");
        EXPECT_EQ(state.FormPosition, 1);
    }
    FormState closed;
    FormRecord form{};
    EXPECT_EQ(ReadFormRecord(closed, 1, form), sys::ioFileNotOpen);
}

TEST_F(FormRecordsTest, ACountIgnoresBytesBeyondTheLastWholeRecord) {
    // 3 * 2167 + 100 = 6601 bytes: three whole records and a rest that does not count.
    open(threeForms + std::string(100, 'x'));
    EXPECT_EQ(FormRecordCount(state), 3);
    FormState closed;
    EXPECT_EQ(FormRecordCount(closed), 0);
}

TEST_F(FormRecordsTest, WritingAppendsOrReplacesOneRecord) {
    open(threeForms);
    ASSERT_EQ(WriteFormRecord(state, 4, FormNamed("Form 4")), sys::ioOk);
    EXPECT_EQ(state.FormPosition, 4);
    ASSERT_EQ(WriteFormRecord(state, 2, FormNamed("Zwei")), sys::ioOk);
    EXPECT_EQ(state.FormPosition, 2);
    // Form 4 goes to 6501, the old end of the file, and form 2 to 2167. Nothing is read in
    // between, and no other record is written again.
    EXPECT_EQ(log, (std::vector<Access>{{'w', 3 * 2167, 2167}, {'w', 2167, 2167}}));
    const std::string after = bytes();
    ASSERT_EQ(after.size(), 4u * 2167);
    // Forms 1 and 3 must be byte for byte as before; for the two written ones the name is enough
    // to tell them apart.
    EXPECT_EQ(after.substr(0, 2167), threeForms.substr(0, 2167));
    EXPECT_EQ(NameOf(FormAt(after, 2)), "Zwei");
    EXPECT_EQ(after.substr(2 * 2167, 2167), threeForms.substr(2 * 2167));
    EXPECT_EQ(NameOf(FormAt(after, 4)), "Form 4");
}

TEST_F(FormRecordsTest, AFailedWriteKeepsThePosition) {
    open(threeForms);
    state.FormPosition = 3;
    // The failure meets the append of form 4, so the file must keep its three forms and the
    // position must stay at 3, not go to 4.
    system.failNext(sys::Operation::Write, sys::ioDiskFull);
    EXPECT_EQ(WriteFormRecord(state, 4, FormNamed("Form 4")), sys::ioDiskFull);
    EXPECT_EQ(state.FormPosition, 3);
    EXPECT_EQ(bytes(), threeForms);
}

}  // namespace
}  // namespace form_test
