/*
 * Reads the forms of a CSV file or of standard input and hands them on one by one. Bytes go from
 * the file through CsvFileText, CsvReader and CsvFormReader to `take`, each stage pulling from the
 * one before. Only after the last form are failures sorted out: reading first, then the character
 * set, then the CSV itself.
 */
#include "quillbox/cli/csvsource.h"

#include <memory>
#include <ostream>

#include "quillbox/cli/cliformfile.h"
#include "quillbox/cli/csvfile.h"
#include "quillbox/cli/csvforms.h"
#include "quillbox/cli/csvreader.h"

namespace cli {

// `take` gets forms before the rest of the input has been checked, so it may have been called even
// when the read fails in the end; `ok` is set only once every check is passed.
CsvFormsRead ReadCsvForms(sys::System& system, const std::string& csvPath, char delimiter,
                          const std::function<void(const FormRecord&)>& take, std::string_view nothingDone,
                          std::ostream& err) {
    CsvFormsRead result;
    const auto unreadable = [&](sys::IoResult io) {
        Complain(err, "Die CSV-Datei " + csvPath + " kann nicht gelesen werden: " + IoReasonText(io) + ".");
        return std::move(result);
    };
    std::unique_ptr<sys::File> csvFile;
    // "-" is standard input, as for a form file.
    const bool standardInput = csvPath == "-";
    if (!standardInput && system.isDirectory(csvPath)) return unreadable(sys::ioAccessDenied);
    if (const sys::IoResult io =
            standardInput ? system.openStandardInput(csvFile) : system.open(csvPath, sys::OpenMode::Read, csvFile);
        io != sys::ioOk)
        return unreadable(io);

    CsvFileText text(*csvFile);
    CsvReader csv([&](std::string& piece) { return text.next(piece); },
                  delimiter != 0 ? delimiter : CsvReader::kFindDelimiter);
    // A `delimiter` of 0 means none was given: csv then finds it, and the form reader is told so
    // for its message.
    CsvFormReader reader(csv, system.now(), delimiter != 0);
    FormRecord form;
    CsvFormReader::Result read;
    while ((read = reader.next(form)) == CsvFormReader::Result::Form) take(form);
    // An error stops the loop midway, yet the checks below ask about the text as a whole.
    if (read == CsvFormReader::Result::Error) text.readRest();
    if (text.readResult() != sys::ioOk) return unreadable(text.readResult());
    if (text.notUtf8Line() != 0) {
        // Its start was UTF-8: a file of two character sets, which no reading fits.
        Complain(err, csvPath + ": Die CSV-Datei ist nicht in UTF-8 geschrieben (Zeile " +
                          std::to_string(text.notUtf8Line()) +
                          "), vorher aber schon. Bitte ganz als CSV in UTF-8 speichern. " + std::string(nothingDone));
        return result;
    }
    if (text.windows1252())
        Complain(err, csvPath + ": Die CSV-Datei ist nicht in UTF-8 geschrieben; sie wird als Windows-1252 gelesen.");
    if (read == CsvFormReader::Result::Error) {
        Complain(err, csvPath + ": " + reader.error() + " " + std::string(nothingDone));
        return result;
    }
    // The failing paths return before this, so they hand back no count, notes or messages.
    result.ok = true;
    result.forms = reader.forms();
    result.notes = std::move(reader.notes());
    result.messages = reader.messages();
    return result;
}

}  // namespace cli
