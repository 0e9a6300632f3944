// A sample-book probe of the selection reactions: on "ReportReactions" it logs what the reactions
// that ran before it left (the label shown, the collider on, the highlighter lit, the view mode
// button marked in its menu) and the main camera's running animations, so a script shows their order.
#include <string>

#include "camera/core/MCam.h"
#include "engine/core/Log.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "lessons/setups/view/SSViewMode.h"
#include "objects/materials/MOHighlighter.h"
#include "panels/menus/ContextMenuManager.h"

namespace tomo::app {

class SampleReactionProbe : public eng::Behaviour {
    TOMO_COMPONENT(SampleReactionProbe)

    eng::Ref<eng::SceneObject> label;
    eng::Ref<eng::Collider> collider;
    eng::Ref<MOHighlighter> highlighter;
    eng::Ref<SSViewMode> viewMode;

    void ReportReactions() {
        auto onOff = [](bool on) { return on ? "on" : "off"; };
        eng::SceneObject* l = label.get();
        eng::Collider* c = collider.get();
        MOHighlighter* h = highlighter.get();
        SSViewMode* v = viewMode.get();
        MCam* cam = MCam::GetInstance();
        ContextMenuManager* menus = ContextMenuManager::Existing();
        std::string marked = v && menus ? menus->MarkedButton(v->MenuName()) : "";
        eng::Log::Info(std::string("reactions: label ") +
                       (l && l->activeInHierarchy() ? "shown" : "hidden") + ", collider " +
                       onOff(c && c->enabled()) + ", highlight " + onOff(h && h->isHighlighted()) +
                       ", view mode " + (marked.empty() ? std::string("none") : marked) + ", camera animations " +
                       std::to_string(cam ? cam->iterators.size() : 0));
    }
};

TOMO_REGISTER(SampleReactionProbe, eng::Behaviour, fields(label, collider, highlighter, viewMode),
              methods(ReportReactions))

}  // namespace tomo::app
