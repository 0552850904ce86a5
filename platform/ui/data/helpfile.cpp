/*
 * Loads the index of a help file once, on construction, and afterwards fetches topics by seeking
 * to the offsets it holds. Header damage stays in the stream's status, which makes readTopic
 * refuse every request. Damage met inside a topic is cleared with reset(), so other topics remain
 * readable. getTopic puts the no-help text in place of a null from readTopic.
 */
#include "platform/ui/data/helpfile.h"

#include <cstring>

THelpFile::THelpFile(std::unique_ptr<TStream> stream) : stream_(std::move(stream)) {
    if (stream_->status() == stOk) readIndex();
}

void THelpFile::readIndex() {
    const std::int64_t size = stream_->getSize();
    char magic[sizeof kHelpFileMagic] = {};
    stream_->seek(0);
    stream_->read(magic, sizeof magic);
    const std::uint16_t version = stream_->readUInt16();
    const std::uint16_t count = stream_->readUInt16();
    // Every index entry takes six bytes; a count the file cannot hold is damage.
    if (stream_->status() != stOk || std::memcmp(magic, kHelpFileMagic, sizeof magic) != 0 ||
        version != kHelpFileVersion || stream_->remaining() < std::int64_t{count} * 6) {
        // A header that could be read but holds wrong values has not failed the stream yet, so the
        // error is raised here; an earlier failure keeps its own code.
        if (stream_->status() == stOk) stream_->error(stReadError, 0);
        return;
    }
    for (int i = 0; i < count; ++i) {
        const std::uint16_t context = stream_->readUInt16();
        const std::uint32_t offset = stream_->readUInt32();
        // An offset at or past the file's end is dropped, so its context counts as having no
        // topic. For a repeated context emplace keeps the first entry.
        if (offset < size) index_.emplace(context, offset);
    }
    // A half-read index is not used.
    if (stream_->status() != stOk) index_.clear();
}

std::vector<std::uint16_t> THelpFile::contexts() const {
    std::vector<std::uint16_t> result;
    result.reserve(index_.size());
    for (const auto& entry : index_) result.push_back(entry.first);
    return result;
}

std::unique_ptr<THelpTopic> THelpFile::readTopic(std::uint16_t context) {
    const auto found = index_.find(context);
    if (found == index_.end() || stream_->status() != stOk) return nullptr;

    stream_->seek(found->second);
    const std::uint16_t textLength = stream_->readUInt16();
    // The 2 is the reference count that follows the text: a length of 10 needs 12 more bytes.
    // Checking first avoids allocating for text the file does not hold.
    if (stream_->remaining() < std::int64_t{textLength} + 2) {
        stream_->reset();
        return nullptr;
    }
    std::string text(textLength, '\0');
    stream_->read(text.data(), text.size());
    const std::uint16_t count = stream_->readUInt16();
    // A stored reference takes five bytes: offset 2, length 1, target 2.
    if (stream_->remaining() < std::int64_t{count} * 5) {
        stream_->reset();
        return nullptr;
    }
    std::vector<THelpCrossRef> refs;
    refs.reserve(count);
    std::size_t end = 0;  // where the previous reference ended
    bool sound = true;
    for (int i = 0; i < count; ++i) {
        THelpCrossRef r;
        r.offset = stream_->readUInt16();
        r.length = stream_->readUInt8();
        r.target = stream_->readUInt16();
        // Enforces what THelpTopic requires of its references. After one at offset 4 with length
        // 3, `end` is 7, so the next may start at 7 but not at 6.
        if (r.length == 0 || r.offset < end || std::size_t{r.offset} + r.length > text.size()) sound = false;
        end = std::size_t{r.offset} + r.length;
        refs.push_back(r);
    }
    if (stream_->status() != stOk) {
        stream_->reset();  // a failed read spoils only this topic
        return nullptr;
    }
    // Here the bytes were read without error and only their values are wrong, so the stream needs
    // no reset.
    if (!sound) return nullptr;
    return std::make_unique<THelpTopic>(std::move(text), std::move(refs));
}

std::unique_ptr<THelpTopic> THelpFile::getTopic(std::uint16_t context) {
    std::unique_ptr<THelpTopic> topic = readTopic(context);
    if (topic == nullptr) topic = std::make_unique<THelpTopic>(noHelpText, std::vector<THelpCrossRef>{});
    return topic;
}
