/*
 * Checks how indented text becomes tracks: "#" opens a track, the first three indentation levels
 * give lesson, part and step, "@" names a scene and "//v=" a version. Read fills a table keyed by
 * track id and returns the version, while the indexor learns which width stands for which level as
 * lines go by. The fixture's table outlives a single Read, so loops that reuse a track id clear it
 * first.
 */
#include "lessons/TrackFile.h"

#include "tests/lessons/TracksFixture.h"

namespace tomo::test {
namespace {

using Ids = std::vector<std::string>;

class TrackFileRead : public TracksTest {
protected:
    int Read(const std::string& text) { return TrackFile::Read(text, table, indexor); }
    Ids StepIds(const std::string& track) { return IdsOf(table.at(track)->GetAllSteps()); }

    TrackTable table;
    IdentationIndexor indexor;
};

TEST_F(TrackFileRead, Versions) {
    struct Case {
        std::string text;
        int version;
    };
    // The first line that parses gives the version and a bad one is passed over: 99999999999 does
    // not fit an int, so the 2 below it counts. Blanks before the slashes or around the number are
    // accepted, but "// v=2" is not a version line, and without a valid one the result is 0.
    for (const auto& c : std::vector<Case>{{"//v=3\n#T\n", 3},
                                           {"//v=x\n#T\n//v=4\n", 4},
                                           {"#T\n", 0},
                                           {"// v=2\n", 0},
                                           {"//v=-1\n", -1},
                                           {"//v= +7 \n", 7},
                                           {"  //v=5\n//v=6", 5},
                                           {"//v=99999999999\n//v=2", 2},
                                           {"//v=\n//v=1.5\n", 0}}) {
        table.clear();
        EXPECT_EQ(Read(c.text), c.version) << c.text;
        EXPECT_EQ(TrackFile::Version(c.text), c.version) << c.text;
    }
}

TEST_F(TrackFileRead, TreeWithScenesAndVersion) {
    OpenScene("Other");
    EXPECT_EQ(Read("//v=2\r\n"
                   "#default_Lab\r\n"
                   "Intro\n"
                   "\tBasics\n"
                   "\t\ts1\n"
                   "\t\ts2@Lab2\n"
                   "\t\ts3@\n"
                   "\t\t\tignored\n"
                   "@Elsewhere\n"
                   "\t\ts4\n"
                   "\tMore @ Lab3 @ extra\n"
                   "\t\ts1\n"),
              2);
    auto track = table.at("default_Lab");
    EXPECT_EQ(track->version, 2);
    EXPECT_EQ(StepIds("default_Lab"), (Ids{"s1", "s2", "s3", "s4", "s1@01"}));
    Ids scenes;
    for (const auto& s : track->GetAllSteps()) scenes.push_back(s->SceneId());
    // s1 takes Lab from the header, "s3@" with an empty scene gets the active scene Other, and the
    // "@Elsewhere" line sets the default for what follows. The last s1 gets Elsewhere because a
    // part's own scene, Lab3, is not passed to its steps.
    EXPECT_EQ(scenes, (Ids{"Lab", "Lab2", "Other", "Elsewhere", "Elsewhere"}));
    auto parts = track->lessons()[0]->parts();
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[1]->Id(), "More");
    EXPECT_EQ(parts[1]->SceneId(), "Lab3");
    EXPECT_EQ(track->lessons()[0]->SceneId(), "Lab");
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
}

TEST_F(TrackFileRead, TabsAndBlanksGiveTheSameLevels) {
    // One indexor reads both texts, so widths 1 and 2 learned from tabs must not survive into the
    // text with 4 and 8 blanks.
    for (const std::string& text : {std::string("#T\nL\n\tP\n\t\ts\n\tQ\n\t\tt\nM\n\tR\n\t\tu\n"),
                                    std::string("#T\nL\n    P\n        s\n    Q\n        t\nM\n"
                                                "    R\n        u\n")}) {
        table.clear();
        Read(text);
        auto track = table.at("T");
        EXPECT_EQ(track->lessons().size(), 2u);
        EXPECT_EQ(track->lessons()[0]->parts().size(), 2u);
        EXPECT_EQ(StepIds("T"), (Ids{"s", "t", "u"}));
    }
}

TEST_F(TrackFileRead, IndentationBetweenLearnedWidthsFallsBack) {
    Read("#T\nL\n P\n   s\n  t\n");
    EXPECT_EQ(StepIds("T"), (Ids{"s"}));
    EXPECT_EQ(table.at("T")->lessons()[0]->parts().size(), 2u);  // "t" became a part
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "Indentation Index missmach! (1 < 2 < 2), assuming 1 [  t]"));
    EXPECT_EQ(indexor.identationIndexes, (std::vector<int>{1, 3}));
}

TEST_F(TrackFileRead, LearnerLevels) {
    struct Case {
        std::string line;
        int level;
        std::string token;
    };
    IdentationIndexor learner;
    // Rows share one learner, so their order matters: widths 2, 4 and 6 become levels 1, 2 and 3.
    // In the last row the count stops where blanks turn into a tab, leaving the tab in the token.
    for (const auto& c : std::vector<Case>{{"a", 0, "a"},
                                           {"\t\tb", 1, "b"},  // first indent fixes level 1
                                           {"\t\t\t\tc", 2, "c"},
                                           {"\td", 0, "d"},  // smaller than level 1
                                           {"\t\t\t\t\t\te", 3, "e"},
                                           {"  \t f", 1, "\t f"}}) {
        std::string token;
        EXPECT_EQ(learner.IdentationCount(c.line, token), c.level) << c.line;
        EXPECT_EQ(token, c.token) << c.line;
    }
}

TEST_F(TrackFileRead, IndentedHeadersAndSceneLinesAreNotEntries) {
    Read("#A\nL\n\tP\n\t\t#B\nL2\n\t@Far\n\tP2\n");
    EXPECT_EQ(table.at("A")->lessons().size(), 1u);
    auto lessonsB = table.at("B")->lessons();
    ASSERT_EQ(lessonsB.size(), 1u);
    EXPECT_EQ(lessonsB[0]->parts()[0]->SceneId(), "Far");
}

TEST_F(TrackFileRead, EntriesWithoutHeaderGoToTheDefaultTrack) {
    // The second "#T" is refused, and what follows it lands in the default track instead of T;
    // line numbers in the warnings count from 0.
    Read("L\n\tP\n\t\ta\n#T\nX\n\tY\n\t\tz\n#T\nL\n\tQ\n\t\tb\n");
    EXPECT_EQ(StepIds("__DEFAULT__"), (Ids{"a", "b"}));
    EXPECT_EQ(StepIds("T"), (Ids{"z"}));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "No initial Track found! Creating __DEFAULT__ [L] on line 0 [L]"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Repeted Track! [T] on line 7 [#T]"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning,
                             "No initial Track found! Creating __DEFAULT__ [L] on line 8 [L]"));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 3);
}

TEST_F(TrackFileRead, RefusedDefaultHeaderStillSetsTheScene) {
    Read("#default_Lab\nL\n#default_Lab\n#T\nM\n");
    EXPECT_EQ(table.at("T")->lessons()[0]->SceneId(), "Lab");
}

TEST_F(TrackFileRead, MalformedTextIsReadAround) {
    static const char text[] = "#T\n\0\n\t\t\t\t\t\n\t\xff\xfe\n@\n@@\nL\n\t#\n\t\t@x@y\n";
    // The length is passed because a string built from the pointer alone would end at the first
    // NUL; the -1 drops the literal's terminator.
    Read(std::string(text, sizeof text - 1));  // the NUL inside is part of the text
    EXPECT_TRUE(table.count("T"));
    EXPECT_TRUE(table.count(""));  // "#" alone names a track ""
}

}  // namespace
}  // namespace tomo::test
