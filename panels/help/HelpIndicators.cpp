/*
 * Restarts particle effects on request and relays that request from a switch to its indicators. A
 * ParticlePlayer announces its object to the switch in Start and then plays; a Play on the switch
 * later reaches the listed objects as a message. Both switch types use the helpers Add and
 * SendPlay and differ in whether inactive objects are passed over.
 */
#include "panels/help/HelpIndicators.h"

#include <algorithm>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/meshes/ParticleSystem.h"

namespace tomo {

TOMO_REGISTER(ParticlePlayer, eng::Behaviour, fields(ps), methods(Play, Replay))
TOMO_REGISTER(PlayActiveModule, eng::Behaviour, methods(AddItem, Play))
TOMO_REGISTER(InteractionIndicatorManager, eng::Behaviour, fields(indicators), methods(AddItem, Play))

void ParticlePlayer::Start() {
    // A scene without the switch still plays its indicators; the registration is simply lost.
    if (eng::SceneObject* help = eng::SceneObject::Find(switchName)) help->SendMessage("AddItem", eng::Value(gameObject()), false);
    ps = GetComponent<eng::ParticleSystem>();
    Play();
}

void ParticlePlayer::Play() {
    eng::ParticleSystem* system = ps.get();
    if (!system) return;
    // Drops the replay still due from an earlier Play, so repeated calls leave only one pending.
    CancelInvoke("Replay");
    if (system->isPlaying()) system->Clear();
    system->Stop();  // so the play starts the effect from its beginning
    system->Play();
    // A 2 s effect is replayed after 1.92 s; one shorter than the lead gets a delay of 0, not a
    // negative one.
    Invoke("Replay", std::max(0.0f, system->duration - replayLead));
}

void ParticlePlayer::Replay() {
    if (eng::ParticleSystem* system = ps.get()) {
        system->Stop();
        system->Play();
    }
}

namespace {

void Add(std::vector<eng::Ref<eng::SceneObject>>& list, eng::SceneObject* item) {
    if (item) list.emplace_back(item);
}

void SendPlay(const std::vector<eng::Ref<eng::SceneObject>>& list, bool activeOnly) {
    // Works on a copy, because a Play handler that adds an item would invalidate iterators into
    // the list itself.
    const auto copy = list;
    for (const auto& ref : copy)
        if (eng::SceneObject* o = ref.get(); o && (!activeOnly || o->activeInHierarchy())) o->SendMessage("Play", {}, false);
}

}  // namespace

void PlayActiveModule::AddItem(eng::SceneObject* item) { Add(indicators, item); }
void PlayActiveModule::Play() { SendPlay(indicators, true); }

void InteractionIndicatorManager::AddItem(eng::SceneObject* item) { Add(indicators, item); }
void InteractionIndicatorManager::Play() {
    if (!indicators.empty()) SendPlay(indicators, false);
}

}  // namespace tomo
