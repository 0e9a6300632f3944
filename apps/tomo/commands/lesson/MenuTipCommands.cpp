// Script commands of the bottom context menus, the interactive tips and the didactic help: print
// their state (fade alphas, selected buttons, tip buttons, help markers) and drive them as their
// buttons would.
#include <ostream>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "engine/ui/controls/Selectable.h"
#include "panels/help/DidaticHelpManager.h"
#include "panels/help/HelpIndicators.h"
#include "panels/menus/ContextMenuManager.h"
#include "panels/tips/IInteractiveTip.h"
#include "panels/tips/InteractivityManager.h"

namespace tomo::app {
namespace {

// Prints and drives three groups of controls: the bottom context menus, the tip buttons and the
// help markers. Called without arguments, each of the two commands reports state; with a word it
// acts. Actions go through the managers or the button and toggle components, after a check that
// the control is shown where a button is meant to be pressed. The context menu manager may be
// absent and is tested for null, while the tips manager is used as a reference.
std::string Alpha(float a) {
    return eng::FixedText(a, 2);
}

// The dash keeps every name=value pair filled, so an empty value can't be mistaken for the next
// word.
std::string OrNone(const std::string& s) { return s.empty() ? "-" : s; }

void PrintMenus(ContextMenuManager& m, std::ostream& out) {
    out << "contextmenu shown=" << OrNone(m.shownMenu) << " fading-out=" << OrNone(m.tweeningOff) << "\n";
    for (const std::string& id : m.MenuIds()) {
        eng::SceneObject* o = m.Menu(id);
        // A menu whose object is gone is listed under its id and counts as hidden. The alpha is
        // asked for only when the menu's own active flag is set.
        out << "  " << (o ? o->name : id) << (o && o->activeSelf() ? " shown alpha=" + Alpha(m.MenuAlpha(id)) : " hidden")
            << " selected=" << OrNone(m.MarkedButton(id)) << " buttons=";
        // Starts empty and turns into a comma after the first id, so two buttons A and B print as
        // "A,B" with no comma at either end.
        std::string sep;
        for (const std::string& b : m.ButtonIds(id)) out << sep << b, sep = ",";
        out << "\n";
    }
}

bool ContextMenu(const Args& a, ScriptContext& ctx) {
    ContextMenuManager* m = ContextMenuManager::Existing();
    if (a.empty()) {
        // Having no manager is a valid state to report, not a failure. The output operator binds
        // tighter than the comma, so the value returned is true.
        if (!m) return ctx.out << "contextmenu none\n", true;
        PrintMenus(*m, ctx.out);
        return true;
    }
    // The button is optional and is passed as an empty string when left out. Show and hide are
    // static calls and do not need m.
    if (a[0] == "show" && (a.size() == 2 || a.size() == 3)) {
        ContextMenuManager::ShowToggleGroup(a[1], a.size() == 3 ? a[2] : "");
        return true;
    }
    if (a[0] == "hide" && a.size() == 2) {
        ContextMenuManager::HideMenu(a[1]);
        return true;
    }
    if (a[0] == "click" && a.size() == 3) {
        // Each lookup passes null on to the next, so a missing manager, a missing or hidden menu,
        // a missing button and an object without a Button component all end in the one message
        // below.
        eng::SceneObject* menu = m ? m->Menu(a[1]) : nullptr;
        eng::SceneObject* button = menu && menu->activeInHierarchy() ? menu->FindDescendant(a[2]) : nullptr;
        auto* b = button ? button->GetComponent<eng::Button>() : nullptr;
        if (!b) return ctx.Fail("no shown button " + a[2] + " in context menu " + a[1]), false;
        b->Press();
        return true;
    }
    return false;
}

using Type = InteractivityManager::TipType;

void PrintTips(InteractivityManager& m, std::ostream& out) {
    out << "tips toggles=" << (m.showingToggle ? "on" : "off") << " buttons:";
    // A button the scene does not provide is skipped, which differs from one that is present and
    // printed as hidden.
    for (eng::SceneObject* b : {m.toggleBtn.get(), m.pulsateBtn.get(), m.selectableBtn.get()})
        if (b) out << " " << b->name << (b->activeSelf() ? " shown" : " hidden");
    struct Kind {
        Type type;
        const char* name;
    };
    for (const Kind& k : {Kind{Type::TOGGLE, "toggle"}, Kind{Type::PULSE, "pulse"}, Kind{Type::SELECTABLE, "selectable"}}) {
        out << "\n  " << k.name << ":";
        // Tips are held by their interface, so a cast across to Component is needed to reach the
        // object's name; a tip that is no component is left out. "(hidden)" reflects IsShowable,
        // not the object's active flag.
        for (IInteractiveTip* tip : m.Tips(k.type))
            if (auto* c = dynamic_cast<eng::Component*>(tip))
                out << " " << c->gameObject()->name << (tip->IsShowable() ? "" : "(hidden)");
    }
    out << "\n";
}

void PrintHelp(std::ostream& out) {
    auto* help = eng::SceneObject::FindObjectOfType<DidaticHelpManager>();
    // The cast to void lets a function without a result print and return in one statement.
    if (!help) return void(out << "help none\n");
    out << "help " << (help->isON ? "on" : "off") << " markers:";
    // The marker list may not exist yet, and an entry's object may be gone; both cases print
    // nothing.
    if (help->marquees)
        for (const auto& [object, marker] : *help->marquees)
            if (eng::SceneObject* o = object.get())
                out << " " << o->name << (o->activeSelf() ? " shown" : " hidden") << ",";
    out << " indicators:";
    // Alpha serves here only as a two-decimal format, so a time of 1.5 seconds prints as 1.50.
    // Players without a particle system are skipped.
    for (ParticlePlayer* p : eng::SceneObject::FindObjectsOfType<ParticlePlayer>())
        if (eng::ParticleSystem* ps = p->ps.get())
            out << " " << p->gameObject()->name << " t=" << Alpha(ps->time()) << (ps->isPlaying() ? " playing" : " stopped");
    out << "\n";
}

// The help switch's operations by name, as the scene's controls call them.
bool Help(const std::string& what, ScriptContext& ctx) {
    auto* help = eng::SceneObject::FindObjectOfType<DidaticHelpManager>();
    if (what == "on" || what == "off") {
        // The manager matters only to on and off; play works through the switch object and runs
        // without it.
        if (!help) return ctx.Fail("no help manager in this scene"), false;
        help->ToggleState(what == "on");
        return true;
    }
    if (what == "play") {
        eng::SceneObject* s = eng::SceneObject::Find(ParticlePlayer::switchName);
        // The single-module player takes precedence: if the switch carries both components, only
        // that one plays. The last branch covers a missing switch as well as one with neither
        // component.
        if (auto* active = s ? s->GetComponent<PlayActiveModule>() : nullptr) active->Play();
        else if (auto* all = s ? s->GetComponent<InteractionIndicatorManager>() : nullptr) all->Play();
        else return ctx.Fail("no help switch in this scene"), false;
        return true;
    }
    return false;
}

bool Tips(const Args& a, ScriptContext& ctx) {
    if (a.empty()) {
        PrintTips(InteractivityManager::Instance(), ctx.out);
        return true;
    }
    InteractivityManager& m = InteractivityManager::Instance();
    if (a.size() == 1 && a[0] == "toggle") {
        eng::Toggle* t = m.toggleElement.get();
        if (!t || !m.toggleBtn->activeInHierarchy()) return ctx.Fail("the toggle-tips button is not shown"), false;
        // Sets the opposite of the current state, so running the command twice returns to the
        // start. The state lives in the toggle element, while visibility was judged on the button
        // object.
        t->SetIsOn(!t->isOn());
        return true;
    }
    if (a.size() == 1 && (a[0] == "pulse" || a[0] == "selectable")) {
        // The outer test admits just two words, so anything other than "pulse" here is
        // "selectable".
        eng::SceneObject* o = a[0] == "pulse" ? m.pulsateBtn.get() : m.selectableBtn.get();
        auto* b = o && o->activeInHierarchy() ? o->GetComponent<eng::Button>() : nullptr;
        if (!b) return ctx.Fail("the " + a[0] + " tips button is not shown"), false;
        b->Press();
        return true;
    }
    if (a[0] == "help") {
        if (a.size() == 1) return PrintHelp(ctx.out), true;
        // With too many words the && stops before Help is called, so nothing is switched.
        return a.size() == 2 && Help(a[1], ctx);
    }
    if (a[0] == "open" && a.size() == 2) {
        eng::SceneObject* o = ResolvePath(a[1]);
        if (!o) return ctx.Fail("no object " + a[1]), false;
        // Sets only the object's own flag; under an inactive parent it stays unseen.
        o->SetActive(true);
        return true;
    }
    return false;
}

// The usage texts repeat the words tested in the handlers, so a new branch needs its form added
// here.
const CommandRegistrar commands[] = {
    {"contextmenu", "contextmenu [show ID [BUTTON] | hide ID | click ID BUTTON] (the bottom menus: alphas, selection)",
     ContextMenu},
    {"tips",
     "tips [toggle | pulse | selectable | help [on|off|play] | open PATH] (the tip buttons, the help markers and "
     "indicators; open activates a tutorial panel)",
     Tips},
};

}  // namespace
}  // namespace tomo::app
