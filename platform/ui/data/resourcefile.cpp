/*
 * Loads a stream's key index into a sorted vector, answers lookups from it by binary search and
 * writes it back on flush. Storing an object takes three steps in order: beginPut() positions the
 * stream at `dataEnd_`, the stream writes the object, and endPut() measures what was written and
 * records it. Failures are kept in the stream's status, which the steps check before they touch
 * the index, so a failed put leaves the index and `dataEnd_` as they were.
 */
#include "platform/ui/data/resourcefile.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr char kSignature[4] = {'F', 'B', 'P', 'R'};
constexpr std::uint32_t kHeaderSize = 8;
constexpr std::int64_t kMinEntrySize = 4 + 4 + 1;  // offset, size, an empty key
constexpr std::int64_t kMaxPosition = std::numeric_limits<std::uint32_t>::max();

}  // namespace

// The stream must not be null, as readIndex() uses it at once. A bad file shows in the stream's
// status after construction.
TResourceFile::TResourceFile(std::unique_ptr<TStream> aStream) : stream_(std::move(aStream)) { readIndex(); }

TResourceFile::~TResourceFile() { flush(); }

// Expects the stream anywhere; leaves the index empty unless the stream is
// empty or holds a consistent resource file.
void TResourceFile::readIndex() {
    if (stream_->status() != stOk) return;
    const std::int64_t size = stream_->getSize();
    if (size == 0 || stream_->status() != stOk) return;

    auto corrupt = [this] {
        index_.clear();
        stream_->error(stReadError, 0);
    };
    char signature[4] = {};
    stream_->seek(0);
    stream_->read(signature, sizeof signature);
    const std::uint32_t indexOffset = stream_->readUInt32();
    // The sum is made in 64 bits: an offset close to the 32-bit maximum would otherwise wrap
    // around and pass the size check.
    if (stream_->status() != stOk || std::memcmp(signature, kSignature, sizeof signature) != 0 ||
        indexOffset < kHeaderSize || indexOffset + std::int64_t{4} > size) {
        return corrupt();
    }
    stream_->seek(indexOffset);
    const std::uint32_t count = stream_->readUInt32();
    // Checked before reserve(), so a corrupt count cannot request a huge allocation. With size 100
    // and the index at 40, 56 bytes remain after the count, enough for at most 6 entries of 9
    // bytes.
    if (stream_->status() != stOk || count > (size - indexOffset - 4) / kMinEntrySize) return corrupt();

    index_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry entry;
        entry.offset = stream_->readUInt32();
        entry.size = stream_->readUInt32();
        entry.key = stream_->readString();
        // Keys must rise strictly, which rules out duplicates as well; the binary searches depend
        // on it.
        if (stream_->status() != stOk || entry.offset < kHeaderSize ||
            std::int64_t{entry.offset} + entry.size > indexOffset ||
            (!index_.empty() && index_.back().key >= entry.key)) {
            return corrupt();
        }
        index_.push_back(std::move(entry));
    }
    dataEnd_ = indexOffset;
}

std::string TResourceFile::keyAt(int i) const {
    if (i < 0 || i >= count()) return {};
    return index_[static_cast<std::size_t>(i)].key;
}

// The pointer refers into `index_` and is valid only until an entry is inserted or erased.
const TResourceFile::Entry* TResourceFile::find(std::string_view key) const {
    const auto it = std::lower_bound(index_.begin(), index_.end(), key,
                                     [](const Entry& e, std::string_view k) { return std::string_view(e.key) < k; });
    return (it != index_.end() && it->key == key) ? &*it : nullptr;
}

bool TResourceFile::readWithin(const Entry& entry) {
    const std::int64_t end = stream_->getPos();
    // Reading fewer bytes than the entry holds is accepted; only running past its end is an error.
    if (stream_->status() == stOk && end - entry.offset <= std::int64_t{entry.size}) return true;
    stream_->error(stReadError, 0);
    return false;
}

bool TResourceFile::beginPut(std::string_view key) {
    if (stream_->status() != stOk) return false;
    // Refused before anything is written: writeString() would otherwise fail in flush(), in the
    // middle of the index.
    if (key.size() > 255) {
        stream_->error(stPutError, 0);
        return false;
    }
    if (stream_->getSize() < kHeaderSize) {
        // A new file: the header first, so the data never starts behind a gap.
        stream_->seek(0);
        stream_->write(kSignature, sizeof kSignature);
        stream_->writeUInt32(kHeaderSize);
    }
    stream_->seek(dataEnd_);
    return stream_->status() == stOk;
}

void TResourceFile::endPut(std::string_view key) {
    const std::int64_t end = stream_->getPos();
    if (stream_->status() != stOk) return;
    if (end > kMaxPosition - 4) {
        stream_->error(stPutError, 0);  // beyond what 32-bit offsets reach
        return;
    }
    // With `dataEnd_` at 8 and the object ending at 50, the entry gets offset 8 and size 42, and
    // the next object starts at 50.
    Entry entry{std::string(key), dataEnd_, static_cast<std::uint32_t>(end - dataEnd_)};
    const auto it = std::lower_bound(index_.begin(), index_.end(), entry.key,
                                     [](const Entry& e, const std::string& k) { return e.key < k; });
    if (it != index_.end() && it->key == entry.key) {
        *it = std::move(entry);
    } else {
        index_.insert(it, std::move(entry));
    }
    dataEnd_ = static_cast<std::uint32_t>(end);
    modified_ = true;
}

void TResourceFile::remove(std::string_view key) {
    const Entry* entry = find(key);
    if (entry == nullptr) return;
    index_.erase(index_.begin() + (entry - index_.data()));
    modified_ = true;
}

void TResourceFile::flush() {
    if (!modified_ || stream_->status() != stOk) return;
    stream_->seek(dataEnd_);
    stream_->writeUInt32(static_cast<std::uint32_t>(index_.size()));
    for (const Entry& entry : index_) {
        stream_->writeUInt32(entry.offset);
        stream_->writeUInt32(entry.size);
        stream_->writeString(entry.key);
    }
    // The new index can end before the old stream did, and the leftover bytes must go.
    stream_->truncate();
    stream_->seek(0);
    stream_->write(kSignature, sizeof kSignature);
    stream_->writeUInt32(dataEnd_);
    stream_->flush();
    // After a failure the flag stays set, so a later flush() writes everything again if the status
    // is stOk by then.
    if (stream_->status() == stOk) modified_ = false;
}
