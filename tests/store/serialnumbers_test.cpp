// Which fields hold serial numbers, what each belongs to, and when two
// texts are the same serial number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillbox/store/serialnumbers.h"

namespace {

TEST(SerialNumbers, TheNrFieldsAndTheSerialColumnInRecordOrderWithWhatTheyBelongTo) {
    const struct {
        const char* field;
        const char* owner;
    } expected[] = {
        {"SystemTypeNo", "Typ"},
        {"MonitorNo", "Monitor"},
        {"KeyboardNo", "Tastatur"},
        {"MouseNo", "Maus"},
        {"PrinterNo", "Drucker"},
        {"Other1No", "Anderes1"},
        {"Other2No", "Anderes2"},
        {"Other3No", "Anderes3"},
        {"CaseRow.SerialNo", "Geh\x84use"},  // ä
        {"MainboardRow.SerialNo", "Mainboard"},
        {"GraphicsRow.SerialNo", "Grafikkarte"},
        {"HardDiskRow.SerialNo", "Harddisk"},
        {"FloppyARow.SerialNo", "Floppy A"},
        {"FloppyBRow.SerialNo", "Floppy B"},
        {"ControllerRow.SerialNo", "Controller"},
        {"MultiIoRow.SerialNo", "Multi IO"},
        {"Extra1Row.SerialNo", "Anderes 1"},
        {"Extra2Row.SerialNo", "Anderes 2"},
        {"Extra3Row.SerialNo", "Anderes 3"},
    };
    ASSERT_EQ(std::size(expected), kSerialNumberFields.size());
    for (std::size_t i = 0; i < kSerialNumberFields.size(); ++i) {
        SCOPED_TRACE(expected[i].field);
        EXPECT_EQ(kSerialNumberFields[i]->name, expected[i].field);
        EXPECT_EQ(SerialOwnerName(*kSerialNumberFields[i]), expected[i].owner);
    }
}

TEST(SerialNumbers, KeysIgnoreEndBlanksAndLetterCaseAndNeedALetterOrDigit) {
    const struct {
        const char* text;
        const char* key;
    } cases[] = {
        {"AB-4711", "AB-4711"},
        {"  ab-4711   ", "AB-4711"},
        {"Ab 47 11", "AB 47 11"},  // blanks inside count
        {"0", "0"},
        {"1\x84", "1\x84"},  // ä stays small, as in the search
        {"\x8E", "\x8E"},    // Ä alone is a letter
        {"", ""},
        {"     ", ""},
        {" - ", ""},  // put in for a number not known
        {"?", ""},
        {"--/--", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(SerialKey(c.text), c.key);
    }
}

}  // namespace
