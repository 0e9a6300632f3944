#pragma once
// Scenes of points, boxes and meshes for the spatial behaviours, and a probe that records the
// distance reports and update messages it receives.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/objects/Component.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "objects/spatial/DistanceMonitor.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

class SpatialProbe : public eng::Behaviour {
    TOMO_COMPONENT(SpatialProbe)
    std::vector<DistanceMonitor::DoublePosition> reports;
    int updates = 0;

    void DistanceChanged(const DistanceMonitor::DoublePosition& report) { reports.push_back(report); }
    void DoUpdate() { ++updates; }
};

class SpatialTest : public eng::test::EngineTest {
protected:
    static eng::SceneObject* Point(const std::string& name, eng::Vector3 position, eng::SceneObject* parent = nullptr) {
        eng::SceneObject* o = eng::SceneObject::Create(name, parent);
        o->transform()->SetPosition(position);
        return o;
    }
    // A box collider whose world box has that centre and size.
    static eng::BoxCollider* Box(const std::string& name, eng::Vector3 centre, eng::Vector3 size) {
        auto* box = Point(name, centre)->AddComponent<eng::BoxCollider>();
        box->size = size;
        return box;
    }
};

inline void ExpectNear(eng::Vector3 actual, eng::Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

}  // namespace tomo::test
