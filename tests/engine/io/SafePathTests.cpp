/*
 * Pins down how arbitrary text becomes a path below a base folder or a single file name, and how
 * names are matched against wildcards. Most tests are tables of input and expected output, with
 * SCOPED_TRACE naming the failing row. SafeJoin is tested on text alone, while SafeJoinResolved
 * needs real folders and links and so runs on a fixture. The naming tests share a 200-byte limit,
 * which counts the suffix that EscapedFileName appends or that SafeFileStem leaves room for.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "engine/io/Files.h"
#include "tests/engine/io/IoTestFolder.h"

namespace fs = std::filesystem;
using eng::Files::EscapedFileName;
using eng::Files::MatchesPattern;
using eng::Files::SafeFileName;
using eng::Files::SafeFileStem;
using eng::Files::SafeJoin;

namespace {

struct JoinCase {
    std::string relative;
    std::optional<std::string> expected;  // empty: refused
};

// A ".." may cancel an earlier part but may not climb above the base. "a/b/../../c" goes down two,
// up two and ends at c, while "a/../../b" climbs one too many and is refused. Backslashes count as
// separators on every platform, so "..\\x" is refused like "../x", and drive prefixes are refused
// even without a slash, as in "c:x". Dots inside a longer name, as in "a..b", have no special
// meaning.
TEST(SafeJoin, StaysInsideBaseOrRefuses) {
    using namespace std::string_literals;
    const fs::path base = "/no/such/book";  // never touched: the join is purely lexical
    const JoinCase cases[] = {
        {"a.txt", "/no/such/book/a.txt"},
        {"scenes/intro.json", "/no/such/book/scenes/intro.json"},
        {"a/./b", "/no/such/book/a/b"},
        {"a//b/", "/no/such/book/a/b"},
        {"a\\b", "/no/such/book/a/b"},
        {"a/../b", "/no/such/book/b"},
        {"a/b/../../c", "/no/such/book/c"},
        {"a/..", "/no/such/book"},
        {".", "/no/such/book"},
        {"a..b/...", "/no/such/book/a..b/..."},
        {"..", std::nullopt},
        {"../x", std::nullopt},
        {"..\\x", std::nullopt},
        {"a/../../b", std::nullopt},
        {"a/b/../../../c", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"", std::nullopt},
        {"a\0b"s, std::nullopt},
        {"C:\\x", std::nullopt},
        {"c:x", std::nullopt},
        {"\\\\server\\share\\x", std::nullopt},
        {"\\x", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("relative: \"" + c.relative + "\"");
        const auto joined = SafeJoin(base, c.relative);
        // An assertion and not an expectation, because c.expected is dereferenced below and must
        // hold a value whenever joined does.
        ASSERT_EQ(joined.has_value(), c.expected.has_value());
        if (joined) {
            EXPECT_EQ(joined->string(), *c.expected);
        }
    }
}

// The result is not made absolute: "x/.." cancels out and "data" stays as given.
TEST(SafeJoin, KeepsARelativeBaseRelative) {
    EXPECT_EQ(SafeJoin("data", "x/../y.txt"), fs::path("data/y.txt"));
}

// Each forbidden character becomes one underscore, while bytes that are not valid UTF-8 are
// replaced one by one: the encoded surrogate gives three, but the valid two-byte control character
// gives one. Trailing dots and spaces are trimmed, and a name with nothing left becomes "_".
// Device names get a prefix in any letter case and with any extension, yet "CONSOLE" is left alone
// because only the whole stem counts.
TEST(SafeFileName, MakesOneValidName) {
    const std::pair<std::string, std::string> cases[] = {
        {"report.txt", "report.txt"},
        {"a/b\\c", "a_b_c"},
        {"<>:\"|?*", "_______"},
        {"tab\there\nx", "tab_here_x"},
        {std::string("nul\0byte", 8), "nul_byte"},
        {"name. . ", "name"},
        {".hidden", ".hidden"},
        {"", "_"},
        {".", "_"},
        {"..", "_"},
        {"   ", "_"},
        {"CON", "_CON"},
        {"nul.txt", "_nul.txt"},
        {"Lpt9", "_Lpt9"},
        {"CONSOLE", "CONSOLE"},
        {"ação é", "ação é"},
        {"\xff\xfe", "__"},
        {"\xC2\x85", "_"},                 // C1 control character
        {"\xED\xA0\x80", "___"},           // encoded surrogate
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE("input: \"" + input + "\"");
        EXPECT_EQ(SafeFileName(input), expected);
    }
}

// The limit counts bytes: 199 letters plus the two bytes of "é" make 201, so the result stops at
// 199.
TEST(SafeFileName, CapsAtWholeCharacters) {
    EXPECT_EQ(SafeFileName(std::string(250, 'a')), std::string(200, 'a'));
    // The two-byte character would straddle the limit, so it goes whole.
    EXPECT_EQ(SafeFileName(std::string(199, 'a') + "é"), std::string(199, 'a'));
    // A dot left at the end by the cut is trimmed too.
    EXPECT_EQ(SafeFileName(std::string(199, 'a') + ".txt"), std::string(199, 'a'));
}

// With the suffix attached, none of these names needs a change. "CON" becomes "CON_notes.txt",
// which is no longer a device name, and 190 letters plus the ten bytes of the suffix land exactly
// on the limit of 200.
TEST(EscapedFileName, KeepsOrdinaryNamesAsSafeFileNameDoes) {
    const std::string ordinary[] = {"earth", "Step 07", "ação é", ".hidden", "a.b", "CONSOLE", "CON",
                                    std::string(190, 'a')};
    for (const auto& name : ordinary) {
        SCOPED_TRACE(name);
        EXPECT_EQ(EscapedFileName(name, "_notes.txt"), SafeFileName(name + "_notes.txt"));
    }
    EXPECT_EQ(EscapedFileName("Lab"), "Lab");
}

// The percent sign is escaped as well, as %25; otherwise "a/b" and a literal "a%2Fb" would produce
// the same file name. In "con.x" the part before the first dot is still a device name after the
// suffix is added, so its first letter is escaped.
TEST(EscapedFileName, EscapesUnsafeBytesOneToOne) {
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {"a/b", "a%2Fb_notes.txt"},
        {"a_b", "a_b_notes.txt"},
        {"a%2Fb", "a%252Fb_notes.txt"},
        {"..", ".._notes.txt"},
        {"/etc/passwd", "%2Fetc%2Fpasswd_notes.txt"},
        {"x\0y"s, "x%00y_notes.txt"},
        {"C:\\evil", "C%3A%5Cevil_notes.txt"},
        {"\xff", "%FF_notes.txt"},
        {"\xC2\x85", "%C2%85_notes.txt"},
        {"con.x", "%63on.x_notes.txt"},
        {"", "_notes.txt"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE("input: \"" + input + "\"");
        EXPECT_EQ(EscapedFileName(input, "_notes.txt"), expected);
    }
    // Without a suffix, what SafeFileName trims or prefixes is escaped instead.
    const std::pair<std::string, std::string> bare[] = {
        {".", "%2E"}, {"..", "%2E%2E"}, {"a.", "a%2E"}, {"a ", "a%20"}, {"NUL", "%4EUL"}, {"", "%~"}};
    for (const auto& [input, expected] : bare) {
        SCOPED_TRACE("bare: \"" + input + "\"");
        EXPECT_EQ(EscapedFileName(input), expected);
    }
}

TEST(EscapedFileName, LongNamesStayDistinctAndKeepTheSuffix) {
    const std::string head(250, 'a');
    // These names press on the shortening: some differ only far beyond the limit, 191 letters are
    // one byte too long with the suffix, and the last one imitates the "%~" tail of a shortened
    // name.
    const std::string names[] = {head, head + "b", head + "c", std::string(300, '/'), std::string(300, '/') + "x",
                                 std::string(191, 'a'), std::string(189, 'a') + "%~0123456789abcdef"};
    std::set<std::string> seen;
    for (const auto& name : names) {
        const std::string file = EscapedFileName(name, "_notes.txt");
        SCOPED_TRACE(file);
        EXPECT_LE(file.size(), 200u);
        EXPECT_TRUE(file.ends_with("_notes.txt"));
        EXPECT_EQ(file.find('/'), std::string::npos);
        // insert reports false for a value already in the set, so this fails as soon as two names
        // share a file.
        EXPECT_TRUE(seen.insert(file).second);
    }
    // The cut never splits an escape or a character.
    const std::string cut = EscapedFileName(std::string(100, '/') + "é", "_notes.txt");
    EXPECT_TRUE(cut.starts_with("%2F")) << cut;
    // The slashes alone escape to 300 bytes, so the cut falls among them. A whole "%2F" right
    // before the "%~" mark shows that it fell between two escapes.
    EXPECT_NE(cut.find("%2F%~"), std::string::npos) << cut;
}

// The second argument is the number of bytes the caller will append, so a stem may use 200 - 9 =
// 191 of them. Names that fit come out just as SafeFileName makes them.
TEST(SafeFileStem, LeavesRoomForTheSuffixAndKeepsLongNamesDistinct) {
    for (const std::string name : {"Lesson", "a/b", "con", "x. ", "ação"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(SafeFileStem(name, 9), SafeFileName(name));
    }
    const std::string head(250, 'a');
    std::set<std::string> seen;
    // 191 and 192 letters sit on either side of the limit: the first is kept whole and the second
    // is shortened, and the two must still differ.
    for (const auto& name : {head, head + "b", head + "c", std::string(191, 'a'), std::string(192, 'a'),
                             std::string(300, '/'), std::string(300, '/') + "x"}) {
        const std::string stem = SafeFileStem(name, 9);
        SCOPED_TRACE(stem);
        EXPECT_LE(stem.size() + 9, 200u);
        EXPECT_EQ(stem.find('/'), std::string::npos);
        EXPECT_TRUE(seen.insert(stem).second);
    }
    EXPECT_EQ(SafeFileStem(std::string(191, 'a'), 9), std::string(191, 'a'));  // fits as it is
    // The cut keeps whole characters: "é" would straddle the 173 bytes left before the hash.
    const std::string cut = SafeFileStem(std::string(172, 'a') + "é" + std::string(50, 'b'), 9);
    EXPECT_EQ(cut.substr(0, 174), std::string(172, 'a') + "%~") << cut;
    // The mark and hash take 18 bytes, so 200 - 9 - 18 = 173 remain for the name. Since 172
    // letters plus "é" need 174, the character is dropped and the stem ends at 190.
    EXPECT_EQ(cut.size(), 172u + 18u);
}

// The pattern must cover the whole name, and case matters. "?" stands for one character and not
// one byte, so it matches "é", while "*" also matches nothing. In "abcb" the star has to run past
// the first b to let the final b match the end.
TEST(MatchesPattern, WildcardsOnFileNames) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    };
    const Case cases[] = {
        {"a.txt", "*", true},        {"", "*", true},
        {"a.txt", "*.txt", true},    {"a.txt", "*.json", false},
        {"abc", "a?c", true},        {"ac", "a?c", false},
        {"é.x", "?.x", true},        {"éé", "?", false},
        {"aXbYc", "a*b*c", true},    {"abcb", "*b", true},
        {"abcbd", "*b", false},      {"ab", "a*b*", true},
        {"Step07.json", "Step??.json", true},
        {"A.txt", "a.txt", false},   {"abc", "", false},
        {"a*c", "a*c", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches);
    }
}

}  // namespace

namespace {

// The fixture has the same name as the function under test, and inside its tests that name means
// the class. That is why the calls spell out eng::Files::SafeJoinResolved.
class SafeJoinResolved : public eng::test::IoTestFolder {};

struct LinkCase {
    std::string relative;
    bool allowed;
};

// Links in the part of the path that exists are followed before the result is compared with the
// base. Parts that do not exist yet are allowed, so a path for a new file can pass.
TEST_F(SafeJoinResolved, FollowsLinksBeforeTheContainmentCheck) {
    const fs::path base = root() / "data" / "ext";
    const fs::path outside = root() / "outside";
    fs::create_directories(base / "real");
    fs::create_directories(outside);
    std::ofstream(outside / "secret.txt") << "secret";
    std::ofstream(base / "real" / "a.txt") << "a";
    fs::create_directory_symlink(outside, base / "toOutside");
    fs::create_symlink(outside / "secret.txt", base / "secret.txt");
    fs::create_directory_symlink(base / "real", base / "toInside");
    // The link is made before its target exists, which symlinks allow. "ext2" begins with the text
    // "ext", so comparing the paths as plain strings would wrongly count it as inside the base.
    fs::create_directory_symlink(root() / "data" / "ext2", base / "toSibling");
    fs::create_directories(root() / "data" / "ext2");
    const LinkCase cases[] = {
        {"real/a.txt", true},
        {"real/new/not-yet.txt", true},
        {"toInside/a.txt", true},
        {"toInside/new.txt", true},
        {"toOutside/secret.txt", false},
        {"toOutside/new/not-yet.txt", false},
        {"toOutside", false},
        {"secret.txt", false},
        {"toSibling/x.txt", false},
        {"missing/../toOutside/secret.txt", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("relative: \"" + c.relative + "\"");
        const auto joined = eng::Files::SafeJoinResolved(base, c.relative);
        EXPECT_EQ(joined.has_value(), c.allowed);
        if (joined) {
            // An accepted path comes back as SafeJoin spells it, with its links still in place:
            // "toInside/a.txt" is not rewritten to "real/a.txt".
            EXPECT_EQ(*joined, SafeJoin(base, c.relative));
        }
    }
}

// The base has to be resolved as well; otherwise everything below the link would resolve into
// real-data and seem to lie outside data.
TEST_F(SafeJoinResolved, AcceptsABaseThatIsItselfALink) {
    fs::create_directories(root() / "real-data");
    fs::create_directory_symlink(root() / "real-data", root() / "data");
    // Appending an empty part gives the base a trailing slash, which must not upset the
    // comparison.
    EXPECT_TRUE(eng::Files::SafeJoinResolved(root() / "data" / "", "notes/a.txt"));
    EXPECT_FALSE(eng::Files::SafeJoinResolved(root() / "data", "../x"));
}

}  // namespace
