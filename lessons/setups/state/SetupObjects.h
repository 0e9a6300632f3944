#pragma once
// Helpers shared by the scene-state set-ups: walking configured object lists, running the
// set-ups of other holders, reaching a renderer's material slot, and warnings given once.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "lessons/StepSetupObj.h"

namespace eng {
class Material;
class Renderer;
}  // namespace eng

namespace tomo {

using ObjectList = std::vector<eng::Ref<eng::SceneObject>>;

// Calls fn on each present object of a copy of the list, so fn may change the list or the
// objects. With warnNull, an empty entry logs "NULL GO " followed by the holder's name.
template <class Fn>
void ForEachListed(const StepSetupObj& setup, const ObjectList& list, bool warnNull, Fn&& fn) {
    ObjectList copy = list;
    for (auto& ref : copy) {
        if (eng::SceneObject* o = ref.get())
            fn(*o);
        else if (warnNull)
            eng::Log::Warning("NULL GO " + setup.name());
    }
}

using SetupOp = void (StepSetupObj::*)();

// Runs op on every set-up of each holder, in list then component order, as the step set-up
// manager does.
void RunHolders(const ObjectList& holders, SetupOp op);

// The slot of the renderer's own material array (its instanced copies), or null when there is
// no renderer or the index is outside the array.
std::shared_ptr<eng::Material>* MaterialSlot(eng::Renderer* renderer, int index);

// A warning logged on the first call only, for a configuration fault met on every step.
class WarnOnce {
public:
    void operator()(const std::string& text);

private:
    bool done_ = false;
};

}  // namespace tomo
