// Reading forms while another instance saves one: the reads of the export
// meet a save part done (the start of a record new, the rest still old),
// as a read and a write of the same record at the same moment can; every
// form shown must be one that was stored whole.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/system/fake/fake_system.h"
#include "platform/system/forwarding_file.h"
#include "quillbox/cli/steadyreads.h"
#include "quillbox/store/formstore.h"
#include "tests/cli/cli_fixture.h"
#include "tests/cli/cli_full_form.h"

namespace cli_test {
namespace {

// A form file whose reads of form `torn` meet a save of `saved` into it
// that is still going on: the save copies the record from its start, and
// each read that covers it sees a larger part of it new (a quarter, a
// half, ...: `steps` reads), the rest still old; after that the whole
// record is stored.
class SavingElsewhere final : public sys::ForwardingFile {
public:
    SavingElsewhere(std::unique_ptr<sys::File> inner, sys::FakeSystem& system, std::int32_t torn, FormRecord saved,
                    int steps)
        : ForwardingFile(std::move(inner)), system_(system), torn_(torn), saved_(saved), steps_(steps) {}

    sys::IoResult readAt(std::int64_t offset, void* buffer, std::size_t size, std::size_t& got) override {
        const sys::IoResult io = inner().readAt(offset, buffer, size, got);
        const std::int64_t at = static_cast<std::int64_t>(torn_ - 1) * kFormRecordSize;
        if (io != sys::ioOk || at < offset ||
            at + std::int64_t{kFormRecordSize} > offset + static_cast<std::int64_t>(got))
            return io;
        if (seen_ < steps_) {
            ++seen_;
            const std::size_t copied =
                kFormRecordSize * static_cast<std::size_t>(seen_) / (static_cast<std::size_t>(steps_) + 1);
            std::memcpy(static_cast<char*>(buffer) + (at - offset), &saved_, copied);
        } else if (!done_) {
            // The save ends: the whole record is stored, through a file of its own.
            done_ = true;
            std::unique_ptr<sys::File> writer;
            EXPECT_EQ(system_.open("/d/K.DAT", sys::OpenMode::ReadWrite, writer), sys::ioOk);
            EXPECT_EQ(writer->seek(at), sys::ioOk);
            EXPECT_EQ(writer->write(&saved_, kFormRecordSize), sys::ioOk);
            EXPECT_EQ(writer->close(), sys::ioOk);
            return inner().readAt(offset, buffer, size, got);
        }
        return io;
    }

private:
    sys::FakeSystem& system_;
    std::int32_t torn_;
    FormRecord saved_;
    int steps_;
    int seen_ = 0;
    bool done_ = false;
};

struct Seen {
    std::vector<std::int32_t> numbers;
    std::vector<std::string> images;
};

Seen ReadAll(sys::FakeSystem& system, std::int32_t forms, std::int32_t torn, const FormRecord& saved, int steps,
             std::int64_t& rereads) {
    std::unique_ptr<sys::File> file;
    EXPECT_EQ(system.open("/d/K.DAT", sys::OpenMode::Read, file), sys::ioOk);
    FormStore state;
    state.FormFile = std::make_unique<SavingElsewhere>(std::move(file), system, torn, saved, steps);
    state.FormFileSystem = &system;
    state.FormFileOpen = true;
    cli::SteadyFormReader reader(state);
    Seen seen;
    std::int32_t failedAt = 0;
    EXPECT_EQ(reader.read(
                  {1, forms},
                  [&](std::int32_t number, const unsigned char* image) {
                      seen.numbers.push_back(number);
                      seen.images.emplace_back(reinterpret_cast<const char*>(image), kFormRecordSize);
                  },
                  failedAt),
              sys::ioOk);
    rereads = reader.rereads();
    return seen;
}

TEST(SteadyReads, AFormThatChangesUnderTheReadIsShownWholeAsItWasSaved) {
    // A form that differs from form 70 in nearly every byte, so each stage
    // of the save reads differently.
    const FormRecord saved = MakeFullForm().record;
    // Form 70 of 130 lies in the second piece; the save meets one read of
    // it, or goes on through several.
    for (const int steps : {1, 2, 5}) {
        SCOPED_TRACE(steps);
        sys::FakeSystem system;
        system.putFile("/d/K.DAT", FileOf(130));
        std::int64_t rereads = 0;
        const Seen seen = ReadAll(system, 130, 70, saved, steps, rereads);
        ASSERT_EQ(seen.numbers.size(), 130u);
        for (std::int32_t n = 1; n <= 130; ++n) {
            EXPECT_EQ(seen.numbers[n - 1], n);
            const std::string expected = form_bytes::RecordBytes(n == 70 ? saved : Form(n));
            EXPECT_TRUE(seen.images[n - 1] == expected) << "form " << n << " is not one that was stored";
        }
        EXPECT_GE(rereads, 1);
    }
}

TEST(SteadyReads, AFileNobodyWritesIsReadOnceOverWithoutRereads) {
    sys::FakeSystem system;
    system.putFile("/d/K.DAT", FileOf(200));
    std::int64_t rereads = -1;
    const Seen seen = ReadAll(system, 200, 0, Form(1), 0, rereads);
    ASSERT_EQ(seen.numbers.size(), 200u);
    EXPECT_TRUE(seen.images[199] == form_bytes::RecordBytes(Form(200)));
    EXPECT_EQ(rereads, 0);
}

}  // namespace
}  // namespace cli_test
