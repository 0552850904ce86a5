// Looking for a form's serial numbers in the other forms of the file: in
// any serial field, as the user reads them, never in the form's own record
// or in fields that hold no serial number; the first few kept, all counted;
// the file as it is now; an end between two steps; the position left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/fake/fake_system.h"
#include "quillbox/store/duplicateserials.h"
#include "quillbox/store/formfile.h"
#include "quillbox/store/formstore.h"
#include "tests/store/form_bytes.h"

namespace {

using form_bytes::BlankFormRecord;
using form_bytes::RecordBytes;

FormRecord Form(const std::string& name) {
    FormRecord form = BlankFormRecord();
    form.CustomerPart.Name.set(name);
    return form;
}

struct Found {
    std::int32_t form;
    std::string name;
    std::string serial;  // the text of the saved form's serial
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) {
    return out << "{" << f.form << ", " << f.name << ", " << f.serial << "}";
}

class DuplicateSerialsTest : public ::testing::Test {
protected:
    sys::FakeSystem system;
    FormStore state;
    static constexpr const char* kPath = "/app/K.DAT";

    void put(const std::vector<FormRecord>& forms) {
        std::string bytes;
        for (const FormRecord& form : forms) bytes += RecordBytes(form);
        system.putFile(kPath, bytes);
    }
    void open(const std::vector<FormRecord>& forms) {
        put(forms);
        std::unique_ptr<sys::File> file;
        ASSERT_EQ(system.open(kPath, sys::OpenMode::ReadWrite, file), sys::ioOk);
        AdoptFormFile(state, kPath, std::move(file), &system);
    }

    std::vector<Found> find(const FormRecord& saved, std::int32_t own, std::size_t keep = 10,
                            const SearchInterrupt& interrupt = {}, std::size_t recordsPerStep = 3) {
        serials = SerialsOf(saved);
        result = FindDuplicateSerials(state, serials, own, keep, interrupt, recordsPerStep);
        std::vector<Found> found;
        for (const SerialDuplicate& d : result.first) found.push_back({d.form, d.name, serials.at(d.serial).text});
        return found;
    }

    std::vector<FormSerial> serials;
    DuplicateSerials result;
};

TEST_F(DuplicateSerialsTest, TheFormsSerialNumbersOnceEachAsTyped) {
    FormRecord form = Form("Neu");
    form.CustomerPart.MonitorNo.set("  SN-100 ");
    form.CustomerPart.PrinterNo.set("-");               // no number
    form.ComponentPart.CaseRow.SerialNo.set("sn-100");  // the monitor's again
    form.ComponentPart.Extra3Row.SerialNo.set("x9");
    const std::vector<FormSerial> numbers = SerialsOf(form);
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[0].text, "SN-100");
    EXPECT_EQ(numbers[0].key, "SN-100");
    EXPECT_EQ(numbers[0].field->name, "MonitorNo");
    EXPECT_EQ(numbers[1].text, "x9");
    EXPECT_EQ(numbers[1].key, "X9");
    EXPECT_EQ(numbers[1].field->name, "Extra3Row.SerialNo");
    EXPECT_TRUE(SerialsOf(Form("Ohne")).empty());
}

TEST_F(DuplicateSerialsTest, FindsThemInAnySerialFieldButNowhereElseAndNotInTheOwnRecord) {
    FormRecord saved = Form("Meins");
    saved.CustomerPart.MonitorNo.set("SN-100");
    saved.ComponentPart.HardDiskRow.SerialNo.set("hd7");
    saved.CustomerPart.PrinterNo.set("-");

    std::vector<FormRecord> forms(9, Form("Andere"));
    forms[0].CustomerPart.Name.set("  Erste GmbH  ");
    forms[0].ComponentPart.CaseRow.SerialNo.set(" sn-100 ");  // another field, case and blanks
    forms[1].CustomerPart.MonitorNo.set("SN-1000");
    forms[2].CustomerPart.PrinterNo.set("-");  // the same placeholder: no number
    forms[3].CustomerPart.Name.set("Vierte");
    forms[3].CustomerPart.KeyboardNo.set("HD7");
    forms[3].CustomerPart.MonitorNo.set("SN-100");
    forms[3].ComponentPart.GraphicsRow.SerialNo.set("sn-100");  // the same form once for each serial
    forms[4] = saved;                                           // the form's own record
    forms[5].ComponentPart.CaseRow.Supplier.set("SN-100");      // not a serial field
    forms[6].IrqTable[0].set("SN-100");
    forms[7].CustomerPart.Monitor.set("SN-100");
    forms[8].CustomerPart.Name.set("");
    forms[8].CustomerPart.Other3No.set("hd 7");  // a blank inside makes another number
    open(forms);

    EXPECT_EQ(find(saved, 5),
              (std::vector<Found>{{1, "Erste GmbH", "SN-100"}, {4, "Vierte", "SN-100"}, {4, "Vierte", "hd7"}}));
    EXPECT_EQ(result.count, 3);
    EXPECT_EQ(result.scanned, 9);
    EXPECT_EQ(result.result, sys::ioOk);
    EXPECT_FALSE(result.interrupted);

    // A new form has no record of its own: form 5 holds its numbers too.
    EXPECT_EQ(find(saved, 0), (std::vector<Found>{{1, "Erste GmbH", "SN-100"},
                                                  {4, "Vierte", "SN-100"},
                                                  {4, "Vierte", "hd7"},
                                                  {5, "Meins", "SN-100"},
                                                  {5, "Meins", "hd7"}}));
}

TEST_F(DuplicateSerialsTest, KeepsTheFirstAndCountsAll) {
    FormRecord saved = Form("Meins");
    saved.CustomerPart.SystemTypeNo.set("0815");
    std::vector<FormRecord> forms;
    for (int n = 1; n <= 8; ++n) {
        forms.push_back(Form("Kunde " + std::to_string(n)));
        forms.back().ComponentPart.MainboardRow.SerialNo.set("0815");
    }
    open(forms);
    const std::vector<Found> found = find(saved, 0, 5);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found.front(), (Found{1, "Kunde 1", "0815"}));
    EXPECT_EQ(found.back(), (Found{5, "Kunde 5", "0815"}));
    EXPECT_EQ(result.count, 8);
}

// On several threads the numbers are compared where the forms are read;
// the first ones kept are still the first in the file, and the count whole.
TEST_F(DuplicateSerialsTest, OnSeveralThreadsTheFirstInTheFileAreKept) {
    FormRecord saved = Form("Meins");
    saved.ComponentPart.HardDiskRow.SerialNo.set("HD-42");
    std::vector<FormRecord> forms;
    for (int n = 1; n <= 700; ++n) {  // eleven pieces of the scan
        forms.push_back(Form("Kunde " + std::to_string(n)));
        if (n % 10 == 0) forms.back().CustomerPart.Other2No.set("hd-42");
    }
    for (const int processors : {1, 4}) {
        SCOPED_TRACE(testing::Message() << processors << " processors");
        system.setProcessors(processors);
        open(forms);
        EXPECT_EQ(
            find(saved, 350, 3, {}, 1024),
            (std::vector<Found>{{10, "Kunde 10", "HD-42"}, {20, "Kunde 20", "HD-42"}, {30, "Kunde 30", "HD-42"}}));
        EXPECT_EQ(result.count, 69);  // its own record not counted
        EXPECT_EQ(result.scanned, 700);
    }
}

TEST_F(DuplicateSerialsTest, ALengthByteAboveTheFieldReadsAsItsRoom) {
    FormRecord saved = Form("Meins");
    saved.CustomerPart.MouseNo.set("M1");
    FormRecord other = Form("Andere");
    other.CustomerPart.MouseNo.set("M1" + std::string(18, ' '));
    other.CustomerPart.MouseNo.length = 255;  // the next field's bytes are not read as part of it
    other.CustomerPart.Printer.set("XYZ");
    open({other});
    EXPECT_EQ(find(saved, 0), (std::vector<Found>{{1, "Andere", "M1"}}));
}

TEST_F(DuplicateSerialsTest, ReadsTheFileAsItIsNowAndLeavesThePositionAlone) {
    FormRecord saved = Form("Meins");
    saved.CustomerPart.MonitorNo.set("SN-1");
    open({Form("A"), Form("B")});
    state.FormPosition = 2;
    // Another instance appended a form holding the number.
    FormRecord theirs = Form("C");
    theirs.CustomerPart.MonitorNo.set("sn-1");
    put({Form("A"), Form("B"), theirs});
    EXPECT_EQ(find(saved, 2), (std::vector<Found>{{3, "C", "SN-1"}}));
    EXPECT_EQ(state.FormPosition, 2);
}

TEST_F(DuplicateSerialsTest, AnEndBetweenTwoStepsKeepsWhatWasFound) {
    FormRecord saved = Form("Meins");
    saved.CustomerPart.MonitorNo.set("SN-1");
    std::vector<FormRecord> forms(7, saved);
    open(forms);
    state.FormPosition = 7;
    std::vector<std::int32_t> asked;
    const auto endAfterFirstStep = [&](std::int32_t scanned, std::int32_t total) {
        EXPECT_EQ(total, 7);
        asked.push_back(scanned);
        return true;
    };
    EXPECT_EQ(find(saved, 0, 10, endAfterFirstStep, 3).size(), 3u);
    EXPECT_EQ(asked, std::vector<std::int32_t>{3});
    EXPECT_TRUE(result.interrupted);
    EXPECT_EQ(result.scanned, 3);
    EXPECT_EQ(result.count, 3);
    EXPECT_EQ(state.FormPosition, 7);
}

TEST_F(DuplicateSerialsTest, AFailedReadIsReported) {
    FormRecord saved = Form("Meins");
    saved.CustomerPart.MonitorNo.set("SN-1");
    open(std::vector<FormRecord>(6, saved));
    system.failNext(sys::Operation::Read, sys::ioDiskReadError);
    // The first step's read fails: nothing compared, the failure reported.
    EXPECT_TRUE(find(saved, 0).empty());
    EXPECT_EQ(result.result, sys::ioDiskReadError);
    EXPECT_EQ(result.count, 0);
}

}  // namespace
