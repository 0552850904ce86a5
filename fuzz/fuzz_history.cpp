// A history file of any bytes beside a form file of three forms, read as the
// history window and --history read it, then written to as the next save
// writes it: reading never crashes and gives each entry's contents or says
// they are damaged; after the write the history reads whole, its last entry
// the new one, done, and a damaged file was kept aside byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/system/fake/fake_system.h"
#include "quillbox/history/historyentry.h"
#include "quillbox/history/historyfile.h"

namespace {

constexpr const char* kForms = "/d/K.DAT";
constexpr const char* kHistory = "/d/K.DAT.hst";

FormRecord formNumbered(int n) {
    FormRecord form;
    std::memset(&form, 0, sizeof form);
    form.CustomerPart.Name.set("Kunde " + std::to_string(n));
    return form;
}

// Names the line of a check that failed before the run ends.
void check(bool ok, int line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_history.cpp:%d: check failed\n", line);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sys::FakeSystem system;
    std::string forms;
    for (int n = 1; n <= 3; ++n) {
        const FormRecord form = formNumbered(n);
        forms.append(reinterpret_cast<const char*>(&form), sizeof form);
    }
    const std::string history(reinterpret_cast<const char*>(data), size);
    check(system.putFile(kForms, forms) && system.putFile(kHistory, history));

    std::unique_ptr<sys::File> formFile;
    check(system.open(kForms, sys::OpenMode::ReadWrite, formFile) == sys::ioOk);
    hist::HistoryScan scan;
    check(hist::ReadHistory(system, kForms, formFile.get(), scan) == sys::ioOk);
    for (const hist::EntryInfo& entry : scan.entries) {
        hist::EntryContents contents;
        const sys::IoResult io = hist::ReadEntryOf(system, kForms, entry, contents);
        check(io == sys::ioOk || io == hist::ioEntryDamaged);
        check(contents.note.size() <= entry.noteSize);
    }

    const FormRecord before = formNumbered(2);
    FormRecord after = before;
    after.CustomerPart.City.set("Neustadt");
    hist::HistoryEntry entry(&system, kForms);
    check(entry.begin(*formFile, {hist::Kind::Changed,
                                  hist::Shape::Overwrite,
                                  2,
                                  static_cast<std::int64_t>(forms.size()),
                                  &before,
                                  &after,
                                  {}}) == sys::ioOk);
    check(formFile->seek(static_cast<std::int64_t>(kFormRecordSize)) == sys::ioOk &&
          formFile->write(&after, sizeof after) == sys::ioOk);
    entry.complete(true);
    if (!entry.keptAside().empty()) check(system.fileBytes(entry.keptAside()) == history);

    hist::HistoryScan written;
    check(hist::ReadHistory(system, kForms, formFile.get(), written) == sys::ioOk);
    // Damage inside a file whose last record is whole is only found by a
    // full read; the new entry comes after it all the same.
    check(!written.entries.empty());
    const hist::EntryInfo& last = written.entries.back();
    check(last.id == entry.id() && last.state == hist::State::Done && last.number == 2);
    hist::EntryContents contents;
    check(hist::ReadEntryOf(system, kForms, last, contents) == sys::ioOk && contents.after &&
          std::memcmp(&*contents.after, &after, sizeof after) == 0);
    return 0;
}
