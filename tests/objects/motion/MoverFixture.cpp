/*
 * Builds what the mover tests share: key objects on the x axis, a mover set between them, and a
 * component that records the mover's end message. MakeMover runs no frame, so a test can still
 * change settings before the mover starts.
 */
#include "tests/objects/motion/MoverFixture.h"

#include "engine/core/types/TypeBuilder.h"

namespace tomo::test {

TOMO_REGISTER(MoverEndCounter, eng::Behaviour, methods(OnMoverEnd))

void MoverEndCounter::OnMoverEnd(Mover* mover) {
    ++ends;
    last = mover;
    // A null mover gives -1, also the field's initial value, so only `ends` tells whether a
    // message came.
    autoTimeAtEnd = mover ? mover->AutoTime() : -1;
}

eng::Transform* MoverTest::Key(const std::string& name, float x) {
    eng::SceneObject* o = eng::SceneObject::Create(name);
    o->transform()->SetPosition({x, 0, 0});
    return o->transform();
}

Mover* MoverTest::MakeMover(float endTime, float endX, const Steps& steps, float startX) {
    eng::SceneObject* moved = eng::SceneObject::Create("Moved");
    moved->transform()->SetPosition({startX, 0, 0});
    auto* m = moved->AddComponent<Mover>();
    m->setStartPos = Key("Start", 0);
    m->setEndPos = Key("End", endX);
    m->endTime = endTime;
    int i = 0;
    // Steps are added in the order given, without sorting by time.
    for (auto [time, x] : steps) m->moveSteps.push_back({time, Key("Step" + std::to_string(i++), x)});
    return m;
}

}  // namespace tomo::test
