/*
 * Checks how the application starts and changes scenes, using the installed sample book. The start
 * scene at build index 0 applies settings, shows name and version for a few frames and moves on to
 * index 1. Further tests cover the choice of the stored language, the recording of the scene being
 * left on each way of loading, and the lifetime of the scene manager object. Many checks depend on
 * exact frame counts.
 */
#include <gtest/gtest.h>

#include "annotation/PersistenceManager.h"
#include "engine/io/Book.h"
#include "engine/io/Prefs.h"
#include "engine/ui/text/Text.h"
#include "services/QorGoogleAnalyticsHandler.h"
#include "shell/scenes/QorSceneManager.h"
#include "shell/scenes/StartSceneLoader.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {
namespace {

// Counts how often the scene being left is recorded, through a kept participant.
class CountingParticipant : public QorSerial {
public:
    int serialized = 0;
    std::string Serialize() override {
        ++serialized;
        return "<CountSS />";
    }
    bool Restore(const std::string&) override { return true; }
    // Keeps the participant registered after a scene change, so one counter can add up several
    // loads.
    bool KeepOnSceneChange() override { return true; }
};

class Start : public ShellTest {
protected:
    Start() {
        std::vector<eng::LoadError> errors;
        book = eng::Book::Load(eng::test::SourceDir() / "books/sample", errors);
        book->Install();
        // Points saved data into the test's own folder, so that runs do not share state.
        eng::Paths::SetPersistentDataPath(data.path() / "persistent");
    }
    std::optional<eng::Book> book;
};

TEST_F(Start, ShowsTheUpperCasedNameWithTheVersionThenLoadsTheMenu) {
    eng::SceneManager::LoadScene(0);
    Frames(1);
    EXPECT_EQ(eng::Application::targetFrameRate(), 60);
    EXPECT_EQ(GlobalSettings::appDisplayName(), "Livro de Exemplo");
    // The frame rate and the name are set in the first frame, but the text is read only after a
    // second one.
    Frames(1);
    auto* text = eng::SceneObject::Find("OverlayCanvas/NameAndVersion")->GetComponent<eng::Text>();
    EXPECT_EQ(text->text, "LIVRO DE EXEMPLO - v2.91");
    EXPECT_TRUE(QorGoogleAnalyticsHandler::HasInstance());
    Frames(3);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().buildIndex(), 1);
    EXPECT_TRUE(QorGoogleAnalyticsHandler::HasInstance());  // kept across the load
}

TEST_F(Start, TheStoredLanguageIsTakenOnlyWhenSupported) {
    struct Case {
        std::optional<int> stored;
        std::vector<int> supported;
        int expected;
    };
    // Stored 2 is not in {1}, so 1 is used, as it is when nothing is stored. Stored 0 is taken
    // from {1, 0} although 1 stands first.
    const Case cases[] = {{2, {1}, 1}, {1, {1}, 1}, {std::nullopt, {1}, 1}, {0, {1, 0}, 0}};
    for (auto& c : cases) {
        NewEngine();  // a new run: the settings and the one-time set-up start again
        // Set after NewEngine(), which would otherwise reset it, and before the component is
        // added, which reads it at once: no frame runs before the check.
        GlobalSettings::supportedLanguages() = c.supported;
        eng::Prefs::DeleteAll();
        if (c.stored) eng::Prefs::SetInt("LangPref", *c.stored);
        eng::SceneObject::Create("S")->AddComponent<StartSceneLoader>();
        EXPECT_EQ(GlobalSettings::languageIndex(), c.expected);
    }
}

TEST_F(Start, EveryLoadButTheButtonRecordsTheSceneBeingLeftOnce) {
    CountingParticipant participant;
    auto* holder = eng::SceneObject::Create("Holder");
    eng::DontDestroyOnLoad(holder);
    PersistenceManager::Register(&participant, "count");
    QorSceneManager::LoadScene("MainSceneMenu");
    EXPECT_EQ(participant.serialized, 1);
    QorSceneManager::LoadSceneAsync(1);
    EXPECT_EQ(participant.serialized, 2);
    QorSceneManager::LoadMainScene();
    EXPECT_EQ(participant.serialized, 3);
    QorSceneManager::Instance().LoadMainSceneOnButtonClick();
    // The button's route reaches the menu without recording the scene, so the count stays at 3.
    EXPECT_EQ(participant.serialized, 3);
    Frames(3);
    EXPECT_EQ(QorSceneManager::loadedLevelName(), "MainSceneMenu");
}

TEST_F(Start, TheSceneManagerObjectBelongsToItsScene) {
    QorSceneManager* first = &QorSceneManager::Instance();
    EXPECT_EQ(first, &QorSceneManager::Instance());
    // The reference empties when its object is destroyed, which a raw pointer could not show. The
    // next Instance() call then makes a new object.
    eng::Ref<QorSceneManager> ref(first);
    eng::SceneManager::LoadScene(1);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(QorSceneManager::Instance().gameObject()->name, "SceneManager");
}

}  // namespace
}  // namespace tomo::test
