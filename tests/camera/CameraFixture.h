/*
 * Sets up the scene the camera tests share and compares vectors with a tolerance. The camera and
 * its controller exist once the constructor is done, so a derived fixture or test only adds what
 * it needs.
 */
#pragma once
// A fresh engine with one camera controller at (0, 0, -10) looking at the origin, and helpers to
// make target objects.
#include <gtest/gtest.h>

#include "annotation/PersistenceManager.h"
#include "camera/core/MCam.h"
#include "engine/core/objects/SceneObject.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

inline void ExpectNear(eng::Vector3 a, eng::Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraTest : public eng::test::EngineTest {
protected:
    CameraTest() {
        camObject = eng::SceneObject::Create("Main Camera");
        camObject->tag = "MainCamera";
        camObject->AddComponent<eng::Camera>();
        camObject->transform()->SetPosition({0, 0, -10});
        cam = camObject->AddComponent<MCam>();
        // Makes Restore() apply within the call, so a test can compare the camera right after it;
        // the delayed restore test turns this back on.
        cam->delayRestore = false;
    }

    eng::SceneObject* Target(const char* name, eng::Vector3 at = eng::Vector3::zero) {
        eng::SceneObject* o = eng::SceneObject::Create(name);
        o->transform()->SetPosition(at);
        return o;
    }
    eng::Transform* camT() { return cam->camTransform(); }
    float Distance(eng::Vector3 p) { return eng::Vector3::Distance(camT()->position(), p); }

    eng::SceneObject* camObject = nullptr;
    MCam* cam = nullptr;
};

}  // namespace tomo::test
