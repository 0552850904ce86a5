// A help file of any bytes: opening it and reading every topic it indexes
// (and one it does not) never crashes; every topic wraps to a few widths
// with its references inside the wrapped lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/data/helpfile.h"
#include "platform/ui/data/memorystream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    THelpFile file(std::make_unique<TMemoryStream>(std::string(reinterpret_cast<const char*>(data), size)));
    std::vector<std::uint16_t> contexts = file.contexts();
    contexts.push_back(0xFFFF);  // most likely without a topic
    for (std::uint16_t c : contexts) {
        if (!file.hasTopic(c) && c != 0xFFFF) std::abort();
        std::unique_ptr<THelpTopic> topic = file.getTopic(c);
        if (topic == nullptr) std::abort();
        for (int width : {1, 7, 46}) {
            topic->setWidth(width);
            for (int i = 0; i < topic->numCrossRefs(); ++i) {
                TPoint loc;
                int length = 0;
                topic->getCrossRef(i, loc, length);
                if (loc.y < 0 || loc.y >= topic->numLines() || length < 0) std::abort();
            }
        }
    }
    return 0;
}
