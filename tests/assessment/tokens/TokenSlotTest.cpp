// Tokens and slots: selection, taps, drops with injected scene hits, confirmation, resets and
// the one-slot rule.
#include <gtest/gtest.h>

#include "assessment/tokens/OMClickSelect.h"
#include "assessment/tokens/OMDragUIToken.h"
#include "assessment/tokens/OMSlotQuiz.h"
#include "assessment/tokens/OMUIGroup.h"
#include "assessment/tokens/OMUIToken.h"
#include "assessment/tokens/OMWorldToken.h"
#include "engine/physics/Collider.h"
#include "tests/assessment/AssessmentFixture.h"

namespace tomo::test {
namespace {

// Shared scene for the tests below: one group, four tokens, and four slots whose idToReceive
// equals the id of the matching token. Mars is the odd one out, with no world counterpart and a
// slot that waits for confirmation; the other three have a counterpart and slots that judge a
// token as it lands. The cases pick their planet by these differences.
class TokenSlotTest : public AssessmentTest {
public:
    TokenSlotTest() {
        // Mars alone has a message here, so it is the token whose description and display text the
        // tests compare. The id attribute has to equal the token id.
        Resource("Translation/Default.xml",
                 R"(<messages><message id="mars"><language type="EN">The red planet</language></message></messages>)");
        auto* g = eng::SceneObject::Create("Group");
        group = g->AddComponent<OMUIGroup>();
        group->display = eng::SceneObject::Create("Display", g)->AddComponent<eng::Text>();
        // Wrapping id in std::string makes this a comparison of text; on the bare const char* it
        // would compare addresses.
        for (const char* id : {"mercury", "venus", "earth", "mars"}) Token(id, std::string(id) != "mars");
        for (const char* id : {"mercury", "venus", "earth"}) Slot(id, false);
        Slot("mars", true);
        // The fixture does not fill group->tokens itself; the components have done so by the time
        // this frame has run, and the creation test counts on four entries.
        Frames(1);
    }
    // Builds a button token under the group's object. With world set it also makes a counterpart,
    // links the two in both directions and leaves it inactive, so a test can tell a placed token
    // by its counterpart being active.
    OMUIToken* Token(const std::string& id, bool world) {
        auto* o = eng::SceneObject::Create(id, group->gameObject());
        o->AddComponent<eng::Button>();
        auto* t = o->AddComponent<OMUIToken>();
        if (world) {
            auto* w = eng::SceneObject::Create(id + "World");
            w->AddComponent<eng::SphereCollider>();
            auto* wt = w->AddComponent<OMWorldToken>();
            wt->uiToken = t;
            t->worldToken = wt;
            w->SetActive(false);
        }
        tokens[id] = t;
        return t;
    }
    // Builds a slot and registers it in both group->slots and the slots map. With confirm set the
    // slot holds even a wrong token until Confirmed() judges it; without, a wrong token is turned
    // away on the drop.
    OMSlotQuiz* Slot(const std::string& id, bool confirm) {
        auto* o = eng::SceneObject::Create("slot-" + id);
        // slots.size() is read before this slot is stored, so mercury sits at x = 0, venus at 2,
        // earth at 4 and mars at 6. The placement case needs earth's slot away from the
        // counterpart's starting point.
        o->transform()->SetPosition({static_cast<float>(slots.size()) * 2, 0, 0});
        o->AddComponent<eng::SphereCollider>();
        auto* s = o->AddComponent<OMSlotQuiz>();
        s->idToReceive = id;
        s->needConfirmation = confirm;
        group->slots.emplace_back(s);
        slots[id] = s;
        return s;
    }
    // Stands in for a scene raycast. Only the collider of a hit is filled, so the order of the
    // list is what says which object is nearest: put the nearest first.
    static std::vector<eng::RaycastHit> Hits(std::initializer_list<eng::SceneObject*> objects) {
        std::vector<eng::RaycastHit> hits;
        for (eng::SceneObject* o : objects) {
            eng::RaycastHit h;
            h.collider = o->GetComponent<eng::Collider>();
            hits.push_back(h);
        }
        return hits;
    }
    OMDragUIToken& Drag(const std::string& id) { return *tokens[id]->gameObject()->GetComponent<OMDragUIToken>(); }
    void Tap(const std::string& id) { tokens[id]->button->Press(); }
    OMUIToken* Selected() { return group->Selected(); }
    bool Listed(const std::string& id) { return tokens[id]->Shown() && tokens[id]->TokenEnabled(); }

    OMUIGroup* group = nullptr;
    std::map<std::string, OMUIToken*> tokens;
    std::map<std::string, OMSlotQuiz*> slots;
};

TEST_F(TokenSlotTest, CreationFillsIdsDescriptionsAndTheGroup) {
    EXPECT_EQ(tokens["mars"]->Id(), "mars");
    EXPECT_EQ(tokens["mars"]->description, "The red planet");
    EXPECT_EQ(tokens["mars"]->group.get(), group);
    EXPECT_EQ(group->tokens.size(), 4u);
    EXPECT_EQ(slots["venus"]->slotObject.get(), slots["venus"]->gameObject());
    EXPECT_TRUE(slots["venus"]->gameObject()->GetComponent<OMClickSelect>());
    EXPECT_TRUE(tokens["earth"]->worldToken->gameObject()->GetComponent<OMClickSelect>());
}

// Runs a table of act and check pairs on one fixture instead of one test per case. The lambdas
// capture nothing and get the fixture as an argument, so state carries over between cases unless
// the loop at the end puts it back.
TEST_F(TokenSlotTest, EdgeCases) {
    struct Case {
        const char* name;
        std::function<void(TokenSlotTest&)> act;
        std::function<void(TokenSlotTest&)> check;
    };
    const std::vector<Case> cases = {
        {"tapping the selected token again clears the selection and the display",
         [](TokenSlotTest& t) { t.Tap("mars"), t.Tap("mars"); },
         [](TokenSlotTest& t) { EXPECT_FALSE(t.Selected()); EXPECT_EQ(t.group->display->text, ""); }},
        {"a selected token shows its description",
         [](TokenSlotTest& t) { t.Tap("mars"); },
         [](TokenSlotTest& t) { EXPECT_EQ(t.Selected(), t.tokens["mars"]); EXPECT_EQ(t.group->display->text, "The red planet"); }},
        {"a disabled token cannot be selected",
         [](TokenSlotTest& t) { t.tokens["venus"]->Disable(), t.group->Select(t.tokens["venus"]); },
         [](TokenSlotTest& t) { EXPECT_FALSE(t.Selected()); }},
        {"a token of another group is not selected",
         [](TokenSlotTest& t) {
             auto* other = eng::SceneObject::Create("Other")->AddComponent<OMUIGroup>();
             t.tokens["venus"]->group = other;
             t.group->Select(t.tokens["venus"]);
         },
         [](TokenSlotTest& t) { EXPECT_FALSE(t.Selected()); }},
        {"a wrong token dropped without confirmation stays in the list, deselected",
         [](TokenSlotTest& t) { t.Drag("venus").BeginAt({0, 0}), t.Drag("venus").EndWith(Hits({t.slots["earth"]->gameObject()})); },
         [](TokenSlotTest& t) {
             EXPECT_TRUE(t.Listed("venus")); EXPECT_FALSE(t.Selected()); EXPECT_FALSE(t.slots["earth"]->tokenOn);
         }},
        {"the right token dropped is placed and its world counterpart moves onto the slot",
         [](TokenSlotTest& t) { t.Drag("earth").BeginAt({0, 0}), t.Drag("earth").EndWith(Hits({t.slots["earth"]->gameObject()})); },
         [](TokenSlotTest& t) {
             EXPECT_EQ(t.slots["earth"]->tokenOn.get(), t.tokens["earth"]);
             EXPECT_FALSE(t.Listed("earth")); EXPECT_FALSE(t.Selected());
             eng::SceneObject* w = t.tokens["earth"]->worldToken->gameObject();
             EXPECT_TRUE(w->activeSelf());
             // Earth's slot is at x = 4 while the counterpart was created without a position, so
             // equality means it was moved.
             EXPECT_EQ(w->transform()->position(), t.slots["earth"]->transform()->position());
         }},
        {"tap a token then a slot places it",
         [](TokenSlotTest& t) { t.Tap("venus"), t.slots["venus"]->GetComponent<OMClickSelect>()->DoSelect(); },
         [](TokenSlotTest& t) { EXPECT_EQ(t.slots["venus"]->tokenOn.get(), t.tokens["venus"]); }},
        {"with confirmation a wrong token is placed, then Confirmed sends it back",
         [](TokenSlotTest& t) { t.Tap("venus"), t.group->SelectSlot(t.slots["mars"]); },
         [](TokenSlotTest& t) {
             // Order matters: Confirmed() itself throws the wrong token out, so the placement has
             // to be checked before it is called.
             EXPECT_EQ(t.slots["mars"]->tokenOn.get(), t.tokens["venus"]);
             EXPECT_FALSE(t.slots["mars"]->Confirmed());
             EXPECT_FALSE(t.slots["mars"]->tokenOn); EXPECT_TRUE(t.Listed("venus"));
             EXPECT_FALSE(t.tokens["venus"]->worldToken->gameObject()->activeSelf());
         }},
        {"with confirmation the right token is confirmed",
         [](TokenSlotTest& t) { t.Tap("mars"), t.group->SelectSlot(t.slots["mars"]); },
         [](TokenSlotTest& t) { EXPECT_TRUE(t.slots["mars"]->Confirmed()); EXPECT_TRUE(t.slots["mars"]->tokenOn); }},
        {"a placed token without a world counterpart comes back on reset",
         [](TokenSlotTest& t) { t.Tap("mars"), t.group->SelectSlot(t.slots["mars"]), t.group->Reset(); },
         [](TokenSlotTest& t) { EXPECT_TRUE(t.Listed("mars")); EXPECT_FALSE(t.slots["mars"]->tokenOn); EXPECT_FALSE(t.Selected()); }},
        {"a drop over two overlapping slots reaches only the nearest with singleSlot",
         [](TokenSlotTest& t) {
             // Confirmation lets the venus slot hold mercury although the ids differ. The second
             // hit, the mercury slot, is the right one and would take the token if the walk went
             // on, so its staying empty shows that the walk stopped.
             t.slots["venus"]->needConfirmation = true;
             t.Drag("mercury").BeginAt({0, 0});
             t.Drag("mercury").EndWith(Hits({t.slots["venus"]->gameObject(), t.slots["mercury"]->gameObject()}));
         },
         [](TokenSlotTest& t) { EXPECT_EQ(t.slots["venus"]->tokenOn.get(), t.tokens["mercury"]); EXPECT_FALSE(t.slots["mercury"]->tokenOn); }},
        {"without singleSlot the walk goes on, but a token is on one slot at most",
         [](TokenSlotTest& t) {
             t.slots["venus"]->needConfirmation = true;
             // The walk now reaches the mercury slot too, whose id matches, and that slot must
             // refuse because the venus slot already holds the token.
             t.Drag("mercury").singleSlot = false;
             t.Drag("mercury").BeginAt({0, 0});
             t.Drag("mercury").EndWith(Hits({t.slots["venus"]->gameObject(), t.slots["mercury"]->gameObject()}));
         },
         [](TokenSlotTest& t) { EXPECT_EQ(t.slots["venus"]->tokenOn.get(), t.tokens["mercury"]); EXPECT_FALSE(t.slots["mercury"]->tokenOn); }},
        {"a world-token drop reaches every slot hit that takes it",
         [](TokenSlotTest& t) {
             // Counterparts start inactive, so this one is switched on before it is dropped. The
             // venus slot, hit first, refuses earth for its id, and the drop must still go on to
             // earth's slot.
             t.tokens["earth"]->worldToken->gameObject()->SetActive(true);
             t.tokens["earth"]->worldToken->GetComponent<OMClickSelect>()->ReleaseDragOver(
                 Hits({t.slots["venus"]->gameObject(), t.slots["earth"]->gameObject()}));
         },
         [](TokenSlotTest& t) { EXPECT_FALSE(t.slots["venus"]->tokenOn); EXPECT_EQ(t.slots["earth"]->tokenOn.get(), t.tokens["earth"]) << t.tokens["earth"]->DebugState() << " " << t.slots["earth"]->DebugState(); }},
        {"a tap on empty space clears the selection",
         [](TokenSlotTest& t) { t.Tap("mars"), t.group->UnselectCheck(false); },
         [](TokenSlotTest& t) { EXPECT_FALSE(t.Selected()); }},
        {"a tap on a scene object does not",
         [](TokenSlotTest& t) { t.Tap("mars"), t.group->UnselectCheck(true); },
         [](TokenSlotTest& t) { EXPECT_EQ(t.Selected(), t.tokens["mars"]); }},
        {"a placed token is refused by a second slot",
         [](TokenSlotTest& t) {
             t.Tap("earth"), t.group->SelectSlot(t.slots["earth"]);
             // The mars slot takes wrong tokens pending confirmation, so the id cannot be the
             // reason for this refusal.
             t.slots["mars"]->Receive(t.tokens["earth"]);
         },
         [](TokenSlotTest& t) { EXPECT_FALSE(t.slots["mars"]->tokenOn); EXPECT_EQ(t.slots["earth"]->tokenOn.get(), t.tokens["earth"]); }},
        {"a hidden or disabled token is refused",
         [](TokenSlotTest& t) {
             t.tokens["venus"]->Hide();
             t.slots["mars"]->Receive(t.tokens["venus"]);
             t.tokens["mercury"]->Disable();
             t.slots["mars"]->Receive(t.tokens["mercury"]);
         },
         [](TokenSlotTest& t) { EXPECT_FALSE(t.slots["mars"]->tokenOn); }},
    };
    for (const Case& c : cases) {
        TokenSlotTest& t = *this;
        // Clears the slots and the selection the previous case left; the list, the group links and
        // the flags are then rebuilt by hand.
        group->Reset();
        group->tokens.clear();
        for (auto& [id, token] : tokens) {
            token->group = group;
            group->tokens.emplace_back(token);
            token->gameObject()->GetComponent<OMDragUIToken>()->singleSlot = true;
        }
        // Back to the fixture's setting, since two cases raise the flag on the venus slot.
        for (auto& [id, slot] : slots) slot->needConfirmation = id == "mars";
        SCOPED_TRACE(c.name);
        c.act(t);
        c.check(t);
    }
}

TEST_F(TokenSlotTest, DraggingMovesTheImageAndPutsItBack) {
    // The RectTransform has to be asked for at creation, because the drag moves anchoredPosition,
    // which a plain transform does not have.
    auto* image = eng::SceneObject::Create("Image", tokens["venus"]->gameObject(), &eng::TypeOf<eng::RectTransform>());
    auto* rect = dynamic_cast<eng::RectTransform*>(image->transform());
    ASSERT_TRUE(rect);
    rect->SetAnchoredPosition({10, 20});
    OMDragUIToken& d = Drag("venus");
    d.dragToken = rect;
    d.BeginAt({100, 100});
    EXPECT_EQ(Selected(), tokens["venus"]);
    EXPECT_FALSE(tokens["venus"]->button->interactable());
    d.DragTo({150, 130});
    // The pointer went +50 in x and +30 in y from where the drag began, so the image goes from
    // (10, 20) to (60, 50).
    EXPECT_EQ(rect->anchoredPosition(), eng::Vector2(60, 50));
    d.EndWith({});
    EXPECT_EQ(rect->anchoredPosition(), eng::Vector2(10, 20));
    EXPECT_TRUE(tokens["venus"]->button->interactable());
    EXPECT_FALSE(Selected());  // pressed again: the selection is cleared
}

}  // namespace
}  // namespace tomo::test
