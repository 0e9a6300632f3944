// The script commands of the science kit: `history PATH` (a timeline's window, focus and the
// tokens that meet it; per event its pin and tile offset) and `lab` (the experiment's sockets
// and keys, layers, lights, ambient light, accumulators, stopwatches, particle rates and sizes).
#include <ostream>
#include <string>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/scene3d/looks/Light.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "engine/text/Culture.h"
#include "kits/science/history/Timeline.h"
#include "kits/science/history/TimelineEvent.h"
#include "kits/science/lab/Accumulator.h"
#include "kits/science/lab/Exp_DragKey.h"
#include "kits/science/lab/Exp_DragReceiver.h"
#include "kits/science/lab/LabLuminaires.h"
#include "kits/science/lab/LightMarker.h"
#include "kits/science/lab/Stopwatch.h"
#include "kits/science/particles/Orbit.h"

namespace tomo::app {
namespace {

// The fixed two-decimal form keeps columns comparable from one run of a script to the next.
std::string Fixed(float v) { return eng::FormatNumber(v, "F2"); }

// "  event NAME step=ID pin=normal|selected|none tile=(x, y)"
void PrintEvent(const TimelineEvent& e, ScriptContext& ctx) {
    const eng::SceneObject* sel = e.selectedPin();
    const eng::SceneObject* pin = e.pin();
    // The selected pin is tested first, so it wins if both pins are on. Each pin's own switch is
    // read, not the hierarchy's, so an event under an inactive parent still tells which pin it
    // would show.
    const char* shown = sel && sel->activeSelf() ? "selected" : pin && pin->activeSelf() ? "normal" : "none";
    ctx.out << "  event " << e.gameObject()->name << " step=" << e.stepName << " pin=" << shown;
    // The tile part is left out when the event has no tile transform. The position is local, so it
    // reads as an offset from the tile's parent and does not change when the whole timeline is
    // moved.
    if (const eng::Transform* t = e.tilePosition()) {
        const eng::Vector3 p = t->localPosition();
        ctx.out << " tile=(" << Fixed(p.x) << ", " << Fixed(p.y) << ")";
    }
    // The date comes from the content helper, and events without a helper end their line before
    // it.
    if (const ContentTileHelper* h = e.helper()) ctx.out << " date=\"" << h->GetDate() << "\"";
    ctx.out << "\n";
}

// "history NAME window=S..E focus=F active=[A, B]", then one line per event.
bool History(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    eng::SceneObject* o = ResolvePath(a[0]);
    if (!o) return ctx.Fail("no object at '" + a[0] + "'"), false;
    // Looks upward first and then below, so PATH may name an event inside a timeline or an object
    // that holds one. The nearest enclosing timeline therefore has priority over one further down.
    Timeline* t = o->GetComponentInParent<Timeline>(true);
    if (!t) t = o->GetComponentInChildren<Timeline>(true);
    if (!t) return ctx.Fail("'" + a[0] + "' has no timeline"), false;
    ctx.out << "history " << t->gameObject()->name << " window=" << Fixed(t->startWindow) << ".."
            << Fixed(t->endWindow) << " focus=" << Fixed(t->focusPoint) << " active=[";
    bool first = true;
    for (const auto& ref : t->tokens) {
        const TimeToken* token = ref.get();
        // Skips unset references and tokens that do not meet the window, using the same two bounds
        // as printed above, so the list in brackets can be checked against them.
        if (!token || !token->Intersect(t->startWindow, t->endWindow)) continue;
        // A token inside an event is printed as "EVENT/TOKEN", which tells apart tokens of the
        // same name; a token outside any event is printed by its name alone.
        const TimelineEvent* event = token->GetComponentInParent<TimelineEvent>(true);
        ctx.out << (first ? "" : ", ") << (event ? event->gameObject()->name + "/" : "") << token->gameObject()->name;
        // Cleared only after a token has really been printed. Skipped tokens therefore leave no
        // stray comma at the start of the list.
        first = false;
    }
    ctx.out << "]\n";
    // Each event under the timeline gets its line, whether or not its token is in the window, so
    // events that should have no pin can be checked as well.
    for (TimelineEvent* e : t->GetComponentsInChildren<TimelineEvent>(true)) PrintEvent(*e, ctx);
    return true;
}

void PrintReceivers(ScriptContext& ctx) {
    // The searches of the lab command leave the argument for inactive objects at its default,
    // whereas the history command passes true.
    for (Exp_DragReceiver* r : eng::SceneObject::FindObjectsOfType<Exp_DragReceiver>())
        ctx.out << "  socket " << r->gameObject()->name << " " << r->DebugState() << "\n";
    for (Exp_DragKey* k : eng::SceneObject::FindObjectsOfType<Exp_DragKey>())
        ctx.out << "  key " << k->gameObject()->name << " " << k->DebugState() << " layer=" << k->gameObject()->layer
                << "\n";
}

void PrintLights(ScriptContext& ctx) {
    // Ambient light is a setting of the renderer and belongs to no object, so it is printed once,
    // ahead of the lights. Its alpha is not printed.
    const eng::Color amb = eng::RenderSettings::ambientLight();
    ctx.out << "  ambient (" << Fixed(amb.r) << ", " << Fixed(amb.g) << ", " << Fixed(amb.b) << ")\n";
    for (LabLuminaires* l : eng::SceneObject::FindObjectsOfType<LabLuminaires>())
        ctx.out << "  luminaires " << l->gameObject()->name << " " << l->DebugState() << "\n";
    for (LightMarker* m : eng::SceneObject::FindObjectsOfType<LightMarker>()) {
        // A marker may have no light. Its line is still printed with intensity 0.00, the same text
        // as for a light turned down to zero.
        const eng::Light* light = m->light();
        ctx.out << "  light " << m->gameObject()->name << " " << m->DebugState()
                << " intensity=" << Fixed(light ? light->intensity : 0) << "\n";
    }
}

void PrintGadgets(ScriptContext& ctx) {
    for (Accumulator* a : eng::SceneObject::FindObjectsOfType<Accumulator>())
        ctx.out << "  accumulator " << a->gameObject()->name << " " << a->DebugState() << "\n";
    for (UICronometro* c : eng::SceneObject::FindObjectsOfType<UICronometro>())
        ctx.out << "  stopwatch " << c->gameObject()->name << " " << c->DebugState() << "\n";
    // Goes through each controller's list of animators, so an animator held by two controllers is
    // printed twice. Unset references are skipped.
    for (AutoControleCronometro* a : eng::SceneObject::FindObjectsOfType<AutoControleCronometro>())
        for (const auto& ref : a->animators)
            if (const eng::Animator* anim = ref.get())
                ctx.out << "  timed " << anim->gameObject()->name << " speed=" << Fixed(anim->speed) << "\n";
    // Counted during the particle loop and printed after it, so that a long trail becomes one
    // line; a scene with no trace points gets no line.
    int tracePoints = 0;
    for (eng::ParticleSystem* p : eng::SceneObject::FindObjectsOfType<eng::ParticleSystem>()) {
        if (p->gameObject()->name == "tracePoint") {  // an orbit's trail: counted, not listed
            ++tracePoints;
            continue;
        }
        // Rate and size are the settings, while the count is the number of particles at this
        // moment, so it can differ between runs with the same settings. The word "playing" is
        // added only while the system plays.
        ctx.out << "  particles " << p->gameObject()->name << " rate=" << Fixed(p->rateOverTime)
                << " size=" << Fixed(p->startSize) << " count=" << p->particleCount()
                << (p->isPlaying() ? " playing" : "") << "\n";
    }
    if (tracePoints > 0) ctx.out << "  trace points " << tracePoints << "\n";
    for (Orbit* o : eng::SceneObject::FindObjectsOfType<Orbit>())
        ctx.out << "  orbit " << o->gameObject()->name << " " << o->DebugState() << "\n";
}

bool Lab(const Args& a, ScriptContext& ctx) {
    // Takes no path: the command covers the whole scene, and an argument is refused before
    // anything is printed.
    if (!a.empty()) return false;
    ctx.out << "lab\n";
    PrintReceivers(ctx);
    PrintLights(ctx);
    PrintGadgets(ctx);
    return true;
}

// The entries register the two handlers as they are constructed. Each usage text repeats the
// output's contents by hand, so a change to the printed fields needs a change here too.
const CommandRegistrar commands[] = {
    {"history",
     "history PATH (the timeline's window, focus and the tokens meeting it; per event: pin shown, tile offset, date)",
     History},
    {"lab",
     "lab (experiment sockets and keys with layers, ambient light, luminaire preset, lights, accumulators, "
     "stopwatches, particle rates and sizes)",
     Lab},
};

}  // namespace
}  // namespace tomo::app
