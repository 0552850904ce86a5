/*
 * Builds a help file in memory in a single pass over the topics. The header and index go to one
 * string and the topics to another, and the two are joined at the end. put16 and put32 write the
 * low byte first by shifting, so the result does not depend on the machine's byte order.
 */
#include "platform/ui/data/helpformat.h"

namespace {

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// 0x12345678 is written as 78 56 34 12.
void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

std::string EncodeHelpFile(const std::vector<THelpTopicData>& topics) {
    std::size_t entries = 0;
    for (const THelpTopicData& t : topics) entries += t.contexts.size();

    // The length is passed because the magic has no terminating zero.
    std::string out(kHelpFileMagic, sizeof kHelpFileMagic);
    put16(out, kHelpFileVersion);
    put16(out, static_cast<std::uint16_t>(entries));

    // The topics follow the index; each index entry points at its topic.
    std::uint32_t offset = static_cast<std::uint32_t>(out.size() + entries * 6);
    std::string body;
    for (const THelpTopicData& t : topics) {
        for (std::uint16_t context : t.contexts) {
            put16(out, context);
            // body.size() is where this topic will begin, so its index entries must be written
            // before its bytes are appended. With two entries the first topic lies at 8 + 2 * 6 =
            // 20.
            put32(out, offset + static_cast<std::uint32_t>(body.size()));
        }
        put16(body, static_cast<std::uint16_t>(t.text.size()));
        body += t.text;
        put16(body, static_cast<std::uint16_t>(t.crossRefs.size()));
        for (const THelpCrossRef& r : t.crossRefs) {
            put16(body, r.offset);
            body.push_back(static_cast<char>(r.length));
            put16(body, r.target);
        }
    }
    return out + body;
}
