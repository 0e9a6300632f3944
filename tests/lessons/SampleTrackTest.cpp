// The sample book's track file reads cleanly and every element has a name in each language.
#include "tests/lessons/TracksFixture.h"

namespace tomo::test {
namespace {

// Reads the book's own resources from the source tree instead of files written by the test, so
// editing the book can make this test fail.
class SampleTrack : public TracksTest {
protected:
    SampleTrack() {
        eng::Resources::SetRoot(eng::test::SourceDir() / "books" / "sample" / "resources");
    }
};

TEST_F(SampleTrack, DefaultTrackOfTheLessonSceneIsNamedInEveryLanguage) {
    auto track = TrackManager::instance().GetTrackById("default_SolarSystem");
    ASSERT_NE(track, nullptr);
    // Checked after the track is fetched, so warnings from reading it are counted.
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0);
    EXPECT_EQ(track->lessons().size(), 2u);
    // A lower bound, so steps may be added to the book, while the number of lessons is exact.
    EXPECT_GE(track->GetAllSteps().size(), 12u);
    for (const auto& step : track->GetAllSteps()) EXPECT_EQ(step->SceneId(), "SolarSystem");
    for (int language = 0; language < 4; ++language) {
        // Names are looked up in the current language, so it must be set before displayName is
        // called.
        GlobalSettings::languageIndex() = language;
        for (const auto& lesson : track->lessons()) {
            EXPECT_NE(lesson->displayName(), "") << lesson->Id() << " " << language;
            for (const auto& part : lesson->parts()) {
                EXPECT_NE(part->displayName(), "") << part->Id() << " " << language;
                for (const auto& step : part->steps())
                    EXPECT_NE(step->displayName(), "") << step->Id() << " " << language;
            }
        }
    }
}

}  // namespace
}  // namespace tomo::test
