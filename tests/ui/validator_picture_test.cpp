// The picture language: what each picture makes of an input (result and
// transformed text), the syntax check, and the validator's use of it while
// typing and when the line is left.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/data/picturematcher.h"
#include "platform/ui/views/picturevalidator.h"

namespace {

const char* name(TPicResult r) {
    switch (r) {
        case prComplete: return "complete";
        case prIncomplete: return "incomplete";
        case prEmpty: return "empty";
        case prError: return "error";
        case prSyntax: return "syntax";
        case prAmbiguous: return "ambiguous";
    }
    return "?";
}

constexpr const char* kDate = "{#[#]}.{#[#]}.{##[##]}";
constexpr const char* kPlainDate = "#[#].#[#].##[##]";

struct Case {
    const char* pic;
    const char* input;
    bool autoFill;
    TPicResult result;
    const char* text;  // the input afterwards (unchanged after an error)
};

TEST(PictureMatch, ResultsAndTextsFollowThePicture) {
    const Case cases[] = {
        // The date line's pictures: one or two digits for day and month, two or four for the year.
        {kDate, "1", true, prIncomplete, "1"},
        {kDate, "12", true, prIncomplete, "12."},
        {kDate, "12", false, prIncomplete, "12"},
        {kDate, "12.3", true, prIncomplete, "12.3"},
        {kDate, "12.11", true, prIncomplete, "12.11."},
        {kDate, "123", true, prIncomplete, "12.3"},  // the point is put in front of the 3
        {kDate, "123", false, prError, "123"},
        {kDate, "1 ", true, prIncomplete, "1."},  // a blank stands for the literal
        {kDate, "1.2.93", false, prAmbiguous, "1.2.93"},
        {kDate, "1.2.1993", false, prComplete, "1.2.1993"},
        {kDate, "12.3.1993", true, prComplete, "12.3.1993"},
        {kDate, "1.2.9", false, prIncomplete, "1.2.9"},
        {kDate, "1.2.199", false, prIncomplete, "1.2.199"},
        {kDate, "1.2.19934", false, prError, "1.2.19934"},
        {kDate, "123.4.93", false, prError, "123.4.93"},
        {kDate, "1..93", false, prError, "1..93"},
        {kDate, "a", true, prError, "a"},
        {kDate, "", true, prEmpty, ""},
        {kPlainDate, "12", true, prIncomplete, "12."},
        {kPlainDate, "2.11.93", false, prAmbiguous, "2.11.93"},
        {kPlainDate, "2.11.1993", false, prComplete, "2.11.1993"},
        {kPlainDate, "2.111", false, prError, "2.111"},
        // Character classes and capitals (ASCII only: an umlaut stays as typed).
        {"&&&", "abc", false, prComplete, "ABC"},
        {"&&&",
         "\x84"
         "bc",
         false, prComplete,
         "\x84"
         "BC"},
        {"&&&", "ab1", false, prError, "ab1"},
        {"??", "a\x81", false, prComplete, "a\x81"},
        {"??", "a\xE1", false, prComplete, "a\xE1"},  // sharp s
        {"??", "a\x9B", false, prError, "a\x9B"},     // cent sign
        {"!!", "a1", false, prComplete, "A1"},
        {"@@", "1!", false, prComplete, "1!"},
        {"#", "x", false, prError, "x"},
        // Literals: any case typed, stored as the picture spells them; ';' escapes.
        {"ABC", "abc", false, prComplete, "ABC"},
        {"AB", "ax", false, prError, "ax"},
        {";*#", "*1", false, prComplete, "*1"},
        {";*#", "a1", false, prError, "a1"},
        {"#;,#", "1,2", false, prComplete, "1,2"},
        {";;", ";", false, prComplete, ";"},
        // Repetition.
        {"*#", "12345", false, prAmbiguous, "12345"},
        {"*#", "12a", false, prError, "12a"},
        {"*3#", "12", false, prIncomplete, "12"},
        {"*3#", "123", false, prComplete, "123"},
        {"*3#", "1234", false, prError, "1234"},
        {"*2{#-}", "1-2", false, prIncomplete, "1-2"},
        {"*2{#-}", "1", true, prIncomplete, "1-"},
        {"*2{#-}", "1-2-", false, prComplete, "1-2-"},
        {"*0#A", "a", false, prComplete, "A"},
        {"*300#", "12", false, prIncomplete, "12"},
        {"*[#]x", "12x", false, prComplete, "12x"},
        // Optional parts and alternatives; the first alternative that fits wins.
        {"[#]#", "1", false, prAmbiguous, "1"},
        {"[#]#", "12", false, prComplete, "12"},
        {"#[-##]", "1-", false, prIncomplete, "1-"},
        {"{Y,N}", "n", false, prComplete, "N"},
        {"{Ja,Nein}", "n", true, prComplete, "Nein"},
        {"{Ja,Nein}", "j", true, prComplete, "Ja"},
        {"{Ja,Nein}", "n", false, prIncomplete, "N"},
        {"#,?", "a", false, prComplete, "a"},
        {"{&,#}", "a", false, prComplete, "A"},
        {"{@,&}", "a", false, prComplete, "a"},
        // Auto-fill in front of and behind typed characters.
        {"(###) ###", "5", true, prIncomplete, "(5"},
        {"(###) ###", "(555", true, prIncomplete, "(555) "},
        {"(###) ###", "555123", true, prComplete, "(555) 123"},
        {"##-##", "1234", true, prComplete, "12-34"},
    };
    for (const Case& c : cases) {
        picture::Matcher matcher(c.pic);
        std::string input = c.input;
        const TPicResult result = matcher.match(input, c.autoFill);
        EXPECT_STREQ(name(result), name(c.result)) << c.pic << " with \"" << c.input << "\" fill " << c.autoFill;
        EXPECT_EQ(input, c.text) << c.pic << " with \"" << c.input << "\" fill " << c.autoFill;
    }
}

TEST(PictureMatch, SyntaxErrorsAreFound) {
    const struct {
        std::string pic;
        bool ok;
    } cases[] = {
        {"", true},
        {"{#[#]}.{#[#]}.{##[##]}", true},
        {"*{#,}", true},
        {"[]", true},
        {"*3*2#", true},
        {"*99*99*99*99*0#", true},  // empty copies are not laid out again and again
        {"[#", false},
        {"#]", false},
        {"{#", false},
        {"#}", false},
        {"[#}", false},
        {"{#]", false},
        {"#;", false},
        {"*", false},
        {"#*", false},
        {"*3", false},
        {"*]", false},
        {"{*,#}", false},
        {std::string(32, '{') + "#" + std::string(32, '}'), true},
        {std::string(33, '{') + "#" + std::string(33, '}'), false},  // nested too deeply
        {"*256*256#", false},                                        // expands too far
    };
    for (const auto& c : cases) {
        picture::Matcher matcher(c.pic);
        EXPECT_EQ(matcher.syntaxOk(), c.ok) << c.pic;
        std::string input = "1";
        if (!c.ok) {
            EXPECT_EQ(matcher.match(input, true), prSyntax) << c.pic;
        }
    }
}

TEST(PictureMatch, OverlongInputNeverMatches) {
    picture::Matcher matcher("*@");
    std::string fits(255, 'x'), tooLong(256, 'x');
    EXPECT_EQ(matcher.match(fits, false), prAmbiguous);
    EXPECT_EQ(matcher.match(tooLong, false), prError);

    // Literals filled in front count towards the length too.
    picture::Matcher prefixed("AB*@");
    std::string almost(254, 'x');
    EXPECT_EQ(prefixed.match(almost, true), prError);
    EXPECT_EQ(almost, std::string(254, 'x'));
    std::string fitting(253, 'x');
    EXPECT_EQ(prefixed.match(fitting, true), prAmbiguous);
    EXPECT_EQ(fitting, "AB" + std::string(253, 'x'));
}

TEST(PictureValidator, TypingFillsInAndRefuses) {
    TPXPictureValidator v(kDate, true);
    std::string s = "12";
    EXPECT_TRUE(v.isValidInput(s, false));
    EXPECT_EQ(s, "12.");
    s = "12";
    EXPECT_TRUE(v.isValidInput(s, true));  // fill suppressed
    EXPECT_EQ(s, "12");
    s = "1a";
    EXPECT_FALSE(v.isValidInput(s, false));

    TPXPictureValidator noFill(kDate, false);
    s = "12";
    EXPECT_TRUE(noFill.isValidInput(s, false));
    EXPECT_EQ(s, "12");
    s = "123";
    EXPECT_FALSE(noFill.isValidInput(s, false));
}

TEST(PictureValidator, ValidMeansEmptyOrComplete) {
    TPXPictureValidator v(kDate, true);
    EXPECT_TRUE(v.isValid(""));
    EXPECT_TRUE(v.isValid("1.2.93"));  // complete, though the year could go on
    EXPECT_TRUE(v.isValid("31.12.1994"));
    EXPECT_FALSE(v.isValid("1.2."));
    EXPECT_FALSE(v.isValid("1.2.199"));
    std::string s = "1.2.93";
    EXPECT_EQ(v.picture(s, false), prComplete);
}

TEST(PictureValidator, BrokenPictureRefusesNothingAndAcceptsNothing) {
    TPXPictureValidator v("{#", true);
    EXPECT_FALSE(v.syntaxCheck());
    std::string s = "abc";
    EXPECT_TRUE(v.isValidInput(s, false));
    EXPECT_EQ(s, "abc");
    EXPECT_FALSE(v.isValid("abc"));
    EXPECT_FALSE(v.isValid("1"));
}

}  // namespace
