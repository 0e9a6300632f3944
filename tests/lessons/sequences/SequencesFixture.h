#pragma once
// A book "App" with scenes "Lab" and "Other" whose objects a test gives, the sample book's
// style templates and dialogs, sequence texts, and the import folder of this platform.
#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/Scene.h"
#include "engine/io/Files.h"
#include "engine/ui/controls/Selectable.h"
#include "lessons/TrackManager.h"
#include "lessons/sequences/SDImport.h"
#include "lessons/sequences/SDLoader.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {

// Calls the track set-up when it starts, as the interface initialiser does.
class TrackSetupProbe : public eng::Behaviour {
    TOMO_COMPONENT(TrackSetupProbe)
    static inline std::string taken;
    void Start() override {
        TrackManager::SetupTrack();
        auto track = TrackManager::GetCurrentTrack();
        taken = track ? track->Id() : "";
    }
};

class SequencesTest : public ShellTest {
protected:
    SequencesTest() {
        const auto sample = eng::test::SourceDir() / "books/sample/resources";
        for (const char* folder : {"Style-Default", "Translation"})
            std::filesystem::copy(sample / folder, resources() / folder, std::filesystem::copy_options::recursive);
        Resource("Config/AppConfig.txt", "App");
        Resource("Tracks/DefaultSDs.txt",
                 "#default_Lab\nL\n\tP\n\t\ta\n\t\tb\n#default_Other\nL\n\tP\n\t\to\n"
                 "#seq\nL\n\tP\n\t\to@Other\n\t\ta@Lab\n#empty\n");
        TrackSetupProbe::taken.clear();
        scenes["Lab"] = R"({"objects": []})";
        scenes["Other"] = R"({"objects": []})";
    }
    // Sets the build list from `scenes` and opens one.
    void Open(const std::string& name) {
        auto docs = scenes;
        eng::SceneManager::SetBuildList({"Lab", "Other"}, [docs](const std::string& n, eng::Json& doc, std::string& file) {
            file = n + ".json";
            doc = eng::Json::parse(docs.at(n));
            return true;
        });
        eng::SceneManager::LoadScene(name);
        Frames(1);
    }
    std::string Active() const { return eng::SceneManager::GetActiveScene().name(); }
    // The import folder of a platform that has one.
    std::filesystem::path ImportFolder() const { return SDImport::ImportFolder().value(); }
    void Leave(const std::string& name, const std::string& text) {
        ASSERT_TRUE(eng::Files::WriteText(ImportFolder() / name, text));
    }
    // The shown OK/cancel dialog's button.
    static eng::Button* DialogButton(const char* which) {
        for (auto* root : eng::AllRootObjects()) {
            eng::SceneObject* found = nullptr;
            root->Walk([&](eng::SceneObject* o) {
                if (o->name.rfind("UIM", 0) == 0 && o->FindChild(std::string("Panel/") + which)) found = o;
                return !found;
            });
            if (found) return found->FindChild(std::string("Panel/") + which)->GetComponent<eng::Button>();
        }
        return nullptr;
    }
    std::map<std::string, std::string> scenes;
};

}  // namespace tomo::test
