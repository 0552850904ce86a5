/*
 * Turns the words of a command line into one Arguments value or a German sentence naming the first
 * problem found. A single loop sorts the words into file names, switches and action options, and
 * gives up at once on an unknown option or a bad value. Which options go together is judged only
 * after the loop, so their order on the line doesn't matter. The number of file names is checked
 * last, once the action is settled.
 */
#include "quillbox/cli/cliargs.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace cli {
namespace {

// The value behind "--name=" of `word`, or nothing when `word` is not that option.
std::optional<std::string_view> OptionValue(std::string_view word, std::string_view name) {
    // The size test comes first because word[name.size()] needs a character there. The "=" test
    // keeps longer names apart: for "--forms", the word "--forms=" yields an empty value, while
    // "--forms" and "--formsx=1" yield nothing.
    if (word.size() <= name.size() || word.substr(0, name.size()) != name || word[name.size()] != '=')
        return std::nullopt;
    // The view points into the caller's string, so a value that is kept must be copied, as the
    // parser does for output and searchKey.
    return word.substr(name.size() + 1);
}

// Whatever was parsed before the error is dropped: the caller gets default Arguments beside the
// message.
ParsedArguments Fail(std::string error) { return {false, {}, std::move(error)}; }

// How many file names each action takes, and what they are called in a message.
struct FileCount {
    // An exact number, neither a minimum nor a maximum.
    std::size_t count;
    // Stands between "Bitte " and " angeben." in the message; empty where no file is taken, since
    // that case has its own message.
    const char* what;
};
// A new action falls under the default and takes exactly one file unless it gets a case here.
FileCount FilesOf(Action action) {
    switch (action) {
        case Action::Help:
        case Action::Version: return {0, ""};
        case Action::ImportCsv: return {2, "eine CSV-Datei und den Namen der neuen Formulardatei"};
        default: return {1, "genau eine Formulardatei"};
    }
}

}  // namespace

// A lone "--" counts too; ParseArguments then answers it with "Keine Aufgabe angegeben."
bool IsCommandLineRun(const std::vector<std::string>& args) {
    for (std::size_t i = 1; i < args.size(); ++i)
        if (args[i].starts_with("--")) return true;
    return false;
}

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
    // --help wins over everything else on the line, also a wrong option:
    // whoever asks for it wants to learn how to call the program.
    for (std::size_t i = 1; i < args.size() && args[i] != "--"; ++i)
        if (args[i] == "--help") return {true, Arguments{}, {}};

    Arguments result;
    // Counts action options as they occur, not distinct ones, so "--check --check" gives 2 and is
    // refused like two different actions.
    int actions = 0;
    // forms and layout record that the option was given, which the result can't always tell:
    // "--layout=datei" leaves printerLayout at its default false.
    bool irq = false, repair = false, append = false, optionsEnded = false, forms = false, layout = false;
    bool history = false;
    std::string listError;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view word = args[i];
        // A single dash doesn't make an option, so "-" is kept as a file name, as is every word
        // after "--".
        if (optionsEnded || !word.starts_with("--")) {
            result.files.emplace_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
        } else if (word == "--irq") {
            irq = true;
        } else if (word == "--repair") {
            repair = true;
        } else if (word == "--append") {
            append = true;
        } else if (word == "--bom") {
            result.bom = true;
        } else if (word == "--version") {
            result.action = Action::Version;
            ++actions;
        } else if (const auto list = OptionValue(word, "--forms")) {
            const std::optional<FormList> parsed = ParseFormList(*list, listError);
            if (!parsed) return Fail(listError);
            result.forms = *parsed;
            forms = true;
        } else if (const auto name = OptionValue(word, "--output")) {
            if (name->empty()) return Fail("Die Option --output braucht einen Dateinamen (--output=NAME).");
            // "-" is standard output, where an export goes without the option.
            if (*name != "-") result.output = std::string(*name);
        } else if (const auto shape = OptionValue(word, "--layout")) {
            if (*shape == "drucker")
                result.printerLayout = true;
            else if (*shape != "datei")
                return Fail("Unbekanntes Layout \"" + std::string(*shape) + "\" (datei oder drucker).");
            layout = true;
        } else if (word == "--history") {
            // Leaves result.action alone, because --export=json may come before or after it; the
            // pair is resolved once the loop is done.
            history = true;
            ++actions;
        } else if (const auto id = OptionValue(word, "--restore")) {
            // Wider than the 32-bit restoreId, so 4294967296 is still read as a number and then
            // refused by the range test instead of being cut to 0. Comparing end with the end of
            // the text refuses "12x"; an empty value or "-1" already fails in from_chars.
            std::uint64_t value = 0;
            const auto [end, error] = std::from_chars(id->data(), id->data() + id->size(), value);
            if (error != std::errc{} || end != id->data() + id->size() || value < 1 || value > 0xFFFFFFFFu)
                return Fail("Die Nummer \"" + std::string(*id) + "\" ist kein Eintrag des Verlaufs (eine Zahl ab 1).");
            result.restoreId = static_cast<std::uint32_t>(value);
            result.action = Action::Restore;
            ++actions;
        } else if (word == "--check") {
            result.action = Action::Check;
            ++actions;
        } else if (const auto format = OptionValue(word, "--export")) {
            if (*format == "csv")
                result.action = Action::ExportCsv;
            else if (*format == "json")
                result.action = Action::ExportJson;
            else if (*format == "xlsx")
                result.action = Action::ExportXlsx;
            else
                return Fail("Unbekanntes Exportformat \"" + std::string(*format) + "\" (csv, json oder xlsx).");
            ++actions;
        } else if (const auto importFormat = OptionValue(word, "--import")) {
            if (*importFormat != "csv")
                return Fail("Unbekanntes Importformat \"" + std::string(*importFormat) + "\" (nur csv).");
            result.action = Action::ImportCsv;
            ++actions;
        } else if (const auto numbers = OptionValue(word, "--print")) {
            const std::optional<FormList> parsed = ParseFormList(*numbers, listError);
            if (!parsed) return Fail(listError);
            result.printForms = *parsed;
            result.action = Action::Print;
            ++actions;
        } else if (const auto separator = OptionValue(word, "--delimiter")) {
            // Only the two one-character values pass, so front() below has a character to take; an
            // empty value or ";;" is refused.
            if (*separator != "," && *separator != ";")
                return Fail("Das Trennzeichen \"" + std::string(*separator) + "\" gibt es nicht (, oder ;).");
            result.delimiter = separator->front();
        } else if (const auto key = OptionValue(word, "--search")) {
            if (key->empty()) return Fail("Der Suchbegriff ist leer.");
            result.searchKey = std::string(*key);
            result.action = Action::Search;
            ++actions;
        } else if (word == "--search" || word == "--print" || word == "--export" || word == "--import" ||
                   word == "--forms" || word == "--output" || word == "--delimiter" || word == "--layout" ||
                   word == "--restore") {
            // Reached because OptionValue finds no "=" in the bare name. An option that takes a
            // value must be listed here as well, or its bare form is reported as unknown.
            return Fail("Die Option " + std::string(word) + " braucht einen Wert (" + std::string(word) + "=...).");
        } else {
            return Fail("Unbekannte Option \"" + std::string(word) + "\".");
        }
    }
    // --export=json with --history exports the history.
    if (history && actions == 2 && result.action == Action::ExportJson) {
        // Lowering the count to 1 lets the next test turn ExportJson into History, with
        // historyJson keeping the format. "--history --export=csv" stays at 2 and is refused.
        result.historyJson = true;
        actions = 1;
    }
    if (history && actions == 1) result.action = Action::History;
    if (actions == 0) return Fail("Keine Aufgabe angegeben.");
    if (actions > 1) return Fail("Nur eine Aufgabe je Aufruf.");
    if (irq && result.action != Action::Print) return Fail("--irq gilt nur zusammen mit --print.");
    if (repair && result.action != Action::Check) return Fail("--repair gilt nur zusammen mit --check.");
    if (append && result.action != Action::ImportCsv) return Fail("--append gilt nur zusammen mit --import=csv.");
    // The first file of an import is the CSV file. The number of files isn't checked yet, so
    // front() needs the test for an empty list.
    if (append && !result.files.empty() && result.files.front() == "-")
        return Fail(
            "Mit --append wird die CSV-Datei zweimal gelesen (erst geprüft, dann angefügt); von der "
            "Standardeingabe geht das nicht. Bitte eine Datei angeben.");
    if ((result.action == Action::History || result.action == Action::Restore) && !result.files.empty() &&
        result.files.front() == "-")
        return Fail(
            "Der Verlauf liegt neben einer Formulardatei; die Standardeingabe hat keinen. Bitte eine Datei "
            "angeben.");
    // A history export as JSON is not among these, its action being History by now; that is why
    // the --forms and --output tests below name the history separately. "--history --output=x" is
    // refused, but passes with --export=json added.
    const bool exports = result.action == Action::ExportCsv || result.action == Action::ExportJson ||
                         result.action == Action::ExportXlsx;
    if (forms && !exports && result.action != Action::History)
        return Fail("--forms gilt nur zusammen mit --export oder --history.");
    if (!result.output.empty() && !exports && !result.historyJson)
        return Fail("--output gilt nur zusammen mit --export.");
    if (layout && result.action != Action::Print) return Fail("--layout gilt nur zusammen mit --print.");
    if (result.bom && result.action != Action::ExportCsv) return Fail("--bom gilt nur zusammen mit --export=csv.");
    if (result.delimiter != 0 && result.action != Action::ExportCsv && result.action != Action::ImportCsv)
        return Fail("--delimiter gilt nur zusammen mit --export=csv oder --import=csv.");
    const FileCount files = FilesOf(result.action);
    // --help has returned long before, so --version is the only action without files that gets
    // here and the message can name it.
    if (files.count == 0 && !result.files.empty()) return Fail("Zu --version gehört kein Dateiname.");
    if (result.files.size() != files.count) return Fail(std::string("Bitte ") + files.what + " angeben.");
    result.irq = irq;
    result.repair = repair;
    result.append = append;
    return {true, std::move(result), {}};
}

}  // namespace cli
