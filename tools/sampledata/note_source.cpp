/*
 * Turns the text of a notes source into a list of notes, and that list into the bytes of a
 * resource file. The parser makes one pass over the lines and keeps at most one note open; a
 * section line or the end of the text closes it, and only then are its length and emptiness
 * checked. The first fault ends the parse with its line number. The writer puts each note into a
 * memo and stores it under its form's key in a resource file held in memory, so nothing here
 * touches the disk.
 */
#include "tools/sampledata/note_source.h"

#include <charconv>
#include <map>
#include <memory>
#include <optional>

#include "platform/ui/data/memorystream.h"
#include "platform/ui/data/resourcefile.h"
#include "platform/ui/views/memo.h"
#include "platform/ui/views/memostream.h"
#include "quillbox/editing/notememo.h"
#include "quillbox/store/formlimits.h"
#include "quillbox/store/notesfile.h"
#include "tools/sampledata/cp437_text.h"

namespace sampledata {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kMaxNoteLength = 512;  // the editor's buffer, line ends included
constexpr int kMaxFormNumber = kMostFormsInFile;

// Dropping '\r' here is what lets CR LF sources work, since the parser cuts lines at '\n' alone.
std::string_view trimEnd(std::string_view s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::string_view trimBoth(std::string_view s) {
    s = trimEnd(s);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

// The form number of a section line "[note N]" (blanks allowed around the
// words); 0 when the line is not one or N is out of range.
int sectionNumber(std::string_view line) {
    line = trimBoth(line);
    // The size test comes first because front() and back() need a character and size() - 2 must
    // not wrap below zero.
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return 0;
    line = trimBoth(line.substr(1, line.size() - 2));
    constexpr std::string_view word = "note";
    if (line.substr(0, word.size()) != word) return 0;
    const std::string_view digits = trimBoth(line.substr(word.size()));
    // Five digits at most keep the value within 99999, so the range test below decides: "[note
    // 40000]" parses as a number and still gives 0.
    if (digits.empty() || digits.size() > 5) return 0;
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // Stopping short of the end means trailing text, as in "[note 12a]", which is refused.
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return (number >= 1 && number <= kMaxFormNumber) ? number : 0;
}

// One note being collected: its CP437 lines, blank lines at the end kept
// until a line with text follows.
struct OpenNote {
    int form = 0;
    int line = 0;  // of its section line
    std::vector<std::string> lines;
    // Never more than lines.size(), because a blank is counted only when it is also appended.
    std::size_t trailingBlanks = 0;
};

std::optional<SourceError> finish(OpenNote& open, std::vector<SampleNote>& notes) {
    // Cuts the blank lines at the end; those between text lines stay. The lines "A", "", "B", ""
    // with one trailing blank become "A\r\n\r\nB", 6 characters.
    open.lines.resize(open.lines.size() - open.trailingBlanks);
    SampleNote note{open.form, {}};
    for (std::size_t i = 0; i < open.lines.size(); ++i) {
        if (i > 0) note.text += kLineEnd;
        note.text += open.lines[i];
    }
    if (note.text.empty()) return SourceError{open.line, "the note of form " + std::to_string(open.form) + " is empty"};
    if (note.text.size() > kMaxNoteLength)
        return SourceError{
            open.line, "the note of form " + std::to_string(open.form) + " has " + std::to_string(note.text.size()) +
                           " characters with its line ends, at most " + std::to_string(kMaxNoteLength) + " fit"};
    notes.push_back(std::move(note));
    return std::nullopt;
}

}  // namespace

Parsed<std::vector<SampleNote>> parseNoteSource(std::string_view text) {
    Parsed<std::vector<SampleNote>> result;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());

    std::map<int, int> lineOf;  // form -> the line its section starts on
    std::optional<OpenNote> open;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        const std::string_view line = trimEnd(text.substr(0, end));
        // Without a final '\n', end is npos, which substr accepts but remove_prefix does not, so
        // the rest is removed by its size.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.front() == '#') continue;

        if (!trimBoth(line).empty() && trimBoth(line).front() == '[') {
            const int form = sectionNumber(line);
            if (form == 0) {
                result.error = SourceError{number, "not a section line \"[note N]\" with N from 1 to 32767"};
                return result;
            }
            // emplace leaves an existing entry alone, so earlier still gives the line of the first
            // section for this form.
            if (const auto [earlier, fresh] = lineOf.emplace(form, number); !fresh) {
                result.error = SourceError{number, "form " + std::to_string(form) + " has a note on line " +
                                                       std::to_string(earlier->second) + " already"};
                return result;
            }
            // Assigns and tests in one step: an empty optional means the previous note was
            // accepted. A fault found here carries that note's section line, not the current one.
            if (open && (result.error = finish(*open, result.value))) return result;
            open = OpenNote{form, number, {}, 0};
            continue;
        }
        if (!open) {
            if (line.empty()) continue;
            result.error = SourceError{number, "text before the first \"[note N]\" line"};
            return result;
        }
        Cp437Text converted = toCp437(line);
        if (!converted.error.empty()) {
            result.error = SourceError{number, converted.error};
            return result;
        }
        if (converted.bytes.empty()) {
            // Blank lines ahead of the first text are dropped here, so they never count towards
            // the length.
            if (!open->lines.empty()) {
                open->lines.emplace_back();
                ++open->trailingBlanks;
            }
        } else {
            open->lines.push_back(std::move(converted.bytes));
            open->trailingBlanks = 0;
        }
    }
    // No section line follows the last note, so it is closed here. A source without sections
    // yields an empty list and no error.
    if (open) result.error = finish(*open, result.value);
    return result;
}

std::string notesFileBytes(const std::vector<SampleNote>& notes) {
    // Declared before the file, so it is destroyed after the stream that holds its address.
    TStreamRegistry registry;
    registerMemo(registry);
    TResourceFile file(std::make_unique<TMemoryStream>(std::string(), &registry));
    for (const SampleNote& note : notes) {
        const std::unique_ptr<TMemo> memo = NewNoteMemo(nullptr, nullptr);
        memo->setText(note.text);
        file.put(memo.get(), NoteKey(note.form));
    }
    file.flush();
    // An empty string signals failure; the caller in main reports it as an output that cannot be
    // written.
    return file.stream().status() == stOk ? static_cast<TMemoryStream&>(file.stream()).bytes() : std::string();
}

}  // namespace sampledata
