/*
 * Moves whole files between disk and memory in binary mode, so line ends stay as they are.
 */
#include "tools/toolfiles/toolfiles.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace toolfiles {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    // An empty file counts as read and gives an empty text.
    return !in.bad();
}

bool writeFile(const std::string& path, const std::string& bytes) {
    const std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Tested after close(), which flushes the buffer, so a failure in that last write is
        // noticed too.
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace toolfiles
