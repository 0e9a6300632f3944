// Pop-up texts cut into pieces and bookmarks, trigger messages split into title, side image and
// body, and trigger files read into steps.
#include <gtest/gtest.h>

#include "panels/popups/PopUpTextFormat.h"
#include "panels/popups/PopUpTriggerFile.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

// Checks the text side of the pop-ups without a window: cutting a text into pieces, splitting a
// message into title, side image and body, and reading trigger XML into lists per step. The
// functions take strings and return plain values, so the tests are mostly tables of an input and
// its expected result. Refused input is seen as an empty or shortened result, in several tests
// together with a captured error.
struct CutCase {
    const char* name;
    const char* text;
    std::vector<std::string> pieces;
    std::vector<std::string> bookmarks;  // of the named pieces, in order
    std::vector<bool> centred;
};

TEST(PopUpTextCut, PiecesAndBookmarks) {
    // A mark names the piece before it, so the blank middle piece in the fourth case takes its "y"
    // with it. A last piece of spaces is dropped, while one of line breaks stays. Tags turn into
    // line breaks, with an empty div counting as one, and runs of breaks shrink to two.
    const CutCase cases[] = {
        {"no mark", "Just one", {"Just one"}, {}, {false}},
        {"two marks", "first###m1###second", {"first", "second"}, {"m1"}, {false, false}},
        {"two bookmarks", "a###x###b###y###c", {"a", "b", "c"}, {"x", "y"}, {false, false, false}},
        {"empty piece skipped with its mark", "a###x###\n \n###y###c", {"a", "c"}, {"x"}, {false, false}},
        {"last piece of spaces dropped", "a###x###   ", {"a"}, {"x"}, {false}},
        {"last piece of line breaks kept", "a###x###\n", {"a", "\n"}, {"x"}, {false, false}},
        {"centre tag", "<center>Title</center>body", {"\nTitle\nbody"}, {}, {true}},
        {"tags become breaks", "a<br/>b<div></div>c", {"a\nb\nc"}, {}, {false}},
        {"three breaks collapse", "a\n\n\nb", {"a\n\nb"}, {}, {false}},
        {"break, spaces, break", "a\n   \nb", {"a\n\nb"}, {}, {false}},
        {"empty text", "", {}, {}, {}},
    };
    for (const CutCase& c : cases) {
        std::vector<std::string> texts, marks;
        std::vector<bool> centred;
        for (const PopUpPiece& p : CutPopUpText(c.text)) {
            texts.push_back(p.text);
            // A piece with no mark after it has no name. Leaving it out makes "a###x###b###y###c"
            // give three texts but two bookmarks.
            if (p.named) marks.push_back(p.bookmark);
            centred.push_back(p.centre);
        }
        EXPECT_EQ(texts, c.pieces) << c.name;
        EXPECT_EQ(marks, c.bookmarks) << c.name;
        EXPECT_EQ(centred, c.centred) << c.name;
    }
}

TEST(TriggerTextSplit, TitleSideImageAndBody) {
    // The title is put in capitals, accented letters included, and the spaces after it go. Just
    // the first usable title counts; a second is removed from the body. A title needs at least one
    // character and cannot cross a line break, so such a block stays in the body. In
    // "[Title][/Title][/Title]x" the first closing tag therefore becomes the title itself, ended
    // by the second one.
    struct Case {
        const char* message;
        const char* title;
        const char* side;
        const char* body;
    } const cases[] = {
        {"[Title]The sun[/Title]  Text", "THE SUN", "", "Text"},
        {"No title {br/}here", "", "", "No title <br/>here"},
        {"[Title]ação[/Title][Title]two[/Title]x", "AÇÃO", "", "x"},
        {"[SideImage]Images/Sun[/SideImage]x", "", "Images/Sun", "x"},
        {"[Title][/Title]x", "", "", "[Title][/Title]x"},
        {"[Title]a\nb[/Title][Title]c[/Title]x", "C", "", "[Title]a\nb[/Title]x"},
        {"[Title][/Title][/Title]x", "[/TITLE]", "", "x"},
    };
    for (const Case& c : cases) {
        TriggerText t = SplitTriggerText(c.message);
        EXPECT_EQ(t.title, c.title) << c.message;
        EXPECT_EQ(t.sideImage, c.side) << c.message;
        EXPECT_EQ(t.body, c.body) << c.message;
    }
}

TEST(TriggerTextSplit, SideImagesOutsideTheResourcesAreLeftOut) {
    eng::LogCapture log;
    // Covers a parent step at the start and in the middle, an absolute path, a backslash and a
    // drive letter. The tag is cut from the body even when its path is refused.
    for (const char* path : {"../secret", "Images/../../x", "/etc/passwd", "Images\\Sun", "C:/x"}) {
        TriggerText t = SplitTriggerText(std::string("[SideImage]") + path + "[/SideImage]body");
        EXPECT_EQ(t.sideImage, "") << path;
        EXPECT_EQ(t.body, "body") << path;
    }
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Side image path refused"));
}

// The steps' triggers as "id:type" lists.
std::map<std::string, std::vector<std::string>> Steps(const char* xml) {
    // An entry is created only when a trigger is added, so a step with an empty list would not
    // appear.
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& [step, list] : ReadPopUpTriggers(xml))
        for (const PopUpTrigger& t : list) out[step].push_back(t.id + ":" + t.type);
    return out;
}

TEST(TriggerFile, TriggersGoToEachOfTheirSteps) {
    using M = std::map<std::string, std::vector<std::string>>;
    // Triggers are found at any depth and kept in document order, and the root itself may be one.
    // Only step children count, and their text is not trimmed: " s " stays a different key from
    // "s".
    struct Case {
        const char* name;
        const char* xml;
        M expected;
    } const cases[] = {
        {"no type is default", "<t><trigger id='A'><step>s</step></trigger></t>", M{{"s", {"A:default"}}}},
        {"several steps", "<t><trigger id='A' type='tip'><step>s</step><step>u</step></trigger></t>",
         M{{"s", {"A:tip"}}, {"u", {"A:tip"}}}},
        {"several per step, in order",
         "<t><g><trigger id='A' type='pedagogical'><step>s</step></trigger></g><trigger id='B'><step>s</step></trigger></t>",
         M{{"s", {"A:pedagogical", "B:default"}}}},
        {"root trigger, other children ignored", "<trigger id='A'><note>s</note><step> s </step></trigger>",
         M{{" s ", {"A:default"}}}},
        {"no steps", "<t><trigger id='A'/></t>", M{}},
    };
    for (const Case& c : cases) EXPECT_EQ(Steps(c.xml), c.expected) << c.name;
}

TEST(TriggerFile, BadInputGivesNoTriggersOrSkipsTheTrigger) {
    eng::LogCapture log;
    // The unclosed root spoils the whole document, so even the complete trigger inside it is not
    // returned.
    EXPECT_TRUE(Steps("<t><trigger id='A'><step>s</step>").empty());
    // The entity would give the trigger a usable id, "x", but a file with this document type
    // yields no triggers at all.
    EXPECT_TRUE(Steps("<!DOCTYPE t [<!ENTITY e 'x'>]><t><trigger id='&e;'><step>s</step></trigger></t>").empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Pop-up trigger file not read"));
    // A missing or empty id costs just that trigger; "B", listed after both under the same step,
    // is still read.
    auto steps = Steps("<t><trigger><step>s</step></trigger><trigger id=''><step>s</step></trigger>"
                       "<trigger id='B'><step>s</step></trigger></t>");
    EXPECT_EQ(steps["s"], std::vector<std::string>{"B:default"});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Pop-up trigger without an id skipped"));
}

TEST(TriggerFile, KindsAndPedagogicalIcons) {
    // The part after the colon picks the icon and leaves the kind Pedagogical. Matching is
    // case-sensitive, so "knowmore" falls to Tip like other unlisted types. The icon lookup also
    // answers for types that are not pedagogical, with "DiveBtn".
    struct Case {
        const char* type;
        TriggerKind kind;
        const char* icon;
    } const cases[] = {
        {"pedagogical", TriggerKind::Pedagogical, "DiveBtn"},
        {"pedagogical:anchor", TriggerKind::Pedagogical, "AnchorBtn"},
        {"pedagogical:peek", TriggerKind::Pedagogical, "PeekBtn"},
        {"knowMore", TriggerKind::KnowMore, "DiveBtn"},
        {"knowmore", TriggerKind::Tip, "DiveBtn"},
        {"default", TriggerKind::Tip, "DiveBtn"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindOf(PopUpTrigger{"X", c.type}), c.kind) << c.type;
        EXPECT_STREQ(PedagogicalIcon(c.type), c.icon) << c.type;
    }
}

}  // namespace
}  // namespace tomo::test

namespace tomo::test {
namespace {

// Hostile trigger files and texts end in bounded results, never a crash or a hang.
TEST(PopUpBadInput, HostileFilesAndTextsAreBounded) {
    eng::LogCapture log;
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    std::string manyMarks;
    for (int i = 0; i < 20000; ++i) manyMarks += "###";
    std::string titles;
    for (int i = 0; i < 5000; ++i) titles += "[Title][SideImage]";
    // The length of 19 counts both zero bytes, the 16 characters between them and the literal's
    // own terminator. Without it the string would end at the first zero and be empty.
    const std::string inputs[] = {deep, manyMarks, titles, std::string("\0<trigger id='a'>\0", 19),
                                  "<trigger id='a'><step>" + std::string(100000, 'x') + "</step></trigger>",
                                  "<?xml version='1.0'?><!DOCTYPE t SYSTEM 'file:///etc/passwd'><t/>"};
    for (const std::string& in : inputs) {
        TriggersByStep steps = ReadPopUpTriggers(in);
        // The one input here that holds a complete trigger names a single step, so more than one
        // would be wrong.
        EXPECT_LE(steps.size(), 1u);
        TriggerText t = SplitTriggerText(in);
        EXPECT_LE(t.body.size(), in.size());
        // Each mark is three characters long and n marks separate at most n + 1 pieces. For 20000
        // marks, 60000 characters, the limit is 20001.
        EXPECT_LE(CutPopUpText(in).size(), in.size() / 3 + 1);
    }
    // Nothing stands between these marks, so each piece is blank and dropped.
    EXPECT_TRUE(CutPopUpText(manyMarks).empty());
}

}  // namespace
}  // namespace tomo::test
