// The shipped sample sources: they build, the sample forms show every field
// of the form somewhere, so each screen position and print column has
// something to show, and the built sample notes belong to the built forms.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/system/posix_system.h"
#include "quillbox/store/notesfile.h"
#include "tools/sampledata/form_fields.h"
#include "tools/sampledata/form_source.h"
#include "tools/sampledata/list_source.h"

namespace sampledata {
namespace {

// Binary mode passes the line ends on unchanged. An unreadable file gives an empty string, not an
// error.
std::string readSource(const std::string& name) {
    std::ifstream in(std::string(QB_SAMPLE_SOURCES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SampleSources, EveryFieldIsFilledInSomeForm) {
    auto forms = parseFormSource(readSource("sample-forms.txt"));
    ASSERT_FALSE(forms.error) << describe("sample-forms.txt", *forms.error);

    // One form that fills the field is enough; no single form has to fill them all.
    for (std::string_view name : singleFieldNames()) {
        bool filled = false;
        for (FormRecord& form : forms.value) filled = filled || !singleField(form, name)->empty();
        EXPECT_TRUE(filled) << name;
    }
    for (std::string_view row : rowNames()) {
        // The first form stands for all of them when counting columns. front() is valid because a
        // source without a [form] section is already refused by the parser.
        const std::size_t columns = rowFields(forms.value.front(), row)->size();
        for (std::size_t column = 0; column < columns; ++column) {
            bool filled = false;
            for (FormRecord& form : forms.value) filled = filled || !(*rowFields(form, row))[column].field.empty();
            EXPECT_TRUE(filled) << row << " column " << column;
        }
    }
    // Checked more loosely than the rows: one used line in any form will do, without regard to
    // columns. An unused line is 47 blanks, not an empty string.
    bool irqInUse = false;
    for (const FormRecord& form : forms.value)
        for (const IrqLine& line : form.IrqTable) irqInUse = irqInUse || line.view() != std::string(47, ' ');
    EXPECT_TRUE(irqInUse);
}

TEST(SampleSources, EveryShippedListBuilds) {
    for (int number : {2009, 2010, 2011, 2012, 2013, 2014, 2015, 2027, 2030}) {
        const std::string name = "lists/" + std::to_string(number) + ".txt";
        const auto list = parseListSource(readSource(name), number);
        ASSERT_FALSE(list.error) << describe(name, *list.error);
        // Needed besides the error check: a source without entries parses without a fault, so a
        // missing or empty list file would go unnoticed.
        EXPECT_GT(list.value.count(), 0) << name;
    }
}

// The built sample notes lie where the program looks for the notes of the
// built sample form file: beside it, under its base name (the installer
// and the build copy the two together).
TEST(SampleSources, TheSampleNotesAreTheNotesOfTheSampleFormFile) {
    sys::PosixSystem system;
    const std::string samples = QB_SAMPLES_DIR;
    ASSERT_TRUE(system.exists(samples + "/QUILB.DAT")) << "no samples built in " << samples;
    EXPECT_EQ(NotesFilePath(system, samples + "/QUILB.DAT"), samples + "/QUILB.NOT");
    EXPECT_EQ(NotesFileToRead(system, "/nowhere", samples + "/QUILB.DAT"), samples + "/QUILB.NOT");
}

}  // namespace
}  // namespace sampledata
