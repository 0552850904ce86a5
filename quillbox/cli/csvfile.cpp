/*
 * Reads a file in blocks and hands on UTF-8 text, settling the encoding on the way. Each call of
 * next() adds a block to the bytes left over in bytes_, lets decide() look at them while the
 * encoding is open, passes on the whole characters and keeps the rest for the next round.
 */
#include "quillbox/cli/csvfile.h"

#include <algorithm>
#include <string_view>

#include "platform/text/utf8.h"
#include "quillbox/cli/clitext.h"
#include "quillbox/cli/windows1252.h"

namespace cli {
namespace {

constexpr std::size_t kPiece = 1 << 16;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Without the cast a signed char would never reach 0x80, and all bytes would pass as ASCII.
std::size_t AsciiPrefix(std::string_view bytes) {
    return static_cast<std::size_t>(
        std::find_if(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
        bytes.begin());
}

}  // namespace

// In "Straße" written with the single byte DF, the "e" behind it cannot continue a UTF-8
// character, so the file is Windows-1252. A character cut off by the end of the file decides the
// same way.
void CsvFileText::decide(std::string_view piece, bool last) {
    const std::size_t ascii = AsciiPrefix(piece);
    if (ascii == piece.size()) return;
    const term::Utf8Decoded d = term::decodeUtf8(piece.substr(ascii));
    if (d.status == term::Utf8Decoded::Status::Ok)
        encoding_ = Encoding::Utf8;
    else if (d.status == term::Utf8Decoded::Status::Invalid || last)
        encoding_ = Encoding::Windows1252;
}

bool CsvFileText::next(std::string& text) {
    while (!ended_) {
        const std::size_t kept = bytes_.size();
        bytes_.resize(kept + kPiece);
        std::size_t got = 0;
        read_ = file_.read(bytes_.data() + kept, kPiece, got);
        bytes_.resize(kept + (read_ == sys::ioOk ? got : 0));
        if (read_ != sys::ioOk) {
            ended_ = true;
            return false;
        }
        // The end shows as a read of zero bytes, so the final round sees only what was left over.
        const bool last = got == 0;
        std::string_view piece = bytes_;
        if (!started_) {
            // The mark may be cut by the end of the first read.
            if (!last && piece.size() < kByteOrderMark.size() && kByteOrderMark.starts_with(piece)) continue;
            started_ = true;
            if (piece.starts_with(kByteOrderMark)) {
                piece.remove_prefix(kByteOrderMark.size());
                encoding_ = Encoding::Utf8;
            }
        }
        if (encoding_ == Encoding::Unknown) decide(piece, last);
        std::string_view whole;
        if (encoding_ == Encoding::Windows1252) {
            whole = piece;
            AppendWindows1252AsUtf8(text, whole);
        } else {
            // Undecided, the piece is ASCII up to a character its end cuts off.
            bool invalid = false;
            whole =
                piece.substr(0, encoding_ == Encoding::Utf8 ? Utf8Prefix(piece, last, invalid) : AsciiPrefix(piece));
            const auto lineFeeds = static_cast<std::size_t>(std::count(whole.begin(), whole.end(), '\n'));
            if (invalid) {
                // With 10 line feeds handed on and 2 more ahead of the bad byte in this piece, the
                // line is 13.
                notUtf8Line_ = lines_ + lineFeeds + 1;
                ended_ = true;
                return false;
            }
            lines_ += lineFeeds;
            text.append(whole);
        }
        // `whole` points into bytes_, so the distance to its end also covers a byte order mark
        // skipped in front; bytes_ must not change before this.
        bytes_.erase(0, static_cast<std::size_t>(whole.data() + whole.size() - bytes_.data()));
        ended_ = last;
        // A block that yields no whole character goes round again, since true promises new text.
        if (!whole.empty()) return true;
    }
    return false;
}

void CsvFileText::readRest() {
    std::string text;
    while (next(text)) text.clear();
}

}  // namespace cli
