/*
 * Parses notes written under [note N] headers, encodes them as a resource file of memos and reads
 * that file back. parseNoteSource yields the form number and the code page text of each note, or
 * an error with its line; notesFileBytes stores each note under the key FORM_N. The last test ties
 * the shipped notes to the shipped forms, since a note refers to its form only by number.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/resourcefile.h"
#include "platform/ui/views/memo.h"
#include "platform/ui/views/memostream.h"
#include "tools/sampledata/form_source.h"
#include "tools/sampledata/note_source.h"

namespace sampledata {
namespace {

// Blanks at the end of a line go, blanks at its start stay. Empty lines before and after the text
// are dropped, but the one inside it is kept as a second CR LF. The comment line vanishes without
// leaving an empty line. The last note shows that the source need not end with a line end.
TEST(NoteSource, NotesInCodePageWithCrLfBetweenTheLines) {
    const auto notes = parseNoteSource(
        "# Notizen\n"
        "[note 3]\r\n"
        "\n"
        "Lüfter tauschen   \r\n"
        "  eingerückt\n"
        "# a comment inside the note\n"
        "\n"
        "Ende\n"
        "\n\n"
        "[ note  12 ]\n"
        "Nur eine Zeile");
    ASSERT_FALSE(notes.error) << notes.error->line << ": " << notes.error->message;
    ASSERT_EQ(notes.value.size(), 2u);
    EXPECT_EQ(notes.value[0].form, 3);
    // The literals are split after \x81 because the "f" and "c" behind it are hex digits and would
    // become part of the escape.
    EXPECT_EQ(notes.value[0].text,
              "L\x81"
              "fter tauschen\r\n  einger\x81"
              "ckt\r\n\r\nEnde");
    EXPECT_EQ(notes.value[1].form, 12);
    EXPECT_EQ(notes.value[1].text, "Nur eine Zeile");
}

TEST(NoteSource, LengthCountsTheLineEnds) {
    // 255 + 2 + 255 = 512 characters fit; one more does not.
    const std::string line(255, 'x');
    EXPECT_FALSE(parseNoteSource("[note 1]\n" + line + "\n" + line + "\n").error);
    const auto tooLong = parseNoteSource("[note 1]\n" + line + "\n" + line + "x\n");
    ASSERT_TRUE(tooLong.error);
    // The length belongs to the note as a whole, so the fault is reported at its header and not at
    // the line that is too long.
    EXPECT_EQ(tooLong.error->line, 1);
    EXPECT_NE(tooLong.error->message.find("513"), std::string::npos) << tooLong.error->message;
}

TEST(NoteSource, TheNotesFileReadsBackAsTheProgramReadsIt) {
    // The notes are given as 12 and then 2. Keys are compared as text, and "1" sorts before "2",
    // so FORM_12 comes first here and would still do so if the source had them in numeric order.
    const auto notes = parseNoteSource("[note 12]\nzwölf\n[note 2]\nzwei\nZeilen\n");
    ASSERT_FALSE(notes.error);
    const std::string bytes = notesFileBytes(notes.value);
    EXPECT_EQ(bytes.substr(0, 4), "FBPR");

    TStreamRegistry registry;
    // The file's stream holds a pointer to this registry, which must know TMemo before get() reads
    // one.
    registerMemo(registry);
    TResourceFile file(std::make_unique<TMemoryStream>(bytes, &registry));
    ASSERT_EQ(file.count(), 2);
    EXPECT_EQ(file.keyAt(0), "FORM_12");  // keys in byte order
    EXPECT_EQ(file.keyAt(1), "FORM_2");
    const auto twelve = file.get<TMemo>("FORM_12");
    const auto two = file.get<TMemo>("FORM_2");
    ASSERT_TRUE(twelve && two);
    EXPECT_EQ(twelve->text(), "zw\x94lf");
    EXPECT_EQ(two->text(), "zwei\r\nZeilen");
    // The buffer size equals the longest text the parser accepts, so a note of full length still
    // fits its memo.
    EXPECT_EQ(two->bufSize, 512);
    EXPECT_EQ(two->getBounds(), TRect(2, 2, 47, 9));
}

TEST(NoteSource, RefusesWithTheLine) {
    struct RefusedCase {
        std::string source;
        int line;
        std::string inMessage;
    };
    // A repeated note is reported at its second header, with the line of the first in the message.
    // An empty note is reported at its own header, and a comment does not count as text. The
    // numbers 0 and 32768 are refused like a malformed header.
    const RefusedCase cases[] = {
        {"Text ohne Abschnitt\n[note 1]\nx\n", 1, "before the first"},
        {"[note 0]\nx\n", 1, "[note N]"},
        {"[note 32768]\nx\n", 1, "[note N]"},
        {"[note -1]\nx\n", 1, "[note N]"},
        {"[note 2x]\nx\n", 1, "[note N]"},
        {"[notiz 2]\nx\n", 1, "[note N]"},
        {"[note 1]\nx\n[Wichtig]\n", 3, "[note N]"},
        {"[note 4]\nx\n\n[note 4]\ny\n", 4, "line 1"},
        {"[note 4]\n\n# nur Kommentar\n[note 5]\ny\n", 1, "empty"},
        {"[note 4]\n", 1, "empty"},
        {"[note 4]\nPreis 5 \xE2\x82\xAC\n", 2, "U+20AC"},
        {"[note 4]\nmit\tTab\n", 2, "control character"},
    };
    for (const RefusedCase& c : cases) {
        const auto notes = parseNoteSource(c.source);
        ASSERT_TRUE(notes.error) << c.source;
        EXPECT_EQ(notes.error->line, c.line) << c.source;
        EXPECT_NE(notes.error->message.find(c.inMessage), std::string::npos)
            << c.source << ": " << notes.error->message;
    }
}

// A file that cannot be opened gives an empty string here, so callers have to check what they
// parse from it.
std::string readSource(const std::string& name) {
    std::ifstream in(std::string(QB_SAMPLE_SOURCES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(NoteSource, TheShippedNotesBelongToSampleForms) {
    const auto forms = parseFormSource(readSource("sample-forms.txt"));
    ASSERT_FALSE(forms.error);
    const auto notes = parseNoteSource(readSource("sample-notes.txt"));
    ASSERT_FALSE(notes.error) << describe("sample-notes.txt", *notes.error);
    ASSERT_FALSE(notes.value.empty());
    bool umlaut = false;
    for (const SampleNote& note : notes.value) {
        // Forms count from 1, as [note 0] is refused, so the highest number allowed equals the
        // number of forms.
        EXPECT_LE(note.form, static_cast<int>(forms.value.size())) << "a note for a form QUILB.DAT does not hold";
        // The code page bytes of ä, ö, ü, Ä, Ö, Ü and ß. At least one note must contain one of
        // them, so that the samples show converted text.
        umlaut = umlaut || note.text.find_first_of("\x84\x94\x81\x8E\x99\x9A\xE1") != std::string::npos;
    }
    EXPECT_TRUE(umlaut);
}

}  // namespace
}  // namespace sampledata
