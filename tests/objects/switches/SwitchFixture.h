#pragma once
// Scene objects for the switch tests: named objects with a chosen activity, and components added
// to an inactive host so they can be configured before they wake.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

class SwitchTest : public eng::test::EngineTest {
protected:
    eng::SceneObject* Obj(const std::string& name, bool active = true, eng::SceneObject* parent = nullptr) {
        eng::SceneObject* o = eng::SceneObject::Create(name, parent);
        o->SetActive(active);
        return o;
    }

    // A component on a new inactive object; activate the host to wake it.
    template <class T> T* Dormant(const std::string& name = "Host") {
        return Obj(name, false)->AddComponent<T>();
    }

    // "1" for each active object, "0" for each inactive one.
    static std::string Activity(const std::vector<eng::SceneObject*>& objects) {
        std::string s;
        for (const eng::SceneObject* o : objects) s += o->activeSelf() ? '1' : '0';
        return s;
    }

    int LogLines(std::string_view fragment) const {
        int n = 0;
        for (const auto& e : log.entries())
            if (e.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace tomo::test
