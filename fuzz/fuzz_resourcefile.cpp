// A notes file of any bytes: opening it and getting every key never
// crashes; a file that opened takes a new object, and after flushing it
// reopens with that object and every key it had.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/resourcefile.h"
#include "platform/ui/data/stringcollectionstream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TStreamRegistry registry;
    registerStringCollection(registry);
    auto stream = std::make_unique<TMemoryStream>(std::string(reinterpret_cast<const char*>(data), size), &registry);
    TMemoryStream* memory = stream.get();
    TResourceFile file(std::move(stream));
    if (file.stream().status() != stOk) {
        if (file.count() != 0) std::abort();
        return 0;
    }
    const int keys = file.count();
    for (int i = 0; i < keys; ++i) {
        file.get<TStringCollection>(file.keyAt(i));
        file.stream().reset();  // a damaged object spoils only itself
    }

    TStringCollection note;
    note.insert("Notiz");
    file.put(&note, "FORM_1");
    file.flush();
    if (file.stream().status() != stOk) std::abort();

    TResourceFile reopened(std::make_unique<TMemoryStream>(memory->bytes(), &registry));
    if (reopened.stream().status() != stOk) std::abort();
    auto back = reopened.get<TStringCollection>("FORM_1");
    if (back == nullptr || back->count() != 1 || back->at(0) != "Notiz") std::abort();
    if (reopened.count() < keys) std::abort();
    return 0;
}
