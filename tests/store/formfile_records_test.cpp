// Reading and writing single records of the form file: one whole record at
// its offset per access, the position following it, failures changing
// nothing.
#include <gtest/gtest.h>

#include <memory>

#include "platform/system/fake/fake_system.h"
#include "platform/system/forwarding_file.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formlimits.h"
#include "quillbox/store/formstore.h"
#include "tests/store/form_files.h"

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
    RecordingFile(std::unique_ptr<sys::File> inner, std::vector<Access>& log)
        : ForwardingFile(std::move(inner)), log_(log) {}
    sys::IoResult read(void* buffer, std::size_t size, std::size_t& got) override {
        log_.push_back({'r', here(), size});
        return inner().read(buffer, size, got);
    }
    sys::IoResult write(const void* buffer, std::size_t size) override {
        log_.push_back({'w', here(), size});
        return inner().write(buffer, size);
    }

private:
    std::int64_t here() {
        std::int64_t at = -1;
        if (inner().position(at) != sys::ioOk) at = -1;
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
        ASSERT_EQ(file->identity(state.FormFileIdentity), sys::ioOk);
        state.FormFile = std::make_unique<RecordingFile>(std::move(file), log);
        state.FormFileOpen = true;
    }
    std::string bytes() const { return system.fileBytes("/f.dat").value_or(""); }

    sys::FakeSystem system;
    FormStore state;
    std::vector<Access> log;
    const std::string threeForms = FormFileBytes({FormNamed("Form 1"), FormNamed("Form 2"), FormNamed("Form 3")});
};

TEST_F(FormRecordsTest, ReadingAFormReadsItsRecordAlone) {
    open(threeForms);
    FormRecord form{};
    ASSERT_EQ(ReadFormRecord(state, 2, form), sys::ioOk);
    EXPECT_EQ(NameOf(form), "Form 2");
    EXPECT_EQ(state.FormPosition, 2);
    EXPECT_EQ(log, (std::vector<Access>{{'r', 2167, 2167}}));
}

TEST_F(FormRecordsTest, FailedReadsLeaveRecordAndPosition) {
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
        state.FormPosition = 1;
        FormRecord form = FormNamed("kept");
        EXPECT_EQ(ReadFormRecord(state, c.number, form), c.expected);
        EXPECT_EQ(NameOf(form), "kept");
        EXPECT_EQ(state.FormPosition, 1);
    }
    FormStore closed;
    FormRecord form{};
    EXPECT_EQ(ReadFormRecord(closed, 1, form), sys::ioFileNotOpen);
}

TEST_F(FormRecordsTest, ACountIgnoresBytesBeyondTheLastWholeRecord) {
    open(threeForms + std::string(100, 'x'));
    EXPECT_EQ(FormRecordCount(state), 3);
    FormStore closed;
    EXPECT_EQ(FormRecordCount(closed), 0);
}

TEST_F(FormRecordsTest, WritingAppendsOrReplacesOneRecord) {
    open(threeForms);
    std::int32_t appended = 0;
    ASSERT_EQ(AppendFormRecord(state, FormNamed("Form 4"), appended), sys::ioOk);
    EXPECT_EQ(appended, 4);
    EXPECT_EQ(state.FormPosition, 4);
    ASSERT_EQ(WriteFormRecord(state, 2, FormNamed("Zwei")), sys::ioOk);
    EXPECT_EQ(state.FormPosition, 2);
    // The record in place is read first: it is what a failed write restores.
    EXPECT_EQ(log, (std::vector<Access>{{'w', 3 * 2167, 2167}, {'r', 2167, 2167}, {'w', 2167, 2167}}));
    const std::string after = bytes();
    ASSERT_EQ(after.size(), 4u * 2167);
    EXPECT_EQ(after.substr(0, 2167), threeForms.substr(0, 2167));
    EXPECT_EQ(NameOf(FormAt(after, 2)), "Zwei");
    EXPECT_EQ(after.substr(2 * 2167, 2167), threeForms.substr(2 * 2167));
    EXPECT_EQ(NameOf(FormAt(after, 4)), "Form 4");
}

// A write that stores part of its bytes and fails (a disk that fills up,
// a device error) leaves the file as it was: a whole number of records.
TEST_F(FormRecordsTest, AWriteThatFailsPartWayLeavesTheFileAsItWas) {
    struct Case {
        const char* name;
        bool append;
        std::uint64_t storedBefore;
        sys::IoResult code;
    } cases[] = {
        {"append, disk full after 1000 bytes", true, 1000, sys::ioDiskFull},
        {"append, device error after 1 byte", true, 1, sys::ioWriteFault},
        {"append, nothing stored", true, 0, sys::ioDiskFull},
        {"in place, disk full after 1000 bytes", false, 1000, sys::ioDiskFull},
        {"in place, device error after 1600 bytes", false, 1600, sys::ioWriteFault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(threeForms);
        state.FormPosition = 3;
        system.addFailure({sys::Operation::Write, "/f.dat", c.code, 1, 0, c.storedBefore});
        std::int32_t appended = 0;
        // Changed to its last byte, so no part written leaves it whole.
        FormRecord changed = FormNamed("Zwei");
        changed.IrqTable.back().set("geändert");
        const sys::IoResult io =
            c.append ? AppendFormRecord(state, FormNamed("Form 4"), appended) : WriteFormRecord(state, 2, changed);
        EXPECT_EQ(io, c.code);
        EXPECT_EQ(state.FormPosition, 3);
        EXPECT_EQ(bytes(), threeForms);
        system.clearFailures();
    }
}

// Form numbers end at 32767: a form after the last one could not be chosen,
// printed or shown by its number, so the file takes none.
TEST_F(FormRecordsTest, AFullFileTakesNoFurtherForm) {
    const std::string full(static_cast<std::size_t>(kMostFormsInFile) * 2167, '\0');
    for (const std::int64_t forms : {kMostFormsInFile - 1, kMostFormsInFile}) {
        SCOPED_TRACE(forms);
        open(full.substr(0, static_cast<std::size_t>(forms) * 2167));
        std::int32_t appended = 0;
        const sys::IoResult io = AppendFormRecord(state, FormNamed("Neu"), appended);
        if (forms < kMostFormsInFile) {
            EXPECT_EQ(io, sys::ioOk);
            EXPECT_EQ(appended, kMostFormsInFile);
        } else {
            EXPECT_EQ(io, ioFormFileFull);
            EXPECT_EQ(appended, 0);
            EXPECT_EQ(bytes().size(), full.size()) << "nothing written";
        }
    }
}

TEST_F(FormRecordsTest, ASaveOverAnotherInstancesChangeIsRefused) {
    open(threeForms);
    const FormRecord loaded = FormNamed("Form 2");
    ASSERT_EQ(WriteFormRecord(state, 2, FormNamed("Mine"), &loaded), sys::ioOk);
    // Another instance saved form 2 in between: the bytes are no longer those loaded.
    EXPECT_EQ(WriteFormRecord(state, 2, FormNamed("Again"), &loaded), ioFormChangedElsewhere);
    EXPECT_EQ(NameOf(FormAt(bytes(), 2)), "Mine");
    EXPECT_EQ(WriteFormRecord(state, 4, FormNamed("Vier")), ioFormGone);
    EXPECT_EQ(bytes().size(), 3u * 2167);

    // While another holds the file, nothing is written.
    std::unique_ptr<sys::File> other;
    ASSERT_EQ(system.open("/f.dat", sys::OpenMode::ReadWrite, other), sys::ioOk);
    ASSERT_EQ(other->lock(sys::LockKind::Shared), sys::ioOk);
    std::int32_t appended = 0;
    EXPECT_EQ(AppendFormRecord(state, FormNamed("Vier"), appended), sys::ioLockViolation);
    EXPECT_EQ(bytes().size(), 3u * 2167);
}

TEST_F(FormRecordsTest, NothingIsWrittenIntoAFileThatIsNoLongerTheFileOfItsName) {
    open(threeForms);
    state.FormFileSystem = &system;
    state.FormFileDir = "/";
    state.FormFileName = "f.dat";
    ASSERT_EQ(CheckFormFileIdentity(state), sys::ioOk);
    // Another program moved a new file over it.
    ASSERT_TRUE(system.putFile("/g.dat", threeForms));
    ASSERT_EQ(system.rename("/g.dat", "/f.dat"), sys::ioOk);
    std::int32_t appended = 0;
    EXPECT_EQ(AppendFormRecord(state, FormNamed("Vier"), appended), ioFormFileReplaced);
    EXPECT_EQ(WriteFormRecord(state, 1, FormNamed("Eins")), ioFormFileReplaced);
    ASSERT_EQ(system.erase("/f.dat"), sys::ioOk);
    EXPECT_EQ(CheckFormFileIdentity(state), ioFormFileReplaced);
}

}  // namespace
}  // namespace form_test
