/*
 * Plays out dragging keys onto receivers with simulated pointer input and checks where the key
 * ends up, who holds it and which messages were sent. Receiver and Key build cubes that carry an
 * ExpLog, and these write into one shared list, so the order of messages between different objects
 * can be checked too. DropAt performs a whole drag and waits until the moves it causes are over.
 * Some tests skip the pointer and call SetReceiver or the layer changer directly.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/types/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "kits/science/lab/Exp_DragKey.h"
#include "kits/science/lab/Exp_DragReceiver.h"
#include "kits/science/lab/Exp_LayerChanger.h"
#include "tests/camera/drag/DragFixture.h"

namespace tomo::test {

// Writes "object:Message" for every key and receiver message its object gets.
class ExpLog : public eng::Behaviour {
    TOMO_COMPONENT(ExpLog)
    std::vector<std::string>* out = nullptr;
    // Without a target list the message is dropped, so the component does no harm before Log has
    // set `out`.
    void Put(const char* m) {
        if (out) out->push_back(gameObject()->name + ":" + m);
    }
    void KeyRemoved() { Put("KeyRemoved"); }
    void WasPickedUp() { Put("WasPickedUp"); }
    void WasReleased() { Put("WasReleased"); }
    void ReturningToLastReceiver() { Put("ReturningToLastReceiver"); }
    void ConnectedToReceiver() { Put("ConnectedToReceiver"); }
    void ReturningKey() { Put("ReturningKey"); }
    void OnReceive() { Put("OnReceive"); }
    void OnReceiveEnd() { Put("OnReceiveEnd"); }
    void OnRemove() { Put("OnRemove"); }
    void BelongCheckFailed() { Put("BelongCheckFailed"); }
};

TOMO_REGISTER(ExpLog, eng::Behaviour,
              methods(KeyRemoved, WasPickedUp, WasReleased, ReturningToLastReceiver, ConnectedToReceiver, ReturningKey,
                      OnReceive, OnReceiveEnd, OnRemove, BelongCheckFailed))

namespace {

class ExperimentTest : public DragTest {
protected:
    // Makes a receiver that accepts one tag. Key() sets no tag, and its keys fit the default here,
    // so a test gets a refusal by passing another tag. The anchors are children of the cube and
    // move along with it.
    Exp_DragReceiver* Receiver(const char* name, eng::Vector3 at, const char* tag = "Key") {
        eng::SceneObject* o = Cube(name, at);
        auto* r = o->AddComponent<Exp_DragReceiver>();
        r->targetTags = {tag};
        r->anchorStart = eng::SceneObject::Create(std::string(name) + "Start", o)->transform();
        r->anchorEnd = eng::SceneObject::Create(std::string(name) + "End", o)->transform();
        // Kept short so that plugging in is finished within the 40 frames DropAt waits.
        r->connectTime = 0.2f;
        Log(o);
        return r;
    }
    Exp_DragKey* Key(const char* name, eng::Vector3 at) {
        eng::SceneObject* o = Cube(name, at);
        auto* k = o->AddComponent<Exp_DragKey>();
        Log(o);
        return k;
    }
    void Log(eng::SceneObject* o) { o->AddComponent<ExpLog>()->out = &log_; }
    // Drags the key from where it is to a world point, then releases; the moves run out.
    void DropAt(Exp_DragKey* key, eng::Vector3 at) {
        PressAndDrag(ScreenOf(Pos(key->gameObject())), ScreenOf(at));
        Release();
        Frames(40);
    }
    bool Has(const std::string& entry) const {
        for (const auto& e : log_)
            if (e == entry) return true;
        return false;
    }
    std::vector<std::string> log_;
};

TEST_F(ExperimentTest, KeyPlugsIntoAcceptingReceiverAndComesOutAgain) {
    Exp_DragReceiver* socket = Receiver("Socket", {2, 0, 0});
    Exp_DragKey* key = Key("Battery", {-2, 0, 0});
    Frames(2);
    DropAt(key, {2, 0, 0});
    EXPECT_EQ(socket->currKey.get(), key);
    EXPECT_TRUE(key->Connected());
    EXPECT_FALSE(socket->colliderEnabled());
    EXPECT_TRUE(Has("Socket:OnReceive"));
    EXPECT_TRUE(Has("Socket:OnReceiveEnd"));
    EXPECT_TRUE(Has("Battery:ConnectedToReceiver"));
    ExpectNear(Pos(key->gameObject()), socket->anchorEnd->position());

    // Emptied so that the messages of pulling the key out begin at index 0, where their order is
    // compared.
    log_.clear();
    DropAt(key, {-4, 3, 0});  // out of the socket onto nothing: home
    const std::vector<std::string> expected = {"Battery:KeyRemoved", "Socket:OnRemove", "Battery:WasPickedUp",
                                               "Battery:WasReleased"};
    // Must hold before the next line, which reads four entries through iterators. More messages
    // may follow these four, for instance from the way home, and are not compared.
    ASSERT_GE(log_.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(log_.begin(), log_.begin() + 4), expected);
    EXPECT_TRUE(socket->IsFree());
    EXPECT_TRUE(socket->colliderEnabled());
    // Home is where the key first stood, not the socket it was last picked up from.
    ExpectNear(Pos(key->gameObject()), {-2, 0, 0});
}

TEST_F(ExperimentTest, RefusingReceiverSendsKeyHome) {
    Exp_DragReceiver* socket = Receiver("Refuser", {2, 0, 0}, "Lamp");
    Exp_DragKey* key = Key("Battery", {-2, 0, 0});
    Frames(2);
    DropAt(key, {2, 0, 0});
    EXPECT_TRUE(Has("Refuser:BelongCheckFailed"));
    EXPECT_EQ(socket->currKey.get(), nullptr);
    ExpectNear(Pos(key->gameObject()), {-2, 0, 0});
}

TEST_F(ExperimentTest, OverlappingReceiversTakeTheNearestFreeAccepting) {
    Exp_DragReceiver* front = Receiver("Front", {2, 0, 0});
    // Differs from the front receiver in depth alone. Both are free and accept the key, so
    // nearness has to decide.
    Exp_DragReceiver* back = Receiver("Back", {2, 0, 3});
    Exp_DragKey* key = Key("Battery", {-2, 0, 0});
    Frames(2);
    DropAt(key, {2, 0, 0});
    EXPECT_EQ(front->currKey.get(), key);
    EXPECT_EQ(back->currKey.get(), nullptr);
}

TEST_F(ExperimentTest, LinkedReceiversShareOccupancy) {
    Exp_DragReceiver* a = Receiver("A", {2, 0, 0});
    Exp_DragReceiver* b = Receiver("B", {2, 2.5f, 0});
    // The link is entered on both sides, since each receiver has its own list.
    a->linkReceivers = {eng::Ref(b)};
    b->linkReceivers = {eng::Ref(a)};
    Exp_DragKey* first = Key("First", {-2, 0, 0});
    Exp_DragKey* second = Key("Second", {-2, 2.5f, 0});
    Frames(2);
    DropAt(first, {2, 0, 0});
    // B holds no key itself; it counts as taken, and loses its collider, because A is occupied.
    // Pulling the key out of A brings both colliders back.
    EXPECT_FALSE(b->IsFree());
    EXPECT_FALSE(b->colliderEnabled());
    DropAt(second, {2, 2.5f, 0});
    EXPECT_EQ(b->currKey.get(), nullptr);  // refused while A holds a key
    DropAt(first, {-4, -3, 0});
    EXPECT_TRUE(a->colliderEnabled());
    EXPECT_TRUE(b->colliderEnabled());
}

TEST_F(ExperimentTest, PersistingKeyGoesBackButNeverShares) {
    Exp_DragReceiver* socket = Receiver("Socket", {2, 0, 0});
    Exp_DragKey* key = Key("Battery", {-2, 0, 0});
    key->persistReceiver = true;
    Exp_DragKey* other = Key("Spare", {-2, 2.5f, 0});
    Frames(2);
    DropAt(key, {2, 0, 0});
    DropAt(key, {-4, 3, 0});  // over nothing: back to its last receiver
    EXPECT_TRUE(Has("Battery:ReturningToLastReceiver"));
    EXPECT_EQ(socket->currKey.get(), key);

    DropAt(key, {-4, 3, 0});
    // Sets up the conflict: the socket is emptied and given to the spare while the first key still
    // wants to return somewhere. The 40 frames let the spare finish connecting.
    socket->RemoveKey(true);
    other->SetReceiver(socket);
    Frames(40);
    ASSERT_EQ(socket->currKey.get(), other);
    // Names the socket as the place to return to, so that the drop below really tests a way back
    // that is occupied.
    key->SetLastReceiver(socket);
    DropAt(key, {-4, 3, 0});  // would go back, but the socket holds the spare: home
    EXPECT_EQ(socket->currKey.get(), other);
    EXPECT_EQ(key->ThisReceiver(), nullptr);
}

TEST_F(ExperimentTest, CarriedKeyMovesToCarriedLayerExceptNolcNames) {
    Exp_DragKey* key = Key("Battery", {-2, 0, 0});
    eng::SceneObject* keep = eng::SceneObject::Create("Label_NOLC", key->gameObject());
    keep->layer = 3;
    // Sits below the excepted object, which shows that the name exempts just that object: the
    // label stays on layer 3 while its child moves to 18 and later returns to 0.
    eng::SceneObject* inner = eng::SceneObject::Create("Inner", keep);
    Exp_LayerChanger& changer = Exp_LayerChanger::ChangeLayers(key->gameObject(), Exp_DragKey::targetLayer);
    EXPECT_EQ(key->gameObject()->layer, 18);
    EXPECT_EQ(keep->layer, 3);
    EXPECT_EQ(inner->layer, 18);
    changer.Restore();
    EXPECT_EQ(key->gameObject()->layer, 0);
    EXPECT_EQ(inner->layer, 0);
}

TEST_F(ExperimentTest, SetValueReadsPointAndKeepsOldOnFailure) {
    Exp_DragKey* key = Key("Battery", {-2, 0, 0});
    struct Case {
        const char* text;
        float value;
    } cases[] = {{"1.5", 1.5f}, {"1,5", 1.5f}, {"-2.25", -2.25f}, {"volts", -2.25f}, {"", -2.25f}};
    // The rows share one key and depend on their order: the last two texts are no numbers and must
    // leave the -2.25 of the third row. A comma is accepted as the decimal sign.
    for (const Case& c : cases) {
        key->SetValue(c.text);
        EXPECT_FLOAT_EQ(key->keyValue, c.value) << c.text;
    }
}

TEST_F(ExperimentTest, ExpComponentAnswersOnlyItsId) {
    Exp_DragReceiver* socket = Receiver("Socket", {2, 0, 0});
    Exp_DragKey* key = Key("Battery", {-2, 0, 0});
    key->keyId = "cell";
    Frames(1);
    // No frame runs after this call, so the key must be known to the receiver at once, before any
    // connecting move has ended.
    key->SetReceiver(socket);
    EXPECT_EQ(socket->GetExpComponent("cell"), key);
    EXPECT_EQ(socket->GetExpComponent("lamp"), nullptr);
}

}  // namespace
}  // namespace tomo::test
