/*
 * Lets an export write to an ordinary stream while its bytes go into a replacement file, which is
 * committed only after the export succeeded and its last byte was written. The buffer keeps the
 * code of its first failed write, because the stream itself can only show that something failed.
 * WriteOutputFile reads that code after the flush to give the reason.
 */
#include "quillbox/cli/outputfile.h"

#include <ostream>
#include <streambuf>
#include <vector>

#include "platform/system/replace.h"
#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/commandline.h"

namespace cli {
namespace {

// A stream buffer that hands its bytes to a file in pieces of 64 KiB; the
// first failed write is kept and ends the writing.
class FileStreamBuffer final : public std::streambuf {
public:
    explicit FileStreamBuffer(sys::File& file) : file_(file), buffer_(1 << 16) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    sys::IoResult result() const { return result_; }

protected:
    // Runs when the buffer is full. Draining resets the pointers, so `ch` then has room at the
    // start; an eof argument only drains.
    int_type overflow(int_type ch) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    int sync() override { return drain() ? 0 : -1; }

private:
    // Once a write has failed, later bytes are discarded, so nothing is written after a gap.
    bool drain() {
        const auto bytes = static_cast<std::size_t>(pptr() - pbase());
        if (result_ == sys::ioOk && bytes != 0) result_ = file_.write(pbase(), bytes);
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return result_ == sys::ioOk;
    }

    sys::File& file_;
    std::vector<char> buffer_;
    sys::IoResult result_ = sys::ioOk;
};

}  // namespace

void ComplainOutputUnwritable(std::ostream& err, const std::string& path, sys::IoResult io) {
    Complain(err, "Die Ausgabedatei " + path + " kann nicht geschrieben werden: " + IoReasonText(io) + ".");
}

void ComplainOutputNotWritten(std::ostream& err, const std::string& path) {
    Complain(err, "Die Ausgabedatei " + path + " ist nicht geschrieben worden.");
}

int WriteOutputFile(sys::System& system, const std::string& path, const std::function<int(std::ostream&)>& write,
                    std::ostream& err) {
    sys::FileReplacement replacement(system);
    if (const sys::IoResult io = replacement.begin(path); io != sys::ioOk) {
        ComplainOutputUnwritable(err, path, io);
        return kExitUsage;
    }
    FileStreamBuffer buffer(replacement.file());
    std::ostream out(&buffer);
    const int status = write(out);
    // The last piece is usually shorter than 64 KiB and still in the buffer; without this flush it
    // would be missing from the commit and its failure from result().
    out.flush();
    // Checked before `status`, so that a file failure is reported with its reason even if the
    // export returned an error as well.
    if (buffer.result() != sys::ioOk) {
        ComplainOutputUnwritable(err, path, buffer.result());
        return kExitUsage;
    }
    if (status != kExitOk) {
        ComplainOutputNotWritten(err, path);
        return status;
    }
    if (const sys::IoResult io = replacement.commit(); io != sys::ioOk) {
        ComplainOutputUnwritable(err, path, io);
        return kExitUsage;
    }
    return kExitOk;
}

}  // namespace cli
