// The script command that reports the main camera: its position, rotation and view direction,
// the selected target with its orbit centre, the distance to that centre and its limits, the
// running camera animations, the lock counter (frames the lock holds after this one) and whether
// the camera is locked or free.
#include <ostream>

#include "apps/tomo/Script.h"
#include "camera/core/MCam.h"
#include "camera/motion/MCTControlDistance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/NumberText.h"

namespace tomo::app {
namespace {

std::string Fixed(float v) {
    return eng::FixedText(v, 2);
}

// Euler angles in -180..180, so that small turns read as small numbers.
eng::Vector3 SignedEuler(eng::Quaternion q) {
    eng::Vector3 e = q.eulerAngles();
    for (int i = 0; i < 3; ++i)
        if (e[i] > 180) e[i] -= 360;
    return e;
}

void Print(MCam& cam, ScriptContext& ctx) {
    eng::Transform* t = cam.camTransform();
    ctx.out << "camera " << cam.camId << " pos=" << t->position().ToString()
            << " rot=" << SignedEuler(t->rotation()).ToString() << " forward=" << t->forward().ToString();
    eng::SceneObject* target = cam.GetSelectedTargetObject();
    ctx.out << " target=" << (target ? target->name : "none");
    if (auto* distance = target ? target->GetComponent<MCTControlDistance>() : nullptr)
        ctx.out << " centre=" << distance->Centre()->position().ToString() << " distance=" << Fixed(eng::Vector3::Distance(t->position(), distance->Centre()->position()))
                << " range=" << Fixed(distance->minDistanceR()) << ".." << Fixed(distance->maxDistanceR());
    ctx.out << " animations=" << cam.iterators.size() << " lock=" << cam.lockedTick
            << (cam.isLocked() ? " locked" : " free") << "\n";
}

bool Camera(const Args& a, ScriptContext& ctx) {
    MCam* cam = MCam::GetInstance(a.size() == 1 ? a[0] : "");
    if (a.size() > 1) return false;
    if (!cam) return ctx.Fail("no camera controller" + (a.empty() ? std::string() : " '" + a[0] + "'")), false;
    Print(*cam, ctx);
    return true;
}

const CommandRegistrar commands[] = {
    {"camera", "camera [ID]", Camera},
};

}  // namespace
}  // namespace tomo::app
