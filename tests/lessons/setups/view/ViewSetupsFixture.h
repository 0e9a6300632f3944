#pragma once
// The lesson scene "Lab" with track T (a b c), the sample book's overlay canvas, event system and
// animation slider templates, a camera controller, and helpers to make set-up holders.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/io/Files.h"
#include "tests/lessons/StepFlowFixture.h"

namespace tomo::test {

inline void ExpectNearVector(eng::Vector3 a, eng::Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class ViewSetupTest : public StepFlowTest {
protected:
    ViewSetupTest() {
        for (const char* name : {"OverlayCanvas", "EventSystem", "MOAnimationSlider"})
            FromBook("Style-Default/" + std::string(name) + ".tpl.json");
        UseTrack();
    }
    void FromBook(const std::string& file) {
        Resource(file, eng::Files::ReadText(eng::test::SourceDir() / "books/sample/resources" / file).value_or(""));
    }
    MCam* Camera() {
        auto* o = eng::SceneObject::Create("Main Camera");
        o->AddComponent<eng::Camera>();
        o->transform()->SetPosition({0, 0, -10});
        auto* cam = o->AddComponent<MCam>();
        cam->delayRestore = false;
        return cam;
    }
    // A holder carrying one set-up of type T, listed for the given steps.
    template <class T>
    T* Setup(const std::string& name, const std::vector<std::string>& steps = {}, bool active = true) {
        auto* h = eng::SceneObject::Create(name);
        if (!active) h->SetActive(false);
        T* s = h->AddComponent<T>();
        List(h, steps);
        return s;
    }
    // A holder with a recording set-up (not listed for any step).
    eng::SceneObject* Recorder(const std::string& tag) {
        auto* h = eng::SceneObject::Create(tag);
        h->AddComponent<RecordingSetup>()->tag = tag;
        return h;
    }
    // The log lines containing the fragment.
    int Lines(std::string_view fragment) const {
        int n = 0;
        for (const auto& e : log.entries()) n += e.text.find(fragment) != std::string::npos;
        return n;
    }
    void List(eng::SceneObject* h, const std::vector<std::string>& steps) {
        StepSetupManager& m = StepSetupManager::Instance();
        for (const auto& s : steps) {
            bool found = false;
            for (auto& e : m.sceneSetup)
                if (e.stepID == s) e.setupObjs.emplace_back(h), found = true;
            if (!found) {
                StepSetupObjs entry(s, h);
                m.AddFreeStepSetup(&entry);
            }
        }
    }
};

}  // namespace tomo::test
