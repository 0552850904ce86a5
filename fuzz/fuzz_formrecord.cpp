// A form file of any bytes, read as the program reads it: each record comes
// back byte for byte, and what the program makes of a record (the
// load/print preview, the printout in every option, the search's match,
// result line and info text) never crashes and keeps its limits, whatever
// length bytes and characters the record holds. The search's fast match
// agrees with a plain byte-by-byte one. The serial numbers of the first
// form, looked for in the file, are found in that form first, each once.
//
// The first byte is the length (0..31) of a search text that follows it;
// the rest is the form file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "quillbox/forms/appstate.h"
#include "quillbox/output/loadprintdata.h"
#include "quillbox/output/preview.h"
#include "quillbox/store/duplicateserials.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/printlayout.h"
#include "quillbox/store/searchlines.h"
#include "quillbox/store/searchmatch.h"
#include "quillbox/store/searchscan.h"

namespace {

// Records looked at in one run; the scan still reads the whole file.
constexpr std::int32_t kRecordsChecked = 4;

unsigned char fold(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

// The search's rule spelled out: the key at an offset from 1 on, a-z folded
// on the image's side (the key is folded already).
bool plainMatch(const unsigned char* image, std::string_view key) {
    if (key.empty() || key.size() > kFormRecordSize - 1) return false;
    for (std::size_t at = 1; at + key.size() <= kFormRecordSize; ++at) {
        std::size_t i = 0;
        while (i < key.size() && fold(image[at + i]) == static_cast<unsigned char>(key[i])) ++i;
        if (i == key.size()) return true;
    }
    return false;
}

void checkRecord(const FormRecord& form, std::int32_t number, const std::string& key) {
    const auto* image = reinterpret_cast<const unsigned char*>(&form);

    LoadPrintData preview{};
    BuildPreview(form, preview);
    if (preview.Customer[0].view() != form.CustomerPart.Name.view()) std::abort();  // the name, within its 63

    const std::uint16_t optionSets[] = {0, poIrqList, poIrqList | poBlankLines};
    for (const std::uint16_t options : optionSets) {
        for (const PrintForm target : {PrintForm::File, PrintForm::Printer}) {
            if (PrintoutLines(form, options, target).empty()) std::abort();
        }
    }

    const std::string line = SearchResultLine(number, form);
    if (line.size() > kResultLineLength || line != SearchResultLine(number, image)) std::abort();
    if (ResultLineNumber(line) != number) std::abort();
    if (SearchInfoText(form).size() > 255) std::abort();

    const SearchMatcher matcher(key);
    const bool found = matcher.matches(image);
    if (found != plainMatch(image, key) || found != FormContainsKey(form, key)) std::abort();
    // Any piece of the record itself is found in it.
    const std::size_t at = 1 + static_cast<std::size_t>(number * 131) % (kFormRecordSize - 40);
    const std::string piece = SearchKey(std::string_view(reinterpret_cast<const char*>(image) + at, 1 + key.size()));
    if (!SearchMatcher(piece).matches(image)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t keyLength = std::min<std::size_t>(data[0] & 31, size - 1);
    const std::string key = SearchKey(std::string_view(reinterpret_cast<const char*>(data) + 1, keyLength));
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1 + keyLength, size - 1 - keyLength);

    sys::FakeSystem system;
    system.putFile("/forms/FUZZ.DAT", bytes);
    std::unique_ptr<sys::File> file;
    if (system.open("/forms/FUZZ.DAT", sys::OpenMode::ReadWrite, file) != sys::ioOk) std::abort();
    FormState state;
    AdoptFormFile(state, "/forms/FUZZ.DAT", std::move(file), &system);

    const std::int32_t count = FormRecordCount(state);
    if (count != static_cast<std::int32_t>(bytes.size() / kFormRecordSize)) std::abort();
    for (std::int32_t n = 1; n <= count && n <= kRecordsChecked; ++n) {
        FormRecord form;
        if (ReadFormRecord(state, n, form) != sys::ioOk) std::abort();
        if (std::memcmp(&form, bytes.data() + (n - 1) * kFormRecordSize, kFormRecordSize) != 0) std::abort();
        checkRecord(form, n, key);
    }

    // The search's scan sees every record as it is stored.
    FormScan scan(state, 3);
    std::int32_t visited = 0;
    while (scan.step([&](std::int32_t number, const unsigned char* image) {
        if (number != ++visited) std::abort();
        if (std::memcmp(image, bytes.data() + (number - 1) * kFormRecordSize, kFormRecordSize) != 0) std::abort();
    })) {}
    if (scan.result() != sys::ioOk || visited != count) std::abort();

    FormRecord first;
    if (count >= 1 && ReadFormRecord(state, 1, first) == sys::ioOk) {
        const std::vector<FormSerial> serials = SerialsOf(first);
        const auto own = static_cast<std::int32_t>(serials.size());
        const DuplicateSerials found = FindDuplicateSerials(state, serials, 0, serials.size(), {}, 3);
        if (found.result != sys::ioOk || found.count < own || found.first.size() != serials.size()) std::abort();
        for (std::size_t i = 0; i < serials.size(); ++i)
            if (found.first[i].form != 1 || found.first[i].serial != i || found.first[i].name.size() > 63) std::abort();
        if (FindDuplicateSerials(state, serials, 1, 0, {}, 3).count != found.count - own) std::abort();
    }
    CloseFormFile(state);
    return 0;
}
