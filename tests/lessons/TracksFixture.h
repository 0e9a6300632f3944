#pragma once
// A shell test (its own engine, so a track manager and step recorder of its own) that can make
// a lesson scene "Lab" or "Other" active.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scenes/Scene.h"
#include "lessons/StepRecorder.h"
#include "lessons/Track.h"
#include "lessons/TrackManager.h"
#include "tests/shell/ShellFixture.h"

namespace tomo::test {

class TracksTest : public ShellTest {
protected:
    // Makes the scene of that name active.
    void OpenScene(const std::string& name) {
        eng::SceneManager::SetBuildList({"Lab", "Other"}, [](const std::string&, eng::Json& doc,
                                                              std::string& file) {
            file = "scene.json";
            doc = eng::Json::parse(R"({"objects": []})");
            return true;
        });
        eng::SceneManager::LoadScene(name);
        Frames(1);
    }
    static std::vector<std::string> IdsOf(const std::vector<TrackStepPtr>& steps) {
        std::vector<std::string> ids;
        for (const auto& s : steps) ids.push_back(s->Id());
        return ids;
    }
};

}  // namespace tomo::test
