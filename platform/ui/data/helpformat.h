// The compiled help file: topics keyed by help context, each a text with
// cross-references to other topics. All integers are little-endian.
//
//   offset 0   4 bytes  magic "QBHF"
//          4   uint16   format version (1)
//          6   uint16   number of index entries N
//          8   N x { uint16 context; uint32 offset of the topic }
//   a topic:
//              uint16   text length L
//              L bytes  text, code page 437; byte 10 ends a paragraph
//              uint16   number of cross-references C
//              C x { uint16 offset in the text; uint8 length; uint16 target context }
//
// Several index entries may share one topic. A paragraph is wrapped at
// blanks to the width of the viewer, except one that begins with a blank,
// which stands as it is (tables, key lists). Cross-references lie inside the
// text, in ascending order, and do not overlap.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct THelpCrossRef {
    std::uint16_t offset = 0;  // first character of the reference in the topic text
    std::uint8_t length = 0;   // at least 1
    std::uint16_t target = 0;  // the help context it leads to
    bool operator==(const THelpCrossRef&) const = default;
};

inline constexpr char kHelpFileMagic[4] = {'Q', 'B', 'H', 'F'};
inline constexpr std::uint16_t kHelpFileVersion = 1;
inline constexpr char kHelpParagraphEnd = '\n';

// One topic as the compiler produces it, with every context it answers.
struct THelpTopicData {
    std::vector<std::uint16_t> contexts;
    std::string text;
    std::vector<THelpCrossRef> crossRefs;
};

// The bytes of a help file holding these topics. The caller keeps within the
// format: texts of at most 65535 bytes, at most 65535 references per topic
// and index entries in all, references inside their text.
std::string EncodeHelpFile(const std::vector<THelpTopicData>& topics);
