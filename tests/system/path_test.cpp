/*
 * Checks the path helpers in two groups. The first works on text alone and runs through tables of
 * cases, with the input added to most failure messages so that the bad row can be found. The
 * second looks names up without regard to case in a FakeSystem, whose names are case-sensitive, so
 * that differently spelt files can exist side by side. Throughout, an exact spelling wins over a
 * match that ignores case, and only ASCII letters are folded.
 */
#include "platform/system/path.h"

#include <gtest/gtest.h>

#include "platform/system/fake/fake_system.h"

namespace sys {
namespace {

TEST(PathSplit, SplitsIntoDirectoryNameAndExtension) {
    struct Case {
        const char* path;
        const char* dir;
        const char* name;
        const char* ext;
    };
    // The last dot of the file name starts the extension, so "x.tar.gz" gives "x.tar" and ".gz". A
    // leading dot, as in ".profile", belongs to the name, and so do both dots of "..".
    const Case cases[] = {
        {"/a/b/KUNDEN.DAT", "/a/b/", "KUNDEN", ".DAT"},
        {"KUNDEN.DAT", "", "KUNDEN", ".DAT"},
        {"/KUNDEN", "/", "KUNDEN", ""},
        {"a/b.c/name", "a/b.c/", "name", ""},  // a dot in a directory is no extension
        {"x.tar.gz", "", "x.tar", ".gz"},
        {"name.", "", "name", "."},
        {"/a/.profile", "/a/", ".profile", ""},
        {"/a/..", "/a/", "..", ""},
        {"/a/b/", "/a/b/", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const PathParts parts = splitPath(c.path);
        EXPECT_EQ(parts.dir, c.dir) << c.path;
        EXPECT_EQ(parts.name, c.name) << c.path;
        EXPECT_EQ(parts.ext, c.ext) << c.path;
        // Nothing may be lost or added: the three parts joined together give back the input,
        // including its slashes and a lone final dot.
        EXPECT_EQ(parts.dir + parts.name + parts.ext, c.path);
    }
}

TEST(PathSplit, DirectoryAndFileName) {
    struct Case {
        const char* path;
        const char* dir;
        const char* file;
    };
    // Unlike the dir part of splitPath, directoryOf drops the closing slash, except for the root,
    // where removing it would leave an empty string. An empty result means that the path names no
    // directory.
    const Case cases[] = {
        {"/a/b/c.txt", "/a/b", "c.txt"}, {"/c.txt", "/", "c.txt"}, {"c.txt", "", "c.txt"},
        {"/a/b/", "/a/b", ""},           {"/", "/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(directoryOf(c.path), c.dir) << c.path;
        EXPECT_EQ(fileNameOf(c.path), c.file) << c.path;
    }
}

TEST(PathJoin, PutsOneSlashBetween) {
    EXPECT_EQ(joinPath("/a/b", "c"), "/a/b/c");
    EXPECT_EQ(joinPath("/a/b/", "c"), "/a/b/c");
    EXPECT_EQ(joinPath("/", "c"), "/c");
    // An empty directory adds no slash; otherwise the relative name "c" would turn into a path
    // from the root.
    EXPECT_EQ(joinPath("", "c"), "c");
    // An absolute second part replaces the first one completely.
    EXPECT_EQ(joinPath("/a", "/abs/c"), "/abs/c");
}

TEST(PathExtension, ReplaceAndTestIgnoringCase) {
    EXPECT_EQ(replaceExtension("/d/KUNDEN.DAT", ".NOT"), "/d/KUNDEN.NOT");
    // The new extension may come without its dot, which is then added. An empty one removes the
    // old extension together with its dot.
    EXPECT_EQ(replaceExtension("/d/KUNDEN.DAT", "frm"), "/d/KUNDEN.frm");
    EXPECT_EQ(replaceExtension("/d.x/KUNDEN", ".NOT"), "/d.x/KUNDEN.NOT");
    EXPECT_EQ(replaceExtension("KUNDEN.DAT", ""), "KUNDEN");

    struct Case {
        const char* path;
        const char* ext;
        bool expected;
    };
    // The whole extension must match, so ".DATA" is not ".DAT". An empty extension matches only
    // names that have none, and ".dat" counts as such a name because its dot is the first
    // character.
    const Case cases[] = {
        {"KUNDEN.DAT", ".DAT", true},   {"kunden.dat", ".DAT", true}, {"kunden.Dat", "dat", true},
        {"KUNDEN.DATA", ".DAT", false}, {"KUNDENDAT", ".DAT", false}, {"/x.dat/KUNDEN", ".dat", false},
        {"KUNDEN", "", true},           {"KUNDEN.DAT", "", false},    {".dat", ".dat", false},
    };
    for (const Case& c : cases) EXPECT_EQ(hasExtension(c.path, c.ext), c.expected) << c.path << " " << c.ext;
}

TEST(PathCase, FoldsAsciiOnly) {
    EXPECT_TRUE(equalsIgnoreCase("Quilb.HLP", "QUILB.hlp"));
    EXPECT_FALSE(equalsIgnoreCase("QUILB.HLP", "QUILB.HL"));
    // Bytes outside ASCII (a CP437 umlaut, UTF-8) compare exactly.
    EXPECT_FALSE(equalsIgnoreCase("\x84", "\x8e"));
    // The bytes from 0x80 up pass through unchanged, so neither CP437 text nor a UTF-8 sequence
    // such as C3 84 is damaged.
    EXPECT_EQ(toLowerAscii("ABC\x8e\xc3\x84z"), "abc\x8e\xc3\x84z");
}

TEST(PathWildcard, MatchesDosStyleIgnoringCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool expected;
    };
    // "?" stands for exactly one character and "*" for any number, including none. "*.*" also
    // matches names without a dot, as DOS users expect. For "*a*b*" the order counts: "xxbxxaxx"
    // has no b after its a and fails.
    const Case cases[] = {
        {"*.dat", "KUNDEN.DAT", true},
        {"*.dat", "kunden.Dat", true},
        {"*.DAT", "KUNDEN.DAT.BAK", false},
        {"*.DAT", "KUNDEN.DATA", false},
        {"*.DAT", ".DAT", true},
        {"*.*", "README", true},
        {"*.*", "a.b", true},
        {"*", "anything.at.all", true},
        {"?.VGB", "1.vgb", true},
        {"?.VGB", "12.vgb", false},
        {"??.VGB", "1.vgb", false},
        {"K*N.D?T", "kunden.dat", true},
        {"K*N.D?T", "kundex.dat", false},
        {"*a*b*", "xxaxxbxx", true},
        {"*a*b*", "xxbxxaxx", false},
        {"", "", true},
        {"", "x", false},
        {"abc", "abc", true},
        {"abc", "abcd", false},
    };
    for (const Case& c : cases) EXPECT_EQ(wildcardMatch(c.pattern, c.name), c.expected) << c.pattern << " ~ " << c.name;
}

TEST(PathNormalize, ResolvesDotsAgainstBase) {
    struct Case {
        const char* path;
        const char* base;
        const char* expected;
    };
    // Dots are resolved on the text alone. ".." at the root stays there, so four steps up from
    // /home/u still give "/". For "a/../.." in /h the path goes to /h/a, back to /h and then to
    // "/". Three dots are an ordinary name.
    const Case cases[] = {
        {"x.dat", "/home/u", "/home/u/x.dat"},
        {"./a//b/./c/", "/home", "/home/a/b/c"},
        {"../x", "/home/u", "/home/x"},
        {"../../../..", "/home/u", "/"},
        {"/abs/../y", "/ignored", "/y"},
        {"", "/home/u", "/home/u"},
        {".", "/", "/"},
        {"/", "/home", "/"},
        {"a/../..", "/h", "/"},
        {"...", "/h", "/h/..."},
    };
    for (const Case& c : cases) EXPECT_EQ(normalizePath(c.path, c.base), c.expected) << c.path << " in " << c.base;
}

class FindAnyCase : public ::testing::Test {
protected:
    FakeSystem fake;
};

TEST_F(FindAnyCase, FindsTheRealNameOfAFile) {
    fake.putFile("/prog/Quilb.Hlp", "h");
    // findFileAnyCase returns the bare name as it is stored, while findPathAnyCase puts the
    // directory in front. A missing directory gives no result, just like a missing file.
    EXPECT_EQ(findFileAnyCase(fake, "/prog", "QUILB.HLP"), "Quilb.Hlp");
    EXPECT_EQ(findPathAnyCase(fake, "/prog/quilb.hlp"), "/prog/Quilb.Hlp");
    EXPECT_EQ(findFileAnyCase(fake, "/prog", "QUILB.HL"), std::nullopt);
    EXPECT_EQ(findFileAnyCase(fake, "/missing", "QUILB.HLP"), std::nullopt);
}

TEST_F(FindAnyCase, PrefersTheExactNameThenTheFirstInNameOrder) {
    fake.putFile("/p/b.vgb", "");
    fake.putFile("/p/B.VGB", "");
    fake.putFile("/p/B.vgb", "");
    EXPECT_EQ(findFileAnyCase(fake, "/p", "b.vgb"), "b.vgb");
    // "b.VGB" matches none of the three exactly, so name order decides. Capitals sort before small
    // letters in ASCII, which gives "B.VGB", although "b.vgb" was created first.
    EXPECT_EQ(findFileAnyCase(fake, "/p", "b.VGB"), "B.VGB");  // "B.VGB" < "B.vgb" < "b.vgb"
}

TEST_F(FindAnyCase, IgnoresDirectoriesAndSearchesTheCurrentDirectoryForBareNames) {
    fake.putDirectory("/p/1.VGB");
    EXPECT_EQ(findFileAnyCase(fake, "/p", "1.vgb"), std::nullopt);
    // Even the exact spelling finds nothing, because a directory is not accepted as a file.
    EXPECT_EQ(findFileAnyCase(fake, "/p", "1.VGB"), std::nullopt);

    fake.putFile("/p/2.Vgb", "");
    ASSERT_EQ(fake.changeDirectory("/p"), ioOk);
    EXPECT_EQ(findFileAnyCase(fake, "", "2.VGB"), "2.Vgb");
    // A path without a directory is looked up in the current directory, and the result stays bare
    // instead of becoming "/p/2.Vgb".
    EXPECT_EQ(findPathAnyCase(fake, "2.vgb"), "2.Vgb");
}

TEST_F(FindAnyCase, ResolvesEveryPartOfAPathThatIsNotThereAsSpelt) {
    // /Daten holds names that differ from the requests in case at several levels, so each
    // component has to be looked up in turn.
    fake.putFile("/Daten/Archiv/KUNDEN.DAT", "");
    fake.putFile("/Daten/kunden.dat", "");
    fake.putFile("/Daten/archiv.dat", "");
    const struct {
        const char* path;
        const char* resolved;
    } cases[] = {
        {"/daten/archiv/kunden.dat", "/Daten/Archiv/KUNDEN.DAT"},
        {"/daten/kunden.dat", "/Daten/kunden.dat"},  // the exact name wins
        {"/DATEN/KUNDEN.DAT", "/Daten/kunden.dat"},
        {"/daten/ARCHIV.dat", "/Daten/archiv.dat"},
        {"/daten/neu/x.dat", "/Daten/neu/x.dat"},        // the rest stays as typed
        {"/daten/archiv.dat/x", "/Daten/archiv.dat/x"},  // a file is no directory
        {"/", "/"},
    };
    // The walk corrects one component at a time and stops at the first one it cannot find. For
    // "/daten/neu/x.dat" it finds "/Daten", misses "neu" and appends the rest as typed, so a file
    // yet to be created gets a usable path.
    for (const auto& c : cases) EXPECT_EQ(resolvePathAnyCase(fake, c.path), c.resolved) << c.path;
}

}  // namespace
}  // namespace sys
