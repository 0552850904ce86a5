// The command-line parser: which words start a command-line run, what each
// option gives, and every wrong line refused with its reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quillbox/cli/cliargs.h"

namespace {

// Puts "quillbox" in front, where the program's own name stands in a real argument list, so the
// words under test begin at index 1. The words are copied into strings, so a caller's c_str() need
// only last for the call.
std::vector<std::string> Line(std::initializer_list<const char*> words) {
    std::vector<std::string> args{"quillbox"};
    for (const char* word : words) args.emplace_back(word);
    return args;
}

// Line({}) holds just the program name. Slash and single-dash words keep the full screen, and a
// file name before the option does not hide it: the decision looks at the whole line, not its
// first word.
TEST(CliArgs, OnlyDoubleDashWordsLeaveTheFullScreen) {
    EXPECT_FALSE(cli::IsCommandLineRun(Line({})));
    EXPECT_FALSE(cli::IsCommandLineRun(Line({"/BW"})));
    EXPECT_FALSE(cli::IsCommandLineRun(Line({"/MONO"})));
    EXPECT_FALSE(cli::IsCommandLineRun(Line({"-x"})));
    EXPECT_TRUE(cli::IsCommandLineRun(Line({"--help"})));
    EXPECT_TRUE(cli::IsCommandLineRun(Line({"QUILB.DAT", "--check"})));
    EXPECT_TRUE(cli::IsCommandLineRun(Line({"--bogus"})));  // refused as a usage error, not ignored
}

TEST(CliArgs, EachOptionGivesItsActionAndValues) {
    // One result object is assigned anew for each line, so no value carries over from the line
    // before. ASSERT stops at a refused line, because its arguments would say nothing about the
    // option.
    cli::ParsedArguments p = cli::ParseArguments(Line({"--export=csv", "Q.DAT"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.arguments.action, cli::Action::ExportCsv);
    EXPECT_EQ(p.arguments.files, std::vector<std::string>{"Q.DAT"});

    p = cli::ParseArguments(Line({"--export=json", "Q.DAT"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.arguments.action, cli::Action::ExportJson);

    p = cli::ParseArguments(Line({"--import=csv", "k.csv", "NEU.DAT"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.arguments.action, cli::Action::ImportCsv);
    EXPECT_EQ(p.arguments.files, (std::vector<std::string>{"k.csv", "NEU.DAT"}));
    // Zero is the mark for no delimiter given; a given one is stored as the character itself, as
    // the loop below shows.
    EXPECT_EQ(p.arguments.delimiter, 0) << "found from the header when not given";
    EXPECT_FALSE(p.arguments.append);
    p = cli::ParseArguments(Line({"--import=csv", "k.csv", "ALT.DAT", "--append"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.arguments.append);
    // Both separators an import takes go through the same check. The option is built as a named
    // string because Line takes character pointers: it must still exist when Line copies the
    // words.
    for (const char* separator : {",", ";"}) {
        const std::string option = "--delimiter=" + std::string(separator);
        p = cli::ParseArguments(Line({"--import=csv", option.c_str(), "k", "N"}));
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.arguments.delimiter, separator[0]);
    }

    // The file name may stand before the options. A single number becomes a range with equal ends,
    // 7 to 7, so numbers and ranges share one list.
    p = cli::ParseArguments(Line({"Q.DAT", "--irq", "--print=7"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.arguments.action, cli::Action::Print);
    EXPECT_EQ(p.arguments.printForms, (cli::FormList{false, {{7, 7}}}));
    EXPECT_TRUE(p.arguments.irq);
    EXPECT_FALSE(p.arguments.repair);

    p = cli::ParseArguments(Line({"--search=Meier=Müller", "Q.DAT"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.arguments.action, cli::Action::Search);
    EXPECT_EQ(p.arguments.searchKey, "Meier=Müller");  // only the first '=' separates

    // The mirror of the --irq line above: each of the two flags is set by its own option and
    // leaves the other off.
    p = cli::ParseArguments(Line({"--check", "--repair", "Q.DAT"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.arguments.action, cli::Action::Check);
    EXPECT_TRUE(p.arguments.repair);
    EXPECT_FALSE(p.arguments.irq);

    // Blanks around a number or comma are dropped, and the ranges keep the order typed: "1, 3,5-9
    // ,12" gives 1-1, 3-3, 5-9 and 12-12. Empty parts are another matter: "1,,3" is refused in the
    // table further down.
    p = cli::ParseArguments(Line({"--print=1, 3,5-9 ,12", "--layout=drucker", "Q.DAT"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.arguments.printForms, (cli::FormList{false, {{1, 1}, {3, 3}, {5, 9}, {12, 12}}}));
    EXPECT_TRUE(p.arguments.printerLayout);
    p = cli::ParseArguments(Line({"--print=alle", "--layout=datei", "Q.DAT"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_TRUE(p.arguments.printForms.all);
    EXPECT_FALSE(p.arguments.printerLayout);

    p = cli::ParseArguments(Line({"--export=xlsx", "--forms=2-3", "--output=k.xlsx", "Q.DAT"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.arguments.action, cli::Action::ExportXlsx);
    EXPECT_EQ(p.arguments.forms, (cli::FormList{false, {{2, 3}}}));
    EXPECT_EQ(p.arguments.output, "k.xlsx");
    // A lone "-" is taken as a file name although it begins with a dash. An export accepts it,
    // while --history and --restore refuse it in the table below.
    p = cli::ParseArguments(Line({"--export=csv", "--delimiter=;", "--bom", "-"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.arguments.delimiter, ';');
    EXPECT_TRUE(p.arguments.bom);
    EXPECT_TRUE(p.arguments.forms.all) << "every form without --forms";
    EXPECT_EQ(p.arguments.files, std::vector<std::string>{"-"});

    p = cli::ParseArguments(Line({"--version"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.arguments.action, cli::Action::Version);

    p = cli::ParseArguments(Line({"--history", "--forms=2-4", "Q.DAT"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.arguments.action, cli::Action::History);
    EXPECT_EQ(p.arguments.forms, (cli::FormList{false, {{2, 4}}}));
    EXPECT_FALSE(p.arguments.historyJson);
    // --history beside --export=json is one task, not two: the action becomes History and the
    // format moves into historyJson. This pair also allows --output, which --history alone does
    // not. With --export=csv the pair is refused as two tasks.
    p = cli::ParseArguments(Line({"--export=json", "--history", "--output=v.json", "Q.DAT"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.arguments.action, cli::Action::History);
    EXPECT_TRUE(p.arguments.historyJson);
    EXPECT_EQ(p.arguments.output, "v.json");
    // 4294967295 is 2 to the power 32 minus 1, the highest id accepted. The table below refuses
    // the next one, 4294967296, and also 0.
    p = cli::ParseArguments(Line({"--restore=4294967295", "Q.DAT"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.arguments.action, cli::Action::Restore);
    EXPECT_EQ(p.arguments.restoreId, 4294967295u);

    // "--" ends the options: a file named like one can still be given.
    p = cli::ParseArguments(Line({"--check", "--", "--seltsam.dat"}));
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.arguments.files, std::vector<std::string>{"--seltsam.dat"});
}

TEST(CliArgs, HelpWinsOverTheRestOfTheLine) {
    // Help is asked for alone, after another option and before an unknown one. The second line has
    // no file and the third an option the parser does not know; either would be refused without
    // --help.
    for (const auto& line : {Line({"--help"}), Line({"--export=csv", "--help"}), Line({"--help", "--bogus=1", "x"})}) {
        const cli::ParsedArguments p = cli::ParseArguments(line);
        ASSERT_TRUE(p.ok) << p.error;
        EXPECT_EQ(p.arguments.action, cli::Action::Help);
    }
}

TEST(CliArgs, WrongLinesAreRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string> line;
        const char* reason;  // a part of the message
    };
    // Several rows mark the edge of what is accepted. A form number ends at 32767: 32768 is
    // refused, and so is 99999999999, which does not fit 32 bits and must not wrap round to a
    // valid number. A range may not run backwards (9-5) or have three parts (1-2-3). Other rows
    // hold options that are right alone but not in company, such as --bom with --export=json, or
    // lines with the wrong number of files.
    const Case cases[] = {
        {Line({"--bogus"}), "Unbekannte Option \"--bogus\""},
        {Line({"--export=xml", "Q.DAT"}), "Exportformat \"xml\""},
        {Line({"--export", "Q.DAT"}), "braucht einen Wert"},
        {Line({"--import=json", "a", "b"}), "Importformat \"json\""},
        {Line({"--print=sieben", "Q.DAT"}), "\"sieben\" ist keine Formularnummer und kein Bereich"},
        {Line({"--print=-1", "Q.DAT"}), "\"-1\" ist keine Formularnummer"},
        {Line({"--print=0", "Q.DAT"}), "\"0\" ist keine Formularnummer"},
        {Line({"--print=", "Q.DAT"}), "keine Formularnummer"},
        {Line({"--print=99999999999", "Q.DAT"}), "keine Formularnummer"},
        {Line({"--print=32768", "Q.DAT"}), "(1 bis 32767, etwa 1,3,5-9 oder alle)"},
        {Line({"--print=1,,3", "Q.DAT"}), "\"\" ist keine Formularnummer"},
        {Line({"--print=9-5", "Q.DAT"}), "Der Bereich 9-5 läuft rückwärts"},
        {Line({"--print=1-2-3", "Q.DAT"}), "\"1-2-3\" ist keine Formularnummer"},
        {Line({"--forms=1", "--print=1", "Q.DAT"}), "--forms gilt nur zusammen mit --export oder --history"},
        {Line({"--restore=0", "Q.DAT"}), "\"0\" ist kein Eintrag des Verlaufs"},
        {Line({"--restore=4294967296", "Q.DAT"}), "kein Eintrag des Verlaufs"},
        {Line({"--restore=7x", "Q.DAT"}), "\"7x\" ist kein Eintrag"},
        {Line({"--restore", "Q.DAT"}), "braucht einen Wert"},
        {Line({"--history", "--export=csv", "Q.DAT"}), "Nur eine Aufgabe"},
        {Line({"--history", "--restore=3", "Q.DAT"}), "Nur eine Aufgabe"},
        {Line({"--history", "--output=v.txt", "Q.DAT"}), "--output gilt nur zusammen mit --export"},
        {Line({"--history"}), "genau eine Formulardatei"},
        {Line({"--history", "-"}), "die Standardeingabe hat keinen"},
        {Line({"--restore=1", "-"}), "die Standardeingabe hat keinen"},
        {Line({"--forms=x", "--export=csv", "Q.DAT"}), "\"x\" ist keine Formularnummer"},
        {Line({"--output=a.csv", "--check", "Q.DAT"}), "--output gilt nur zusammen mit --export"},
        {Line({"--output=", "--export=csv", "Q.DAT"}), "--output braucht einen Dateinamen"},
        {Line({"--layout=drucker", "--export=csv", "Q.DAT"}), "--layout gilt nur zusammen mit --print"},
        {Line({"--layout=laser", "--print=1", "Q.DAT"}), "Unbekanntes Layout \"laser\""},
        {Line({"--bom", "--export=json", "Q.DAT"}), "--bom gilt nur zusammen mit --export=csv"},
        {Line({"--delimiter=|", "--export=csv", "Q.DAT"}), "Das Trennzeichen \"|\" gibt es nicht (, oder ;)"},
        {Line({"--delimiter=;", "--print=1", "Q.DAT"}), "--delimiter gilt nur zusammen mit --export=csv"},
        {Line({"--version", "Q.DAT"}), "Zu --version gehört kein Dateiname"},
        {Line({"--search=", "Q.DAT"}), "Suchbegriff ist leer"},
        {Line({"--irq", "Q.DAT"}), "Keine Aufgabe"},
        {Line({"--check", "--export=csv", "Q.DAT"}), "Nur eine Aufgabe"},
        {Line({"--irq", "--check", "Q.DAT"}), "--irq gilt nur zusammen mit --print"},
        {Line({"--repair", "--print=1", "Q.DAT"}), "--repair gilt nur zusammen mit --check"},
        {Line({"--export=csv"}), "genau eine Formulardatei"},
        {Line({"--export=csv", "A.DAT", "B.DAT"}), "genau eine Formulardatei"},
        {Line({"--import=csv", "k.csv"}), "eine CSV-Datei und den Namen der neuen Formulardatei"},
        {Line({"--import=csv", "--delimiter=|", "k.csv", "N.DAT"}), "Das Trennzeichen \"|\" gibt es nicht (, oder ;)"},
        {Line({"--import=csv", "--delimiter=;;", "k.csv", "N.DAT"}), "Das Trennzeichen \";;\" gibt es nicht"},
        {Line({"--import=csv", "--delimiter", "k.csv", "N.DAT"}), "braucht einen Wert"},
        {Line({"--delimiter=;", "--search=x", "Q.DAT"}),
         "--delimiter gilt nur zusammen mit --export=csv oder --import=csv"},
        {Line({"--append", "--export=csv", "Q.DAT"}), "--append gilt nur zusammen mit --import=csv"},
    };
    for (const Case& c : cases) {
        const cli::ParsedArguments p = cli::ParseArguments(c.line);
        // A line refused for some other cause would pass this check alone, so the reason is looked
        // for as well. line[1] is the first word after the program name; each row has at least
        // one, so the index is in range.
        EXPECT_FALSE(p.ok) << c.line[1];
        EXPECT_NE(p.error.find(c.reason), std::string::npos) << c.line[1] << ": " << p.error;
    }
}

}  // namespace
