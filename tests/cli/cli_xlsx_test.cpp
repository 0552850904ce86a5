// --export=xlsx read back: the sheet is unpacked with unzip (a child
// process) and its cells compared with the CSV export of the same file.
// Every cell must be a string, none a formula, with exactly the CSV's
// text (a serial number's leading zeros, a value beginning with "=", the
// full form's umlauts, quotes and blanks, the note's line breaks); the
// header row bold and frozen, the columns as wide as their fields.
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "platform/system/posix_system.h"
#include "quillbox/cli/csvreader.h"
#include "quillbox/cli/formcolumns.h"
#include "tests/cli/cli_fixture.h"
#include "tests/cli/cli_full_form.h"

namespace cli_test {
namespace {

// Writes a file of three forms into a fresh temporary directory, exports it through the command
// line on the real system, and reads the workbook back with unzip and regular expressions.
// ReadSheet gives the cells by row and column and CsvRecords gives the fields of the CSV export,
// so that the two can be compared place by place. The helpers report trouble with EXPECT, so a
// test goes on with whatever could be read.
class XlsxExport : public ::testing::Test {
protected:
    XlsxExport() {
        // mkdtemp writes the name it chose over the six X, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/qb-cli-xlsx-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) dir_ = pattern;
        // This form is written second, which puts it in sheet row 2 counted from 0, after the
        // header and the full form. The lookups at the end of the first test rely on that place.
        FormRecord numbers = Form(2);
        numbers.CustomerPart.Name.set("=SUMME(A1:A9)");
        numbers.CustomerPart.MonitorNo.set("000123");
        numbers.CustomerPart.City.set("01067 Dresden");
        numbers.ComponentPart.CaseRow.SerialNo.set("+49 0815");
        numbers.ComponentPart.Date.set("01.02.1993");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a test reads it. The records follow one another without a separator.
        std::ofstream(file("K.DAT"), std::ios::binary) << form_bytes::RecordBytes(MakeFullForm().record) +
                                                              form_bytes::RecordBytes(numbers) +
                                                              form_bytes::RecordBytes(Form(3));
    }
    ~XlsxExport() override {
        // With an error code, a failed removal is not thrown; an exception leaving a destructor
        // would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    std::string file(const std::string& name) const { return dir_ + "/" + name; }

    // A member of the zip file at `path`, as unzip prints it.
    static std::string Unzipped(const std::string& path, const std::string& member) {
        // The single quotes keep the shell from splitting or expanding the words, so neither path
        // nor member may contain a single quote itself.
        const std::string command = "unzip -p '" + path + "' '" + member + "'";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (pipe == nullptr) return {};
        std::string text;
        char piece[4096];
        // fread returns 0 at the end of the pipe. The count goes to append because the piece has
        // no terminating zero.
        for (std::size_t n; (n = std::fread(piece, 1, sizeof piece, pipe)) > 0;) text.append(piece, n);
        // pclose waits for unzip and returns its status, so a missing member or a damaged archive
        // is reported here.
        EXPECT_EQ(::pclose(pipe), 0) << command;
        return text;
    }

    // Cell text as a spreadsheet reads it: the XML entities and the
    // _xHHHH_ escapes of control characters undone.
    static std::string CellText(const std::string& xml) {
        std::string text;
        // One pass from left to right, so that decoded text is not decoded again: "&amp;lt;" gives
        // "&" for its first five characters and then copies "lt;", which makes "&lt;" and not "<".
        for (std::size_t i = 0; i < xml.size();) {
            static const std::pair<const char*, char> kEntities[] = {
                {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
            bool done = false;
            for (const auto& [entity, ch] : kEntities)
                if (xml.compare(i, std::strlen(entity), entity) == 0) {
                    text += ch;
                    i += std::strlen(entity);
                    done = true;
                    break;
                }
            // The break above leaves only the search through the entities; this starts again at
            // the character after the entity found.
            if (done) continue;
            // An escape is seven characters long: "_x000A_" has its digits at i + 2 to i + 5 and
            // becomes the line feed, 10. The length is tested before xml[i + 6] is read. The value
            // is narrowed to one char, which is enough for control characters.
            if (xml.compare(i, 2, "_x") == 0 && i + 7 <= xml.size() && xml[i + 6] == '_') {
                text += static_cast<char>(std::stoi(xml.substr(i + 2, 4), nullptr, 16));
                i += 7;
                continue;
            }
            text += xml[i++];
        }
        return text;
    }

    // Letters are digits from 1 to 26 without a zero, hence the 1 taken off at the end: "A" is 0,
    // "Z" is 25, and "AA" is 1 * 26 + 1 - 1 = 26. The text must not be empty, or the result wraps
    // around; the cell pattern demands at least one letter.
    static std::size_t ColumnIndex(const std::string& letters) {
        std::size_t index = 0;
        for (const char c : letters) index = index * 26 + static_cast<std::size_t>(c - 'A' + 1);
        return index - 1;
    }

    // A cell that is not in the XML has no entry in the map, so readers use find and take a
    // missing one as empty. The raw XML is kept for the checks on panes and column widths.
    struct Sheet {
        std::map<std::pair<std::size_t, std::size_t>, std::string> cells;  // (row, column) from 0
        std::map<std::size_t, std::string> styleOfHeader;                  // column -> its s attribute
        std::string xml;
    };
    static Sheet ReadSheet(const std::string& path) {
        Sheet sheet;
        sheet.xml = Unzipped(path, "xl/worksheets/sheet1.xml");
        // The shortest match for the body stops at the first </c>; a greedy one would swallow the
        // cells that follow.
        static const std::regex kCell(R"re(<c r="([A-Z]+)([0-9]+)"([^>]*)>(.*?)</c>)re");
        // Exactly one <t> is accepted, with or without the attribute that preserves blanks, so a
        // cell made of several formatted runs fails too.
        static const std::regex kText(R"re(^<is><t(?: xml:space="preserve")?>([^<]*)</t></is>$)re");
        // The iterator points into sheet.xml, which therefore must not change during the loop.
        for (auto it = std::sregex_iterator(sheet.xml.begin(), sheet.xml.end(), kCell); it != std::sregex_iterator();
             ++it) {
            const std::smatch& cell = *it;
            const std::string attributes = cell[3];
            const std::string body = cell[4];
            EXPECT_NE(attributes.find("t=\"inlineStr\""), std::string::npos) << "not a string: " << cell[0];
            // The match keeps iterators into `body`, so `body` has to be a named string that
            // outlives it.
            std::smatch text;
            EXPECT_TRUE(std::regex_match(body, text, kText)) << "not a plain text: " << cell[0];
            // References count from 1: "B3" becomes row 2, column 1.
            const std::size_t row = std::stoul(cell[2]) - 1, column = ColumnIndex(cell[1]);
            // If the body did not match, text[1] is empty. The cell is still recorded, and the
            // comparison with the CSV can go on.
            sheet.cells[{row, column}] = CellText(text[1]);
            std::smatch style;
            if (row == 0 && std::regex_search(attributes, style, std::regex(R"re(s="([0-9]+)")re")))
                sheet.styleOfHeader[column] = style[1];
        }
        return sheet;
    }

    // Reading stops at the first result that is not a record, whether the end or an error. A CSV
    // broken halfway therefore shows as too few records, which the caller has to check.
    static std::vector<std::vector<std::string>> CsvRecords(const std::string& csv) {
        cli::CsvReader reader(csv);
        std::vector<std::vector<std::string>> records;
        std::vector<std::string> fields;
        std::size_t line = 0;
        while (reader.next(fields, line) == cli::CsvReader::Result::Record) records.push_back(fields);
        return records;
    }

    // The real system is needed because unzip is a process of its own and can open only files on
    // the disk.
    sys::PosixSystem system_;
    std::string dir_;
};

TEST_F(XlsxExport, EveryCellIsTheCsvTextAsAString) {
    const Outcome written = RunWords(system_, {"--export=xlsx", "--output=" + file("K.xlsx"), file("K.DAT")});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    const Sheet sheet = ReadSheet(file("K.xlsx"));
    // Two searches, for the element without and with attributes; "<f" alone would also hit longer
    // element names that begin with f.
    EXPECT_EQ(sheet.xml.find("<f>"), std::string::npos) << "a formula";
    EXPECT_EQ(sheet.xml.find("<f "), std::string::npos) << "a formula";

    const Outcome csv = RunWords(system_, {"--export=csv", file("K.DAT")});
    const std::vector<std::vector<std::string>> records = CsvRecords(csv.out);
    // The header and three forms. This is an ASSERT because records[0] is used below.
    ASSERT_EQ(records.size(), 4u);
    std::size_t compared = 0;
    for (std::size_t row = 0; row < records.size(); ++row) {
        for (std::size_t column = 0; column < records[row].size(); ++column) {
            std::string expected = records[row][column];
            // A cell cannot hold a byte 0: it shows as the blank the screen shows.
            std::replace(expected.begin(), expected.end(), '\0', ' ');
            // An empty field may be left out of the sheet, so a missing cell counts as empty text.
            const auto cell = sheet.cells.find({row, column});
            EXPECT_EQ(cell == sheet.cells.end() ? std::string() : cell->second, expected)
                << "row " << row << ", column " << records[0][column];
            ++compared;
        }
    }
    // An upper bound and not an equality, since empty fields need no cell.
    EXPECT_EQ(sheet.cells.size() <= compared, true) << "cells beyond the CSV's";
    // What a spreadsheet would otherwise turn into numbers, dates or formulas.
    const std::vector<std::string>& header = records[0];
    // Finds the column by its header text and reads the second form's row. An unknown header gives
    // the column after the last, where no cell is expected, so the result is empty and the
    // comparison fails.
    const auto at = [&](const char* name) {
        const auto column = static_cast<std::size_t>(std::find(header.begin(), header.end(), name) - header.begin());
        const auto cell = sheet.cells.find({2, column});
        return cell == sheet.cells.end() ? std::string() : cell->second;
    };
    EXPECT_EQ(at("Name/Firma"), "=SUMME(A1:A9)");
    EXPECT_EQ(at("Monitor Nr"), "000123");
    EXPECT_EQ(at("PLZ,Ort"), "01067 Dresden");
    EXPECT_EQ(at("Gehäuse Seriennr."), "+49 0815");
    EXPECT_EQ(at("Datum"), "01.02.1993");
}

TEST_F(XlsxExport, TheHeaderRowIsBoldAndFrozenAndTheColumnsAsWideAsTheirFields) {
    ASSERT_EQ(RunWords(system_, {"--export=xlsx", "--output=" + file("K.xlsx"), file("K.DAT")}).status, 0);
    const Sheet sheet = ReadSheet(file("K.xlsx"));
    // One row is split off and A2 is the first cell of the part that scrolls. The search is for
    // literal text, so the same attributes in another order would fail as well.
    EXPECT_NE(sheet.xml.find(R"re(<pane ySplit="1" topLeftCell="A2" activePane="bottomLeft" state="frozen"/>)re"),
              std::string::npos)
        << sheet.xml.substr(0, 600);

    // The header cells share one style, whose font is bold; the data cells' is not.
    ASSERT_FALSE(sheet.styleOfHeader.empty());
    const std::string styles = Unzipped(file("K.xlsx"), "xl/styles.xml");
    const std::regex kXf(R"re(<xf [^>]*fontId="([0-9]+)"[^>]*?/?>)re");
    std::vector<std::string> fontOfStyle;
    // The search starts at cellXfs because the cellStyleXfs list before it holds xf elements too;
    // counting those would shift every style number.
    const std::size_t cellXfs = styles.find("<cellXfs");
    for (auto it = std::sregex_iterator(styles.begin() + static_cast<std::ptrdiff_t>(cellXfs), styles.end(), kXf);
         it != std::sregex_iterator(); ++it)
        fontOfStyle.push_back((*it)[1]);
    // Fonts have no number of their own in the XML: a fontId is the position in this list, counted
    // from 0.
    std::vector<std::string> fonts;
    const std::regex kFont(R"re(<font>(.*?)</font>)re");
    for (auto it = std::sregex_iterator(styles.begin(), styles.end(), kFont); it != std::sregex_iterator(); ++it)
        fonts.push_back((*it)[1]);
    for (const auto& [column, style] : sheet.styleOfHeader) {
        // From the cell's style number to the xf at that position, and from its fontId to the
        // font. at() throws on a number outside the lists, which fails the test instead of reading
        // past the end.
        const std::string& font = fonts.at(std::stoul(fontOfStyle.at(std::stoul(style))));
        EXPECT_NE(font.find("<b/>"), std::string::npos) << "header column " << column << ": " << font;
    }

    // Every field column at least as wide as the field's room.
    const std::vector<cli::FormColumn> columns = cli::FormColumns();
    const std::regex kCol(R"re(<col min="([0-9]+)" max="([0-9]+)" width="([0-9.]+)")re");
    std::map<std::size_t, double> widths;
    // One col element may cover several columns: min="3" max="5" sets the widths at 2, 3 and 4.
    for (auto it = std::sregex_iterator(sheet.xml.begin(), sheet.xml.end(), kCol); it != std::sregex_iterator(); ++it)
        for (std::size_t c = std::stoul((*it)[1]); c <= std::stoul((*it)[2]); ++c) widths[c - 1] = std::stod((*it)[3]);
    // Must hold before the loop below, since widths[i] would silently insert a 0 for a missing
    // column.
    ASSERT_EQ(widths.size(), columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_GE(widths[i], static_cast<double>(cli::RoomOf(columns[i]))) << columns[i].header;
    EXPECT_LT(widths[1], widths[1 + 1] + 60) << "no column wider than its field needs";
}

TEST_F(XlsxExport, StandardOutputGetsTheSameSheetButNotOnATerminal) {
    ASSERT_EQ(RunWords(system_, {"--export=xlsx", "--output=" + file("K.xlsx"), file("K.DAT")}).status, 0);
    // Standard output a file, in a child, as `quillbox --export=xlsx K.DAT > X.xlsx` runs.
    const pid_t child = ::fork();
    // The child leaves through _exit, so it neither runs the remaining tests nor deletes the
    // directory the parent still needs. No destructor flushes `out` either: the sheet is complete
    // only if RunCommandLine flushes the stream itself.
    if (child == 0) {
        std::ofstream out(file("stdout.xlsx"), std::ios::binary);
        std::ostringstream err;
        sys::PosixSystem system;
        ::_exit(cli::RunCommandLine(system, {"quillbox", "--export=xlsx", file("K.DAT")}, out, err));
    }
    // If waitpid fails, the -1 stays and does not count as a normal exit.
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // Cells are compared and not the files' bytes, so the archives may differ in anything else.
    EXPECT_EQ(ReadSheet(file("stdout.xlsx")).cells, ReadSheet(file("K.xlsx")).cells);

    // The fake system can claim that standard output is a terminal, which a test run cannot count
    // on. Without --output the table would go there.
    sys::FakeSystem fake;
    fake.putFile("/d/K.DAT", FileOf(2));
    fake.setStandardOutputTerminal(true);
    const Outcome refused = RunWords(fake, {"--export=xlsx", "/d/K.DAT"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("Eine Tabelle gehört nicht auf das Terminal"), std::string::npos) << refused.err;
}

TEST_F(XlsxExport, AFailedExportLeavesTheOutputFileAsItWas) {
    std::ofstream(file("K.xlsx")) << "alt";
    // FEHLT.DAT was never created, so the export fails on its input while the output file already
    // exists.
    const Outcome failed = RunWords(system_, {"--export=xlsx", "--output=" + file("K.xlsx"), file("FEHLT.DAT")});
    EXPECT_EQ(failed.status, 2);
    EXPECT_NE(failed.err.find("Die Ausgabedatei " + file("K.xlsx") + " ist nicht geschrieben worden."),
              std::string::npos)
        << failed.err;
    std::ifstream in(file("K.xlsx"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "alt");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_)) ++entries;
    // K.DAT and K.xlsx are the two; a leftover temporary file would be a third.
    EXPECT_EQ(entries, 2u) << "no temporary file left behind";
}

}  // namespace
}  // namespace cli_test
