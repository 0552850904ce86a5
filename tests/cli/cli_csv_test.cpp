// The CSV writer and reader: RFC 4180 in both directions (quotes, doubled
// quotes, commas and line breaks inside values, CR LF, LF or CR alone, a
// missing last line end) and the errors a broken file gives, with its line;
// the separator found from the first line; a record kept only up to its
// limits; a text that arrives in pieces reads as the whole text, and a long
// record is not held whole.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "quillbox/cli/csvreader.h"
#include "quillbox/cli/csvwriter.h"

namespace {

using Records = std::vector<std::vector<std::string>>;

// Every record of `text`; a reading error is a test failure.
Records ReadAll(std::string_view text, std::vector<std::size_t>* lines = nullptr) {
    cli::CsvReader reader(text);
    Records records;
    std::vector<std::string> fields;
    std::size_t line = 0;
    cli::CsvReader::Result result;
    while ((result = reader.next(fields, line)) == cli::CsvReader::Result::Record) {
        records.push_back(fields);
        if (lines) lines->push_back(line);
    }
    EXPECT_EQ(result, cli::CsvReader::Result::End) << reader.error();
    return records;
}

TEST(Csv, TheWriterQuotesOnlyWhatNeedsIt) {
    std::ostringstream out;
    {
        cli::CsvWriter csv(out);
        for (const char* value : {"plain", "  blanks kept  ", "", "a,b", "sag \"ja\"", "zwei\r\nZeilen", "nur\nLF"})
            csv.field(value);
        csv.endRecord();
        csv.field("x");
        csv.endRecord();
    }
    EXPECT_EQ(out.str(),
              "plain,  blanks kept  ,,\"a,b\",\"sag \"\"ja\"\"\",\"zwei\r\nZeilen\",\"nur\nLF\"\r\n"
              "x\r\n");
}

TEST(Csv, TheReaderTakesEveryFormOfTheStandard) {
    struct Case {
        const char* name;
        std::string_view text;
        Records records;
    };
    const Case cases[] = {
        {"CR LF", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"LF only", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"CR only", "a,b\rc,d\r", {{"a", "b"}, {"c", "d"}}},
        {"no last line end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"empty values", ",,\r\n", {{"", "", ""}}},
        {"empty value at the end without line end", "a,", {{"a", ""}}},
        {"quoted comma and quotes", "\"a,b\",\"sag \"\"ja\"\"\"\r\n", {{"a,b", "sag \"ja\""}}},
        {"line breaks inside quotes stay as they are",
         "\"eins\r\nzwei\ndrei\rvier\",x\r\n",
         {{"eins\r\nzwei\ndrei\rvier", "x"}}},
        {"an empty quoted value", "\"\",\"\"\"\"\n", {{"", "\""}}},
        {"blanks are part of a value", " a , b \n", {{" a ", " b "}}},
        {"a blank line is a record of one empty value", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        {"UTF-8 passes through", "Straße,Gehäuse\n", {{"Straße", "Gehäuse"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadAll(c.text), c.records) << c.name;
}

TEST(Csv, WhatTheWriterWritesTheReaderReadsBack) {
    const Records records = {
        {"Müller, Hans", "\"Zitat\"", "", "   ", "eins\r\nzwei", "\r\n", ",", "\"\""},
        {"", ""},
    };
    std::ostringstream out;
    {
        cli::CsvWriter csv(out);
        for (const auto& record : records) {
            for (const std::string& field : record) csv.field(field);
            csv.endRecord();
        }
    }
    EXPECT_EQ(ReadAll(out.str()), records);
}

TEST(Csv, RecordsKnowTheLineTheyBeginOn) {
    std::vector<std::size_t> lines;
    ReadAll("kopf\r\n\"zwei\r\nZeilen\"\r\ndrei\n\"vier\nfünf\rsechs\"\nsieben", &lines);
    EXPECT_EQ(lines, (std::vector<std::size_t>{1, 2, 4, 5, 8}));
}

TEST(Csv, BrokenQuotingIsAnErrorOnItsLine) {
    struct Case {
        std::string_view text;
        const char* message;  // a part of the error
    };
    const Case cases[] = {
        {"a,b\n\"offen,c\nd\n", "Zeile 2: Das Anführungszeichen am Anfang eines Werts wird nie geschlossen"},
        {"a\nb\n\"zu\"x,c\n", "Zeile 3: Nach dem schließenden Anführungszeichen"},
        {"a\nmit\"ten\n", "Zeile 2: Ein Anführungszeichen mitten in einem Wert"},
    };
    for (const Case& c : cases) {
        cli::CsvReader reader(c.text);
        std::vector<std::string> fields;
        std::size_t line = 0;
        cli::CsvReader::Result result;
        while ((result = reader.next(fields, line)) == cli::CsvReader::Result::Record) {}
        EXPECT_EQ(result, cli::CsvReader::Result::Error) << c.text;
        EXPECT_NE(reader.error().find(c.message), std::string::npos) << reader.error();
    }
}

TEST(Csv, TheSeparatorIsFoundFromTheFirstLine) {
    struct Case {
        std::string_view text;
        char found;
        Records records;
    };
    const Case cases[] = {
        {"Firma;Ort\nA,B;C\n", ';', {{"Firma", "Ort"}, {"A,B", "C"}}},
        {"a,b;c\nx;y\n", ',', {{"a", "b;c"}, {"x;y"}}},                 // as many of each: ','
        {"\"a;b;c\",d\n", ',', {{"a;b;c", "d"}}},                       // quoted separators do not count
        {"\"zwei\nZeilen\";b;c\n", ';', {{"zwei\nZeilen", "b", "c"}}},  // nor a quoted line break
        {"Firma\r\na;b;c\n", ',', {{"Firma"}, {"a;b;c"}}},              // only the first line counts
        {"a;b\r\n", ';', {{"a", "b"}}},
    };
    for (const Case& c : cases) {
        cli::CsvReader reader(c.text, cli::CsvReader::kFindDelimiter);
        Records records;
        std::vector<std::string> fields;
        std::size_t line = 0;
        while (reader.next(fields, line) == cli::CsvReader::Result::Record) records.push_back(fields);
        EXPECT_EQ(reader.delimiter(), c.found) << c.text;
        EXPECT_EQ(records, c.records) << c.text;
    }
}

TEST(Csv, ARecordKeepsItsFirstValuesAndBytesAndCountsTheRest) {
    struct Case {
        std::string_view text;
        std::vector<std::string> kept;
        std::size_t count;
        std::vector<std::size_t> tooLong;
        bool empty;
    };
    const Case cases[] = {
        {"abcd,ef,gh,ij\n", {"abc", "ef"}, 4, {0}, false},
        {"a,\"bcde\"\n", {"a", "bcd"}, 2, {1}, false},
        {",,,,\n", {"", ""}, 5, {}, true},
        {"\"\",\"\"\n", {"", ""}, 2, {}, true},
        {",,,x\n", {"", ""}, 4, {}, false},  // a value past those kept still counts
        {"\n", {""}, 1, {}, true},
    };
    for (const Case& c : cases) {
        cli::CsvReader reader(c.text);
        reader.limit(2, 3);
        cli::CsvRecord record;
        ASSERT_EQ(reader.next(record), cli::CsvReader::Result::Record) << c.text;
        EXPECT_EQ(record.fields, c.kept) << c.text;
        EXPECT_EQ(record.count, c.count) << c.text;
        EXPECT_EQ(record.tooLong, c.tooLong) << c.text;
        EXPECT_EQ(record.empty, c.empty) << c.text;
    }
}

// A record far longer than a piece is not held whole: what was read of it
// goes while it is read, quoted or not.
TEST(Csv, ALongRecordIsNotHeldWhole) {
    for (const std::string& text :
         {std::string(1u << 20, ',') + "\nx\n", "\"" + std::string(1u << 20, 'q') + "\",y\nx\n"}) {
        std::size_t at = 0, mostHeld = 0;
        cli::CsvReader reader([&](std::string& piece) {
            mostHeld = std::max(mostHeld, piece.size());
            if (at >= text.size()) return false;
            piece += text.substr(at, 1024);
            at += 1024;
            return true;
        });
        reader.limit(3, 16);
        cli::CsvRecord record;
        ASSERT_EQ(reader.next(record), cli::CsvReader::Result::Record);
        EXPECT_GT(record.count, 1u);
        ASSERT_EQ(reader.next(record), cli::CsvReader::Result::Record);
        EXPECT_EQ(record.fields, std::vector<std::string>{"x"});
        EXPECT_LE(mostHeld, 4096u);
    }
}

// A text handed to the reader in pieces of `size` bytes reads as the whole
// text does: the same records on the same lines, the same end or error.
TEST(Csv, TextInPiecesReadsAsTheWholeText) {
    const std::string_view texts[] = {
        "a,b\r\nc,d\r\n",
        "a,b\rc,d\r",
        "\"sag \"\"ja\"\"\",\"\"\"\"\r\n\"eins\r\nzwei\ndrei\rvier\",x\r\n,\r\nlast,",
        "kopf\r\n\"zwei\r\nZeilen\"\r\ndrei\n\"vier\nfünf\rsechs\"\nsieben",
        "a\n\nb\n",
        "a,b\n\"offen,c\nd\n",
        "a\nb\n\"zu\"x,c\n",
        "a\nmit\"ten\n",
        "Firma;\"Ort;Teil\"\r\nA;B\rC;\"\"\"D\"\"\"\n",
    };
    struct Read {
        std::vector<std::vector<std::string>> records;
        std::vector<std::size_t> lines;
        cli::CsvReader::Result end;
        std::string error;
        bool operator==(const Read&) const = default;
    };
    const auto readAll = [](cli::CsvReader& reader) {
        Read read;
        std::vector<std::string> fields;
        std::size_t line = 0;
        while ((read.end = reader.next(fields, line)) == cli::CsvReader::Result::Record) {
            read.records.push_back(fields);
            read.lines.push_back(line);
        }
        read.error = reader.error();
        return read;
    };
    for (const std::string_view text : texts) {
        cli::CsvReader whole(text, cli::CsvReader::kFindDelimiter);
        const Read expected = readAll(whole);
        for (std::size_t size = 1; size <= 4; ++size) {
            std::size_t at = 0;
            cli::CsvReader pieces(
                [&](std::string& piece) {
                    if (at >= text.size()) return false;
                    piece += text.substr(at, size);
                    at += size;
                    return true;
                },
                cli::CsvReader::kFindDelimiter);
            EXPECT_TRUE(readAll(pieces) == expected) << text << " in pieces of " << size;
        }
    }
}

}  // namespace
