#pragma once
// Walks the targets a model-object set-up lists. The list is copied first, so a call that changes
// it or destroys a target cannot disturb the walk. An empty entry is skipped and reported once
// per set-up, as "NULL GO " and the holder's name, however often the step is entered.
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "lessons/StepSetupObj.h"

namespace tomo {

class SetupTargets {
public:
    // Calls `f(target)` on each entry still present when its turn comes.
    template <class T, class F>
    void ForEach(const std::vector<eng::Ref<T>>& list, const StepSetupObj& owner, F&& f) {
        const std::vector<eng::Ref<T>> copy = list;
        for (const eng::Ref<T>& entry : copy) {
            if (T* target = entry.get())
                f(*target);
            else
                Missing(owner);
        }
    }

    // Calls `f(target, record)` on each record whose target, read by `get`, is present.
    template <class R, class Get, class F>
    void ForEachRecord(const std::vector<R>& list, const StepSetupObj& owner, Get&& get, F&& f) {
        const std::vector<R> copy = list;
        for (const R& record : copy) {
            if (auto* target = get(record).get())
                f(*target, record);
            else
                Missing(owner);
        }
    }

    void Missing(const StepSetupObj& owner) {
        if (warned_) return;
        warned_ = true;
        eng::Log::Warning("NULL GO " + owner.gameObject()->name);
    }

private:
    bool warned_ = false;
};

}  // namespace tomo
