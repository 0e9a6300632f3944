/*
 * Moves scene objects through the engine's frames and checks where followers and reflectors place
 * them, and when a link shows its objects. A follower copies its target's position, at once or by
 * a share of the distance per frame, and can tie its own activation to the target's. Reflectors
 * mirror each source onto its image and then run their sub-reflectors. Positions are set before
 * the frame that has to act on them, since the components do their work in it.
 */
#include <gtest/gtest.h>

#include "kits/math/plotter/follow/Follower.h"
#include "tests/kits/math/plotter/PlotterFixture.h"

namespace tomo::test {
namespace {

class Seguir : public PlotterTest {
protected:
    // Without eu the follower gets an object of its own. Passing one lets a test put the follower
    // on the parent of its target.
    Follower* Seguidor(eng::SceneObject* alvo, bool instant, eng::SceneObject* eu = nullptr) {
        if (!eu) eu = Objeto("Seguidor");
        auto* f = eu->AddComponent<Follower>();
        f->target = eng::Ref<eng::Transform>(alvo->transform());
        f->instant = instant;
        return f;
    }
};

TEST_F(Seguir, OneAxisTakesOnlyThatCoordinate) {
    eng::SceneObject* alvo = Objeto("Alvo");
    alvo->transform()->SetPosition({1, 2, 3});
    Follower* f = Seguidor(alvo, true);
    f->transform()->SetPosition({7, 8, 9});
    f->restrictToAxis = Follower::restrictAxis::y;
    Frames(1);
    EXPECT_EQ(f->transform()->position(), eng::Vector3(7, 2, 9));
}

TEST_F(Seguir, SmoothingCoversSpeedTimesTheFrameOfTheDistance) {
    eng::SceneObject* alvo = Objeto("Alvo");
    alvo->transform()->SetPosition({60, 0, 0});
    Follower* f = Seguidor(alvo, false);
    Frames(1);
    // Each frame covers speed × frame time of the remaining distance: 0.8 × 1/60 of 60 units is
    // 0.8. The next frame takes the same share of the 59.2 left, so the steps shrink and the
    // target is approached without being passed.
    EXPECT_NEAR(f->transform()->position().x, 60 * 0.8f / 60, 1e-4f);
    Frames(1);
    const float restante = 60 - 0.8f;
    EXPECT_NEAR(f->transform()->position().x, 0.8f + restante * 0.8f / 60, 1e-4f);
}

TEST_F(Seguir, LockPausesForItsTimeOnceAFrameWhileLinkingActivation) {
    eng::SceneObject* alvo = Objeto("Alvo");
    alvo->transform()->SetPosition({5, 0, 0});
    Follower* f = Seguidor(alvo, true);
    f->linkActivation = true;
    Frames(1);
    // Locks for one second, which is 60 frames here. The target moves to 9 only afterwards, so a
    // follower still at 5 shows that the pause holds.
    f->Lock(1);
    alvo->transform()->SetPosition({9, 0, 0});
    for (int i = 0; i < 10; ++i) f->DoUpdate();  // extra steps do not count the pause down
    Frames(30);
    EXPECT_EQ(f->transform()->position().x, 5);
    // With linkActivation the follower switches itself off along with its target. Once inactive it
    // gets no updates of its own, so it cannot notice the target coming back.
    alvo->SetActive(false);
    Frames(1);
    EXPECT_FALSE(f->gameObject()->activeSelf());
    alvo->SetActive(true);
    f->DoUpdate();  // the inactive follower is woken by a step from outside
    EXPECT_TRUE(f->gameObject()->activeSelf());
    // Together with the 30 frames before, these 31 take the count past the 60 frames of the lock,
    // and the follower jumps to 9.
    Frames(31);
    EXPECT_EQ(f->transform()->position().x, 9);
}

TEST_F(Seguir, FollowingItsOwnChildLeavesTheChildInPlace) {
    eng::SceneObject* pai = Objeto("Pai");
    eng::SceneObject* filho = Objeto("Filho", pai);
    filho->transform()->SetPosition({3, 4, 0});
    Follower* f = Seguidor(filho, true, pai);
    Frames(1);
    // Moving the parent carries the child along. From a parent at the origin the child would land
    // on (6, 8, 0), and the follower would chase it further every frame, so the child's world
    // position has to be restored after the move.
    EXPECT_EQ(pai->transform()->position(), eng::Vector3(3, 4, 0));
    EXPECT_EQ(filho->transform()->position(), eng::Vector3(3, 4, 0));
    (void)f;
}

TEST_F(Seguir, AFollowerWithoutTargetRemovesItself) {
    eng::SceneObject* o = Objeto("Solto");
    o->AddComponent<Follower>();
    Frames(2);
    EXPECT_EQ(o->GetComponent<Follower>(), nullptr);
}

TEST_F(Seguir, ReflectionMirrorsThroughTheAxisFrame) {
    eng::SceneObject* eixo = Objeto("Eixo");
    eixo->transform()->SetPosition({10, 0, 0});
    eng::SceneObject* fonte = Objeto("Fonte");
    eng::SceneObject* imagem = Objeto("Imagem");
    eng::SceneObject* imagem2 = Objeto("Imagem2");
    fonte->transform()->SetPosition({12, 1, 0});
    auto* r = Objeto("Refletor")->AddComponent<ReflectPosition>();
    r->axis = eng::Ref<eng::Transform>(eixo->transform());
    // Only x is mirrored, through the axis at x = 10: the source at 12 lies 2 beyond it, so the
    // image goes to 8, while y stays 1.
    r->reflectY = r->reflectZ = false;
    r->targets.push_back({eng::Ref<eng::Transform>(fonte->transform()), eng::Ref<eng::Transform>(imagem->transform())});
    auto* sub = Objeto("Sub")->AddComponent<ReflectPosition>();
    // The source of the sub-reflector is the image written by the first one, so its result is
    // right only if it runs after that. It has no axis and keeps all three flags, which mirrors
    // (8, 1, 0) through the origin.
    sub->targets.push_back({eng::Ref<eng::Transform>(imagem->transform()), eng::Ref<eng::Transform>(imagem2->transform())});
    r->SubReflector.emplace_back(sub);
    r->SubReflector.emplace_back(r);    // a reflector listing itself does not loop
    sub->SubReflector.emplace_back(r);  // nor does a loop of two
    Frames(1);
    EXPECT_EQ(imagem->transform()->position(), eng::Vector3(8, 1, 0));
    EXPECT_EQ(imagem2->transform()->position(), eng::Vector3(-8, -1, 0));  // a point reflection by the sub
}

TEST_F(Seguir, LinkShowsItsObjectsWhileEnabled) {
    eng::SceneObject* o = Objeto("Link");
    eng::SceneObject* a = Objeto("A");
    a->SetActive(false);
    auto* link = o->AddComponent<ActiveObjectLink>();
    link->objects.emplace_back(a);
    // An empty entry must not stop the link from handling its list.
    link->objects.emplace_back();
    o->SetActive(false);
    EXPECT_FALSE(a->activeSelf());
    // The object is shown by the activation itself; no frame runs in between.
    o->SetActive(true);
    EXPECT_TRUE(a->activeSelf());
}

}  // namespace
}  // namespace tomo::test
