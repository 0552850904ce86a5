// THelpFile: reads topics from a compiled help file (layout in helpformat.h)
// on a stream it owns. The file is outside input: a damaged header leaves the
// stream with stReadError and no topics; a damaged topic reads as missing.
// A missing topic gives the no-help text.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/data/helptopic.h"
#include "platform/ui/data/stream.h"

class THelpFile {
public:
    explicit THelpFile(std::unique_ptr<TStream> stream);

    TStream& stream() { return *stream_; }
    int status() const { return stream_->status(); }

    bool hasTopic(std::uint16_t context) const { return index_.contains(context); }
    std::vector<std::uint16_t> contexts() const;  // those with a topic, ascending
    // The topic of `context`, or a topic holding noHelpText when the file has
    // none for it or it cannot be read.
    std::unique_ptr<THelpTopic> getTopic(std::uint16_t context);
    // The same, but null in place of the no-help topic.
    std::unique_ptr<THelpTopic> readTopic(std::uint16_t context);

    static constexpr const char* noHelpText = " No help available in this context.";

private:
    void readIndex();

    std::unique_ptr<TStream> stream_;
    std::map<std::uint16_t, std::uint32_t> index_;  // context -> topic offset
};
