// Scene objects made while a scene plays count against the engine's budget of live objects as
// loaded ones do: a pool that keeps making them is refused at the budget with one error, the
// scene plays on, destroyed objects free their room, and each engine keeps its own count.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/objects/ObjectBudget.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/TestSupport.h"

namespace eng::test {
namespace {

// Calls `make` perFrame times a frame, until it gives null or the engine holds more objects than
// its budget, noting the most live objects seen after a call.
class MakerPool : public Behaviour {
    TOMO_COMPONENT(MakerPool)
    std::function<SceneObject*()> make;
    int perFrame = 500;
    size_t mostLive = 0;
    bool refused = false;

    bool done() const { return refused || mostLive > kMaxLiveObjects; }

protected:
    void Update() override {
        for (int i = 0; i < perFrame && !done(); ++i) {
            refused = make() == nullptr;
            mostLive = std::max(mostLive, SceneObjectCounts().live);
        }
    }
};

TOMO_REGISTER(MakerPool, Behaviour)

size_t CountObjects() {
    size_t n = 0;
    for (SceneObject* root : AllRootObjects())
        root->Walk([&n](SceneObject*) {
            ++n;
            return true;
        });
    return n;
}

// A scene of `n` plain objects beside "Clock" (a probe that counts its updates), "Sample" (the
// object the copies are made of: a root with 49 children) and "Pool", whose children the
// makers make.
std::string SceneText(int n) {
    Json kids = Json::array();
    for (int i = 0; i < 49; ++i) kids.push_back({{"name", "Part"}});
    Json field = {{"name", "Field"}, {"children", Json::array()}};
    for (int i = 0; i < n; ++i) field["children"].push_back({{"name", "Plain"}});
    Json doc = {{"objects",
                 {{{"name", "Clock"}, {"components", {{{"type", "Probe"}, {"label", "clock"}}}}},
                  {{"name", "Sample"}, {"children", kids}},
                  std::move(field),
                  {{"name", "Pool"}}}}};
    return doc.dump();
}

Template ItemTemplate() {
    Json root = {{"name", "Item"}, {"children", Json::array()}};
    for (int i = 0; i < 49; ++i) root["children"].push_back({{"name", "Part"}});
    return {"Pool/Item.tpl.json", std::move(root)};
}

struct Maker {
    const char* what;
    // A maker of objects under the pool's object.
    std::function<std::function<SceneObject*()>(SceneObject& pool)> bind;
    const char* reported;  // what the error line starts with
};

const Template& Item() {
    static const Template item = ItemTemplate();
    return item;
}

const Maker kMakers[] = {
    {"template instances",
     [](SceneObject& pool) { return [&pool] { return Instantiate(Item(), &pool); }; },
     "Pool/Item.tpl.json: "},
    {"prepared template instances",
     [](SceneObject& pool) {
         auto plan = std::make_shared<PreparedTemplate>(std::make_shared<const Template>(Item()));
         return [plan, &pool] { return plan->Instantiate(&pool); };
     },
     "Pool/Item.tpl.json: "},
    {"copies of a live object",
     [](SceneObject& pool) {
         return [&pool] { return Instantiate(SceneObject::Find("Sample"), &pool); };
     },
     "copy of Sample: "},
    {"objects made in code",
     [](SceneObject& pool) { return [&pool] { return SceneObject::Create("Made", &pool); }; },
     "Can't make 'Made': "},
};

class ObjectBudget : public EngineTest {
protected:
    static constexpr int kSceneObjects = 1000;

    // Loads the scene and lets the pool make objects with `maker` until it is refused (or goes
    // past the budget).
    MakerPool& Fill(const Maker& maker) {
        SceneLoader::LoadSceneText(SceneText(kSceneObjects), "Pool.json", Engine::Get().activeScene());
        SceneObject* holder = SceneObject::Find("Pool");
        auto* pool = holder->AddComponent<MakerPool>();
        pool->make = maker.bind(*holder);
        for (int frame = 0; frame < 1000 && !pool->done(); ++frame) Frames(1);
        return *pool;
    }

    int ErrorsOf(std::string_view fragment) const {
        int n = 0;
        for (const auto& e : log.entries())
            if (e.level == LogLevel::Error && e.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(ObjectBudget, APoolMakingObjectsAtRunTimeStopsAtTheBudget) {
    const std::string reason = "more than " + std::to_string(kMaxLiveObjects) + " live objects";
    for (const Maker& maker : kMakers) {
        SCOPED_TRACE(maker.what);
        NewEngine();
        log.Clear();
        MakerPool& pool = Fill(maker);
        ASSERT_TRUE(pool.refused);
        EXPECT_LE(pool.mostLive, kMaxLiveObjects);
        EXPECT_EQ(SceneObjectCounts().live, kMaxLiveObjects);
        EXPECT_EQ(CountObjects(), kMaxLiveObjects);
        // One line for the whole spell at the budget, however often the pool asks again.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(pool.make(), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(ErrorsOf(maker.reported), 1);
        EXPECT_EQ(ErrorsOf(reason), 1);

        // The scene plays on.
        auto* clock = SceneObject::Find("Clock")->GetComponent<Probe>();
        const int updates = clock->updates;
        Frames(3);
        EXPECT_EQ(clock->updates, updates + 3);
    }
}

TEST_F(ObjectBudget, DestroyedObjectsFreeTheirRoom) {
    MakerPool& pool = Fill(kMakers[0]);
    ASSERT_TRUE(pool.refused);
    for (SceneObject* o : SceneObject::Find("Field")->children()) Destroy(o);
    const ObjectCounts before = SceneObjectCounts();
    Frames(1);
    const ObjectCounts after = SceneObjectCounts();
    EXPECT_EQ(after.live, before.live - kSceneObjects);
    EXPECT_EQ(after.destroyed, before.destroyed + kSceneObjects);
    ASSERT_NE(pool.make(), nullptr);
    EXPECT_EQ(SceneObjectCounts().live, after.live + Item().root["children"].size() + 1);

    // Full again: the new spell at the budget is reported once more.
    log.Clear();
    pool.refused = false;
    Frames(3);
    EXPECT_TRUE(pool.refused);
    EXPECT_EQ(SceneObjectCounts().live, kMaxLiveObjects);
    EXPECT_EQ(CountObjects(), kMaxLiveObjects);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(ObjectBudget, EachEngineKeepsItsOwnCount) {
    ASSERT_TRUE(Fill(kMakers[3]).refused);
    EXPECT_EQ(SceneObjectCounts().live, kMaxLiveObjects);
    NewEngine();
    log.Clear();
    EXPECT_EQ(SceneObjectCounts().live, 0u);
    EXPECT_NE(SceneObject::Create("Fresh"), nullptr);
    EXPECT_NE(Instantiate(Item()), nullptr);
    EXPECT_EQ(SceneObjectCounts().live, 1 + Item().root["children"].size() + 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// A manager's object is made past the budget, within its reserve: the system keeps its services.
TEST_F(ObjectBudget, AManagersObjectIsMadeWhenTheBudgetIsFull) {
    ASSERT_TRUE(Fill(kMakers[3]).refused);
    log.Clear();
    SceneObject* manager = SceneObject::CreateManager("Manager");
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(SceneObjectCounts().live, kMaxLiveObjects + 1);
    EXPECT_EQ(SceneObject::Create("Other"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);  // this spell was reported already
}

}  // namespace
}  // namespace eng::test
