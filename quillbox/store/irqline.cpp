#include "quillbox/store/irqline.h"

#include <cstring>

#include "quillbox/store/formrecord.h"

namespace {

constexpr std::size_t kLineLength = IrqLine::kMaxLength;  // 47

// Characters `from` to `from + count - 1` (1-based) of `line`, as far as it
// reaches, without trailing blanks; blanks only give a single blank.
std::string column(std::string_view line, std::size_t from, std::size_t count) {
    if (from > line.size()) return {};
    std::string_view value = line.substr(from - 1, count);
    const std::size_t last = value.find_last_not_of(' ');
    if (last == std::string_view::npos) return value.empty() ? std::string() : std::string(" ");
    return std::string(value.substr(0, last + 1));
}

// `value` inserted before position `at` (1-based; past the end it is
// appended), the result cut to a line's length.
void insertAt(std::string& line, std::string_view value, std::size_t at) {
    const std::size_t index = at - 1 < line.size() ? at - 1 : line.size();
    line.insert(index, value);
    if (line.size() > kLineLength) line.resize(kLineLength);
}

}  // namespace

IrqEntryRecord SplitIrqLine(std::string_view line) {
    IrqEntryRecord entry;
    std::memset(&entry, 0, sizeof entry);
    entry.Description.set(column(line, 1, 24));
    entry.Irq.set(column(line, 27, 2));
    entry.Dma.set(column(line, 33, 2));
    entry.IoAddress.set(column(line, 37, 3));
    entry.BaseAddress.set(column(line, 42, 4));
    return entry;
}

std::string BuildIrqLine(const IrqEntryRecord& entry) {
    std::string line = entry.Description.get() + std::string(44, ' ');
    if (line.size() > kLineLength) line.resize(kLineLength);
    insertAt(line, entry.Irq.view(), 27);
    insertAt(line, entry.Dma.view(), 33);
    insertAt(line, entry.IoAddress.view(), 37);
    insertAt(line, entry.BaseAddress.view(), 42);
    return line;
}
