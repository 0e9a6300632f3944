/*
 * Builds placed scene objects and a textured material for the geometry tests, and compares vectors
 * with a tolerance.
 */
#pragma once
// Points in a fresh engine, for the line, arc, trail, tube and globe tests.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {

class GeometryTest : public eng::test::EngineTest {
protected:
    static eng::SceneObject* Point(const std::string& name, eng::Vector3 position, eng::SceneObject* parent = nullptr) {
        eng::SceneObject* o = eng::SceneObject::Create(name, parent);
        o->transform()->SetPosition(position);
        return o;
    }
    // Makes a new material on each call, so tiling or offset changes in one test stay out of the
    // next.
    static std::shared_ptr<eng::Material> Textured() {
        auto m = std::make_shared<eng::Material>("Unlit/Texture");
        m->SetMainTexture(eng::Texture2D::whiteTexture());
        return m;
    }
};

// Compares axis by axis, so a failure names the axis that is off; eps bounds each axis, not the
// distance.
inline void ExpectNear(eng::Vector3 a, eng::Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace tomo::test
