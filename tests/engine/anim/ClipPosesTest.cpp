// Exact poses of clips with Euler angle curves on one, two and three axes, while other code
// turns the object between frames: the non-animated channels come from the current rotation,
// so every bit of the result depends on the read-back, the blend and the write of the rotation.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/support/TestSupport.h"

namespace eng {

// Turns its object every frame before the animation phase: by `turn` applied on the left, or,
// when `setEuler` is on, to the fixed Euler angles `euler`.
class Turner : public Behaviour {
    TOMO_COMPONENT(Turner)
    Quaternion turn = Quaternion::identity;
    bool setEuler = false;
    Vector3 euler;

protected:
    void Update() override {
        Transform* t = transform();
        if (setEuler) t->SetLocalEulerAngles(euler);
        else t->SetLocalRotation(turn * t->localRotation());
    }
};
TOMO_REGISTER(Turner, Behaviour)

namespace {

std::string Hex(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(f));
    return buf;
}

// The bits of each value, as hexadecimal floats (so -0 and 0 differ).
std::string Bits(std::initializer_list<float> values) {
    std::string out;
    for (float v : values) out += (out.empty() ? "" : " ") + Hex(v);
    return out;
}

struct Case {
    const char* name;
    std::vector<const char*> euler;  // the animated localEulerAngles channels
    bool position;                   // localPosition.x and .y animated too
    float weight;                    // of the state, blended over the current pose
    int turner;                      // 0 none (from no rotation), 1 a turn each frame, 2 held looking down
    const char* rotation;            // expected localRotation x y z w
    const char* where;               // expected localPosition x y z
};

class ClipPosesTest : public test::EngineTest {};

TEST_F(ClipPosesTest, EulerCurvesGiveTheSamePosesBitForBit) {
    const Case cases[] = {
        {"y alone from rest, with position", {"y"}, true, 1, 0,
         "0x0p+0 -0x1.ffec0ap-1 0x0p+0 -0x1.1deff8p-6", "0x1.d1eb84p-1 0x1.f44e1p+0 0x1.8p+1"},
        {"x and z from rest", {"x", "z"}, false, 1, 0,
         "-0x1.3138ep-1 -0x1.997a9ap-1 -0x1.d064aap-5 0x1.5a280ep-5", "0x1p-2 -0x1.8p+0 0x1.8p+1"},
        {"y alone, turned", {"y"}, false, 1, 1,
         "-0x1.f7f996p-2 0x1.57a75ap-1 -0x1.ce98a4p-2 -0x1.48ef7p-2", "0x1p-2 -0x1.8p+0 0x1.8p+1"},
        {"y alone, looking down", {"y"}, false, 1, 2,
         "-0x1.946066p-7 -0x1.69fbcap-1 0x1.69fbcap-1 -0x1.946066p-7", "0x1p-2 -0x1.8p+0 0x1.8p+1"},
        {"x and z, turned", {"x", "z"}, false, 1, 1,
         "-0x1.60e65ep-2 -0x1.7036a2p-2 0x1.f578bp-2 0x1.6e6546p-1", "0x1p-2 -0x1.8p+0 0x1.8p+1"},
        {"x and z, looking down", {"x", "z"}, true, 1, 2,
         "-0x1.3478b8p-3 -0x1.40c29p-2 -0x1.28bdf4p-1 -0x1.796282p-1", "0x1.d1eb84p-1 0x1.f44e1p+0 0x1.8p+1"},
        {"all three, turned", {"x", "y", "z"}, true, 1, 1,
         "0x1.30ab4ap-1 0x1.99cb4ap-1 0x1.12c6aep-4 -0x1.cf85e8p-6", "0x1.d1eb84p-1 0x1.f44e1p+0 0x1.8p+1"},
        {"y at half weight, turned", {"y"}, true, 0.5f, 1,
         "0x1.1aa76ep-1 0x1.0dbf7p-6 0x1.3fb63ap-1 0x1.1ac77p-1", "0x1.90e148p-1 0x1.ad2634p+0 0x1.8p+1"},
        {"all three at half weight, turned", {"x", "y", "z"}, false, 0.5f, 1,
         "-0x1.1b3d34p-2 -0x1.e70a18p-1 0x1.058b9ep-5 0x1.0fafb4p-3", "0x1p-2 -0x1.8p+0 0x1.8p+1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = SceneObject::Create(c.name);
        o->transform()->SetLocalPosition({0.25f, -1.5f, 3});
        if (c.turner) {
            o->transform()->SetLocalRotation(Quaternion::Euler(10, 20, 30));
            auto* turner = o->AddComponent<Turner>();
            turner->turn = Quaternion::AngleAxis(23, {1, 2, 3});
            turner->setEuler = c.turner == 2;
            turner->euler = {90, 40, 0};
        }
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Spin";
        clip->wrapMode = WrapMode::Loop;
        const float ends[] = {360, -200, 75};
        for (const char* axis : c.euler) {
            float end = ends[axis[0] - 'x'];
            auto curve = axis[0] == 'y' ? AnimationCurve::Linear(0, 0, 1, end) : AnimationCurve::EaseInOut(0, 5, 1, end);
            clip->SetCurve("", "Transform", std::string("localEulerAngles.") + axis, curve);
        }
        if (c.position) {
            clip->SetCurve("", "Transform", "localPosition.y", AnimationCurve::EaseInOut(0, 0, 1, 2));
            clip->SetCurve("", "Transform", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
        }
        auto* anim = o->AddComponent<Animation>();
        anim->AddClip(clip, "Spin");
        anim->Blend("Spin", c.weight, 0);
        Frames(7, 0.13f);
        Quaternion q = o->transform()->localRotation();
        Vector3 p = o->transform()->localPosition();
        EXPECT_EQ(Bits({q.x, q.y, q.z, q.w}), c.rotation);
        EXPECT_EQ(Bits({p.x, p.y, p.z}), c.where);
        DestroyImmediate(o);
    }
}

}  // namespace
}  // namespace eng
