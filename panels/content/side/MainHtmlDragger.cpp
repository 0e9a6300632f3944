/*
 * Sends one message per drag event, after comparing the two movements by size, and keeps the
 * receiver it looks up when none is set.
 */
#include "panels/content/side/MainHtmlDragger.h"

#include <cmath>

#include "engine/core/objects/Instance.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "panels/content/side/SideHtmlContentManager.h"

namespace tomo {

TOMO_REGISTER(MainHtmlDragger, eng::Behaviour, fields(main))

void MainHtmlDragger::OnDrag(eng::PointerEventData& data) {
    if (!main)
        if (auto* manager = eng::FindOrCreate<SideHtmlContentManager>({.objectName = SideHtmlContentManager::objectName}))
            main = manager->gameObject();
    eng::SceneObject* target = main.get();
    if (!target) return;
    // Equal sizes count as vertical: (-8, 5) sends "DragSections" with -8, (4, -4) sends
    // "ScrollIndex" with -4.
    if (std::fabs(data.delta.x) > std::fabs(data.delta.y))
        target->SendMessage("DragSections", eng::Value(data.delta.x), false);
    else
        target->SendMessage("ScrollIndex", eng::Value(data.delta.y), false);
}

}  // namespace tomo
