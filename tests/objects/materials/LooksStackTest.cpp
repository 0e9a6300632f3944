// The material-change stack of one part, with changers that tint whatever lies beneath them.
#include <string>
#include <vector>

#include "engine/core/types/TypeBuilder.h"
#include "tests/objects/materials/LooksFixture.h"

namespace tomo::test {

// Multiplies the colour beneath it by its tint; records each remake in `log`.
class LooksTint : public eng::Behaviour, public IMaterialChanger {
    TOMO_COMPONENT(LooksTint)
    eng::Color tint = eng::Color::white;
    // Not owned. Null means that remakes go unrecorded; otherwise the vector must outlive the
    // changer's last remake.
    std::vector<std::string>* log = nullptr;

    // The handler first takes back this changer's own entry and returns the material left without
    // it. Tinting that result keeps a repeated Apply from multiplying twice: a red tint of 0.5
    // stays 0.5 and does not become 0.25.
    void Apply(MOMaterialHandler& handler) {
        handler.AddMaterialChange({this, Over(handler.UndoChangesAndGetCurrent(this))});
    }
    // The handler calls this when an entry further down has gone. `orig` is the new material
    // beneath, so tinting it again gives this changer's new result; the old entry is not needed
    // because the tint is kept in the component.
    std::shared_ptr<eng::Material> RedoChanges(const MaterialChanges&, const std::shared_ptr<eng::Material>& orig,
                                               eng::SceneObject*) override {
        if (log) log->push_back(gameObject()->name);
        return Over(orig);
    }
    // Works on a copy, because `beneath` is also the result of the entry below and must keep its
    // colour for when this change is withdrawn. `beneath` must not be null.
    std::shared_ptr<eng::Material> Over(const std::shared_ptr<eng::Material>& beneath) const {
        auto m = std::make_shared<eng::Material>(*beneath);
        m->SetColor(beneath->color() * tint);
        return m;
    }
};
TOMO_REGISTER(LooksTint, eng::Behaviour)

namespace {

class LooksStackTest : public LooksTest {
protected:
    // The part has its white material before the handler is added, because the handler copies the
    // material it finds into its base entry. White also makes each expected colour simply the
    // product of the tints.
    LooksStackTest() {
        part = Part("Part_mesh", {1, 1, 1, 1});
        handler = part->AddComponent<MOMaterialHandler>();
    }
    // Every changer sits on an object of its own, whose name is what gets logged. All of them
    // share `redone`, so the log shows the order of remakes across changers.
    LooksTint* Tint(const char* name, eng::Color tint) {
        auto* t = eng::SceneObject::Create(name)->AddComponent<LooksTint>();
        t->tint = tint;
        t->log = &redone;
        return t;
    }

    eng::SceneObject* part = nullptr;
    MOMaterialHandler* handler = nullptr;
    std::vector<std::string> redone;
};

TEST_F(LooksStackTest, BaseIsACopyOfTheMaterialAtInitialisationAndIsShown) {
    ASSERT_EQ(Depth(part), 1u);
    auto base = handler->stack()[0].result;
    EXPECT_EQ(Shown(part), base);
    // The base entry names the handler itself as its changer, which sets it apart from the entries
    // made by tints.
    EXPECT_EQ(handler->stack()[0].changer.get(), handler);
    ExpectColor(base->color(), {1, 1, 1, 1});
    EXPECT_EQ(handler->RedoChanges(handler->stack()[0], nullptr, part), nullptr);  // passes orig on
}

TEST_F(LooksStackTest, WithdrawingALowerChangeRemakesTheUpperOnesLowestFirst) {
    auto* a = Tint("A", {0.5f, 1, 1, 1});
    auto* b = Tint("B", {1, 0.5f, 1, 1});
    auto* c = Tint("C", {1, 1, 0.5f, 1});
    for (auto* t : {a, b, c}) t->Apply(*handler);
    // Each tint halves a different channel, so the shown colour tells which changes are in force.
    ExpectColor(Shown(part)->color(), {0.5f, 0.5f, 0.5f, 1});

    handler->RemoveMaterialChange(a);
    // B is remade from the base and C from B's new result, so the order matters: C remade first
    // would still carry the red of the withdrawn change.
    EXPECT_EQ(redone, (std::vector<std::string>{"B", "C"}));
    ASSERT_EQ(Depth(part), 3u);
    EXPECT_EQ(handler->stack()[1].changer.get(), b);
    EXPECT_EQ(handler->stack()[2].changer.get(), c);
    EXPECT_EQ(Shown(part), handler->stack()[2].result);
    ExpectColor(Shown(part)->color(), {1, 0.5f, 0.5f, 1});
}

TEST_F(LooksStackTest, TheTopChangeIsDroppedWithoutRemakingAnything) {
    auto* a = Tint("A", {0.5f, 1, 1, 1});
    auto* b = Tint("B", {1, 0.5f, 1, 1});
    a->Apply(*handler);
    b->Apply(*handler);
    // Keeps the result of a's entry, so that the last check compares pointers: the very same
    // material must be shown again, not an equal copy.
    auto shownUnderB = handler->stack()[1].result;
    handler->RemoveMaterialChange(b);
    EXPECT_TRUE(redone.empty());
    EXPECT_EQ(Depth(part), 2u);
    EXPECT_EQ(Shown(part), shownUnderB);
}

TEST_F(LooksStackTest, AChangerHoldsOneEntryAndAChangeAgainMovesItOnTop) {
    auto* a = Tint("A", {0.5f, 1, 1, 1});
    auto* b = Tint("B", {1, 0.5f, 1, 1});
    a->Apply(*handler);
    b->Apply(*handler);
    // Takes a's entry out from under b and puts a new one on top. The depth stays at 3, base
    // included, and red ends at 0.5 instead of 0.25.
    a->Apply(*handler);
    ASSERT_EQ(Depth(part), 3u);
    EXPECT_EQ(handler->stack()[1].changer.get(), b);
    EXPECT_EQ(handler->stack()[2].changer.get(), a);
    ExpectColor(Shown(part)->color(), {0.5f, 0.5f, 1, 1});
}

TEST_F(LooksStackTest, WithdrawingAChangerWithoutEntryOrNoneChangesNothing) {
    auto* a = Tint("A", {0.5f, 1, 1, 1});
    a->Apply(*handler);
    auto shown = Shown(part);
    // This changer was never applied, so there is no entry to find; the stack, the shown material
    // and the log must all stay as they were.
    handler->RemoveMaterialChange(Tint("Stranger", eng::Color::red));
    handler->RemoveMaterialChange(nullptr);
    handler->RemoveMaterialChange(handler);  // the base is never withdrawn
    EXPECT_EQ(Depth(part), 2u);
    EXPECT_EQ(Shown(part), shown);
    EXPECT_TRUE(redone.empty());
}

TEST_F(LooksStackTest, AHeldChangeOfADestroyedChangerIsDropped) {
    auto* a = Tint("A", {0.5f, 1, 1, 1});
    auto* b = Tint("B", {1, 0.5f, 1, 1});
    a->Apply(*handler);
    b->Apply(*handler);
    eng::DestroyImmediate(b->gameObject());
    // b lies above a and would have to remake its change now, but it no longer exists. Its entry
    // goes together with a's, which leaves the base alone and a depth of 1.
    handler->RemoveMaterialChange(a);
    EXPECT_EQ(Depth(part), 1u);
    EXPECT_EQ(Shown(part), handler->stack()[0].result);
}

TEST_F(LooksStackTest, AHandlerOnANeverActivePartTakesTheMaterialOfItsFirstChange) {
    auto* hidden = eng::SceneObject::Create("Hidden_mesh", model);
    hidden->SetActive(false);
    auto* renderer = hidden->AddComponent<eng::MeshRenderer>();
    auto* late = hidden->AddComponent<MOMaterialHandler>();
    EXPECT_TRUE(late->stack().empty());  // not awake yet
    auto now = std::make_shared<eng::Material>("Standard");
    now->SetColor({0, 1, 0, 1});
    // Set after the handler was added but before the first change. The base must be a copy of this
    // green material, so it cannot have been taken when the component was added.
    renderer->SetSharedMaterial(now);

    Tint("A", {0.5f, 0.5f, 0.5f, 1})->Apply(*late);
    ASSERT_EQ(late->stack().size(), 2u);
    ExpectColor(late->stack()[0].result->color(), {0, 1, 0, 1});
    EXPECT_NE(late->stack()[0].result, now);  // a copy
    // Green (0, 1, 0) times the grey tint of 0.5 gives (0, 0.5, 0), so the change was built on the
    // late base.
    ExpectColor(Shown(hidden)->color(), {0, 0.5f, 0, 1});
}

}  // namespace
}  // namespace tomo::test
