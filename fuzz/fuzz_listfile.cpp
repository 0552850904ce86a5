// A list file of any bytes: reading it gives a string collection or none,
// never a crash, and a collection that was read survives writing and
// reading again unchanged. The store's reader finds the same list, or
// none, and writes the same bytes of it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/stringcollectionstream.h"
#include "quillbox/store/listfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TStreamRegistry registry;
    registerStringCollection(registry);
    TMemoryStream in(std::string(reinterpret_cast<const char*>(data), size), &registry);
    auto list = in.get<TStringCollection>();
    const std::optional<ListEntries> stored =
        ReadListBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if ((list == nullptr) != !stored) std::abort();
    if (list == nullptr) {
        if (in.status() == stOk && !(size >= 2 && data[0] == 0 && data[1] == 0))
            std::abort();  // only type 0 is no object without an error
        return 0;
    }
    if (in.status() != stOk) std::abort();

    if (stored->entries.size() != static_cast<std::size_t>(list->count()) || stored->limit != list->limit ||
        stored->delta != list->delta || stored->duplicates != list->duplicates)
        std::abort();
    for (int i = 0; i < list->count(); ++i)
        if (stored->entries[static_cast<std::size_t>(i)] != list->at(i)) std::abort();

    TMemoryStream out({}, &registry);
    out.put(list.get());
    if (ListFileBytes(*stored) != out.bytes()) std::abort();
    out.seek(0);
    auto again = out.get<TStringCollection>();
    if (again == nullptr || again->count() != list->count() || again->duplicates != list->duplicates) std::abort();
    for (int i = 0; i < list->count(); ++i) {
        if (again->at(i) != list->at(i)) std::abort();
    }
    return 0;
}
