// Default-list files on the fake system: the stored bytes, finding a file
// in any letter case, damaged files read as an empty list, and saving that
// never costs the stored list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "platform/system/path.h"
#include "platform/ui/data/stringcollection.h"
#include "platform/ui/data/stringcollectionstream.h"
#include "quillbox/editing/defaultlistfile.h"

namespace {

using namespace std::string_literals;

// "Belinea", "Eizo", "NEC" in a list the program started (limit 10, delta 2).
const std::string kMonitorBytes =
    "\x33\x00"
    "\x03\x00"
    "\x0A\x00"
    "\x02\x00"
    "\x07"
    "Belinea"
    "\x04"
    "Eizo"
    "\x03"
    "NEC"
    "\x00"s;
const std::string kEizoBytes =
    "\x33\x00"
    "\x01\x00"
    "\x0A\x00"
    "\x02\x00"
    "\x04"
    "Eizo"
    "\x00"s;
const std::string kMineBytes =
    "\x33\x00"
    "\x01\x00"
    "\x0A\x00"
    "\x02\x00"
    "\x0C"
    "Mein Monitor"
    "\x00"s;

std::vector<std::string> EntriesOf(const TStringCollection& list) {
    std::vector<std::string> entries;
    for (int i = 0; i < list.count(); ++i) entries.push_back(list.at(i));
    return entries;
}

class ListFileTest : public ::testing::Test {
protected:
    ListFileTest() {
        registerStringCollection(registry);
        registry.setErrorHandler([this](TStream&) { ++streamErrors; });
    }

    std::unique_ptr<TStringCollection> load(const std::string& path) { return LoadDefaultList(system, registry, path); }
    sys::IoResult save(const std::string& path, const std::vector<std::string>& entries) {
        TStringCollection list(10, 2);
        for (const std::string& e : entries) list.insert(e);
        return SaveDefaultList(system, path, list);
    }
    // The names in /app, sorted: nothing may be left behind by a save.
    std::vector<std::string> appFiles() {
        std::vector<sys::DirEntry> entries;
        EXPECT_EQ(system.listDirectory("/app", entries), sys::ioOk);
        std::vector<std::string> names;
        for (const sys::DirEntry& e : entries) {
            if (e.name != "." && e.name != "..") names.push_back(e.name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    sys::FakeSystem system;
    TStreamRegistry registry;
    int streamErrors = 0;
};

TEST_F(ListFileTest, SavedBytesAndReadBack) {
    ASSERT_EQ(save("/app/2011.vgb", {"NEC", "Eizo", "Belinea"}), sys::ioOk);
    EXPECT_EQ(system.fileBytes("/app/2011.vgb"), kMonitorBytes);
    EXPECT_EQ(appFiles(), std::vector<std::string>{"2011.vgb"});
    EXPECT_EQ(system.openFileCount(), 0);

    // A grown list stores its grown capacity.
    const std::unique_ptr<TStringCollection> list = load("/app/2011.vgb");
    EXPECT_EQ(EntriesOf(*list), (std::vector<std::string>{"Belinea", "Eizo", "NEC"}));
    EXPECT_EQ(list->limit, 10);
    EXPECT_EQ(list->delta, 2);
    for (int i = 0; i < 8; ++i) list->insert("Typ " + std::to_string(i));
    ASSERT_EQ(SaveDefaultList(system, "/app/2011.vgb", *list), sys::ioOk);
    EXPECT_EQ(system.fileBytes("/app/2011.vgb")->substr(0, 8), "\x33\x00\x0B\x00\x0C\x00\x02\x00"s);
    EXPECT_EQ(load("/app/2011.vgb")->count(), 11);
    EXPECT_EQ(streamErrors, 0);
}

TEST_F(ListFileTest, FoundInAnyCaseAndCreatedInLowerCase) {
    EXPECT_EQ(ListFilePath(system, "/app", 2011), "/app/2011.vgb");
    system.putFile("/app/2009.VGB", kMonitorBytes);
    system.putDirectory("/app/2010.vgb");  // a directory of the name is no list file
    EXPECT_EQ(ListFilePath(system, "/app", 2009), "/app/2009.VGB");
    EXPECT_EQ(ListFilePath(system, "/app", 2010), "/app/2010.vgb");

    // Saving replaces the shipped file under its own name.
    ASSERT_EQ(save(ListFilePath(system, "/app", 2009), {"Meier,Berlin,,,"}), sys::ioOk);
    EXPECT_EQ(appFiles(), (std::vector<std::string>{"2009.VGB", "2010.vgb"}));
    EXPECT_EQ(EntriesOf(*load("/app/2009.VGB")), std::vector<std::string>{"Meier,Berlin,,,"});
}

// Whatever the file holds, the list comes back empty, as a new one.
TEST_F(ListFileTest, MissingUnreadableAndDamagedFilesGiveAnEmptyList) {
    struct Case {
        const char* name;
        std::string bytes;  // "<missing>": no file
    };
    const Case cases[] = {
        {"missing", "<missing>"},
        {"empty", ""},
        {"half a type number", "\x33"},
        {"type number only", "\x33\x00"s},
        {"no object (type 0)", "\x00\x00"s},
        {"another type number", "\x47\x00\x00\x00\x0A\x00\x02\x00\x00"s},
        {"unknown type", "\xFF\x7F\x00\x00"s},
        {"negative count", "\x33\x00\xFF\xFF\x0A\x00\x02\x00\x00"s},
        {"limit below count",
         "\x33\x00\x02\x00\x01\x00\x02\x00\x01"
         "A"
         "\x01"
         "B"
         "\x00"s},
        {"count beyond the data",
         "\x33\x00\xFF\x7F\xFF\x7F\x02\x00\x01"
         "A"
         "\x00"s},
        {"entry past the end",
         "\x33\x00\x01\x00\x0A\x00\x02\x00\x10"
         "Eizo"s},
        {"no duplicates byte", kMonitorBytes.substr(0, kMonitorBytes.size() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        (void)system.erase("/app/2011.vgb");  // there may be none
        if (c.bytes != "<missing>") system.putFile("/app/2011.vgb", c.bytes);
        const std::unique_ptr<TStringCollection> list = load("/app/2011.vgb");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 0);
        EXPECT_EQ(list->limit, 10);
        EXPECT_EQ(list->delta, 2);
        EXPECT_FALSE(list->duplicates);
        EXPECT_EQ(system.openFileCount(), 0);
    }

    // A file that cannot be read is no list either.
    system.putFile("/app/2011.vgb", kMonitorBytes);
    system.addFailure({sys::Operation::Read, "/app/2011.vgb", sys::ioGeneralFailure, -1});
    EXPECT_EQ(load("/app/2011.vgb")->count(), 0);
}

// Each failure of a save leaves the stored list as it was and nothing
// behind it.
TEST_F(ListFileTest, AFailedSaveKeepsTheStoredList) {
    // More than one buffer of 1024 bytes, so a full disk stops it midway.
    std::vector<std::string> longList;
    for (int i = 0; i < 40; ++i) longList.push_back("Eintrag " + std::to_string(100 + i) + std::string(50, '.'));

    struct Case {
        const char* name;
        std::function<void(sys::FakeSystem&)> arrange;
        sys::IoResult expected;
    };
    const Case cases[] = {
        {"disk full midway", [](sys::FakeSystem& s) { s.setFreeSpace("/app", 1500, 1 << 20); }, sys::ioDiskFull},
        {"write error",
         [](sys::FakeSystem& s) {
             s.addFailure({sys::Operation::Write, "/app", 160, 1});
         },
         sys::ioWriteFault},
        {"flush fails",
         [](sys::FakeSystem& s) {
             s.addFailure({sys::Operation::Flush, "", 162, 1});
         },
         sys::ioGeneralFailure},
        {"rename fails",
         [](sys::FakeSystem& s) {
             s.addFailure({sys::Operation::Rename, "", 5, 1});
         },
         sys::ioAccessDenied},
        {"read-only list file", [](sys::FakeSystem& s) { s.setReadOnly("/app/2011.vgb", true); }, sys::ioAccessDenied},
        {"read-only directory", [](sys::FakeSystem& s) { s.setReadOnly("/app", true); }, sys::ioAccessDenied},
        // The file then counts as one that may not be written.
        {"write-protected medium", [](sys::FakeSystem& s) { s.setWriteProtected("/", true); }, sys::ioAccessDenied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sys::FakeSystem fresh;
        fresh.putFile("/app/2011.vgb", kMonitorBytes);
        c.arrange(fresh);
        TStringCollection list(10, 2);
        for (const std::string& e : longList) list.insert(e);
        EXPECT_EQ(SaveDefaultList(fresh, "/app/2011.vgb", list), c.expected);
        EXPECT_EQ(fresh.fileBytes("/app/2011.vgb"), kMonitorBytes);
        std::vector<sys::DirEntry> entries;
        EXPECT_EQ(fresh.listDirectory("/app", entries), sys::ioOk);
        for (const sys::DirEntry& e : entries) EXPECT_FALSE(sys::isTemporaryName(e.name)) << e.name;
        EXPECT_EQ(fresh.openFileCount(), 0);
    }
}

TEST_F(ListFileTest, AListAnotherInstanceSavedMeanwhileIsNotOverwritten) {
    system.putFile("/app/2011.vgb", kMonitorBytes);
    StoredList loaded;
    LoadDefaultList(system, registry, "/app/2011.vgb", &loaded);
    EXPECT_TRUE(loaded.exists);
    system.putFile("/app/2011.vgb", kEizoBytes);  // saved by the other one
    TStringCollection mine(10, 2);
    mine.insert("Mein Monitor");
    EXPECT_EQ(SaveDefaultList(system, "/app/2011.vgb", mine, &loaded), ioListChangedElsewhere);
    EXPECT_EQ(system.fileBytes("/app/2011.vgb"), kEizoBytes);
    // A list that was missing when loaded and exists now counts the same.
    StoredList none;
    EXPECT_EQ(SaveDefaultList(system, "/app/2011.vgb", mine, &none), ioListChangedElsewhere);
    LoadDefaultList(system, registry, "/app/2011.vgb", &loaded);
    EXPECT_EQ(SaveDefaultList(system, "/app/2011.vgb", mine, &loaded), sys::ioOk);
    EXPECT_EQ(system.fileBytes("/app/2011.vgb"), kMineBytes);
}

TEST_F(ListFileTest, AFailedFirstSaveCreatesNoFile) {
    system.setFreeSpace("/app", 100, 1 << 20);
    EXPECT_EQ(save("/app/2012.vgb", {std::string(200, 'x')}), sys::ioDiskFull);
    EXPECT_TRUE(appFiles().empty());
}

}  // namespace
