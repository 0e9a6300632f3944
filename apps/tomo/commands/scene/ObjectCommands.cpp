// The script commands of the scene objects: a model object's parts with their materials and
// material stacks, the object menus, the information window and the older selectables.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/text/Culture.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "objects/info/MOInfoPanel.h"
#include "objects/legacy/SelectableObject.h"
#include "objects/materials/MOMaterialHandler.h"
#include "objects/menus/MOMenu.h"
#include "objects/menus/MOVerticalMenuHandler.h"

namespace tomo::app {
namespace {

// Two decimals with '.', whatever the book's language.
std::string Fixed(float v) { return eng::FormatNumber(v, "F2"); }

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

const char* YesNo(bool b) { return b ? "yes" : "no"; }

// Reports the failure itself, so callers just return false on null.
eng::SceneObject* Resolve(const std::string& path, ScriptContext& ctx) {
    eng::SceneObject* o = ResolvePath(path);
    if (!o) ctx.Fail("no object '" + path + "'");
    return o;
}

// "  part NAME active|inactive" with its renderer's shown material and the depth of its
// material-change stack.
void PrintPart(eng::SceneObject& part, ScriptContext& ctx) {
    ctx.out << "  part " << part.name << (part.activeSelf() ? " active" : " inactive");
    // Looked up before anything more is printed, because a part without a renderer ends its line
    // early, with neither material nor stack. A renderer without a material prints "material=none"
    // and still gets its stack.
    auto* renderer = part.GetComponent<eng::Renderer>();
    std::shared_ptr<eng::Material> m = renderer ? renderer->sharedMaterial() : nullptr;
    if (!renderer) {
        ctx.out << " renderer=none\n";
        return;
    }
    if (m) {
        eng::Color c = m->color();
        ctx.out << " shader=" << Quoted(m->shaderName()) << " color=(" << Fixed(c.r) << ", " << Fixed(c.g) << ", "
                << Fixed(c.b) << ", " << Fixed(c.a) << ") queue=" << m->renderQueue();
    } else {
        ctx.out << " material=none";
    }
    // A part without a handler prints stack=0, the same as one whose stack is empty.
    auto* handler = part.GetComponent<MOMaterialHandler>();
    ctx.out << " stack=" << (handler ? handler->stack().size() : 0) << "\n";
}

bool Parts(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    eng::SceneObject* o = Resolve(a[0], ctx);
    if (!o) return false;
    ctx.out << "parts " << a[0] << ": " << o->childCount() << " part(s)\n";
    // Goes one level down only; children that are off are listed too if children() returns them,
    // since nothing is filtered here.
    for (eng::SceneObject* child : o->children()) PrintPart(*child, ctx);
    return true;
}

// The first submenu of a holder whose buttons are open, or null.
MOMenu* OpenSubmenu(const MOVerticalMenuHandler& handler) {
    // A reference may yield null, so it is tested before IsShowing().
    for (const auto& ref : handler.menus())
        if (MOMenu* menu = ref.get(); menu && menu->IsShowing()) return menu;
    return nullptr;
}

bool ObjectMenu(const Args& a, ScriptContext& ctx) {
    if (!a.empty()) return false;
    int count = 0;
    for (MOVerticalMenuHandler* handler : eng::SceneObject::FindObjectsOfType<MOVerticalMenuHandler>(true)) {
        eng::SceneObject* holder = handler->holder();
        // Handlers without a holder are not counted, so the "no object menus" line can appear even
        // when handlers were found.
        if (!holder) continue;
        ++count;
        // A holder without a CanvasGroup is printed with alpha 1.00.
        auto* group = holder->GetComponent<eng::CanvasGroup>();
        MOMenu* open = OpenSubmenu(*handler);
        // "list" comes from the handler and "open" from the submenus, so the list can be open
        // while no submenu is.
        ctx.out << "objectmenu " << holder->name << (holder->activeInHierarchy() ? " shown" : " hidden")
                << " alpha=" << Fixed(group ? group->alpha : 1)
                << " list=" << (handler->isShowingSubMenus() ? "open" : "closed")
                << " open=" << (open ? Quoted(open->gameObject()->name) : std::string("none")) << "\n";
    }
    if (count == 0) ctx.out << "objectmenu: no object menus in this scene\n";
    return true;
}

struct RowSuffix {
    std::string_view suffix;
    const char* kind;
};

// "BtnInfo" is not in this table because RowKind must look for a button component to tell its two
// kinds apart.
constexpr RowSuffix kRowSuffixes[] = {{"SliderInfo", "slider"}, {"CheckInfo", "checkbox"}, {"TextInfo", "text"}};

// A widget's kind from the suffix its information panel gave its copy's name (buttons and
// images share "BtnInfo": a button has a button component).
std::string RowKind(const eng::SceneObject& row) {
    // Suffixes are tried before the "Blank" prefix: "VolumeSliderInfo" is a slider, and
    // "BlankTextInfo" would be text, not blank.
    std::string_view name = row.name;
    if (name.ends_with("BtnInfo")) return row.GetComponent<eng::Button>() ? "button" : "image";
    for (const RowSuffix& s : kRowSuffixes)
        if (name.ends_with(s.suffix)) return s.kind;
    return name.starts_with("Blank") ? "blank" : "other (" + row.name + ")";
}

// Gives an empty string both when there is no text component and when its text is empty;
// PrintInfoPanel leaves out the row's text in either case.
std::string FirstText(const eng::SceneObject& o) {
    auto* text = o.GetComponentInChildren<eng::Text>(true);
    return text ? text->text : std::string();
}

// The panel whose widgets the window shows, or null.
MOInfoPanel* ShownPanel() {
    // The first showing panel wins. The listing and ShownWidget both use this, so the ids printed
    // are looked up in the same panel that press and slide search.
    for (MOInfoPanel* panel : eng::SceneObject::FindObjectsOfType<MOInfoPanel>(true))
        if (panel->IsShowing()) return panel;
    return nullptr;
}

bool PrintInfoPanel(eng::SceneObject& window, ScriptContext& ctx) {
    eng::SceneObject* title = window.FindDescendant("TitleText");
    eng::SceneObject* holder = window.FindDescendant("ContentHolder");
    ctx.out << "infopanel " << (window.activeInHierarchy() ? "shown" : "hidden")
            << " title=" << Quoted(title ? FirstText(*title) : std::string()) << "\n";
    // Without a content holder the header line is the whole answer, and the command still
    // succeeds.
    if (!holder) return true;
    MOInfoPanel* panel = ShownPanel();
    int index = 0;
    for (eng::SceneObject* row : holder->children()) {
        // Skipped before the index is raised, so numbers count shown rows: of three rows with the
        // second off, the others print as 1 and 2.
        if (!row->activeSelf()) continue;
        ctx.out << "  row " << ++index << " " << RowKind(*row);
        // The id is left out when no panel is showing or the panel gives an empty one.
        if (std::string id = panel ? panel->GetIdOf(row) : std::string(); !id.empty()) ctx.out << " id=" << id;
        if (std::string text = FirstText(*row); !text.empty()) ctx.out << " text=" << Quoted(text);
        ctx.out << "\n";
    }
    return true;
}

// The shown panel's widget with a line id, or null (with a message).
eng::SceneObject* ShownWidget(const std::string& id, ScriptContext& ctx) {
    MOInfoPanel* panel = ShownPanel();
    // No panel, an unknown id and a hidden widget all end in the same message below.
    eng::RectTransform* widget = panel ? panel->GetContentById(id) : nullptr;
    if (!widget || !widget->gameObject()->activeInHierarchy()) return ctx.Fail("no shown widget '" + id + "'"), nullptr;
    return widget->gameObject();
}

// "infopanel press ID": a click at the centre of the widget; "infopanel slide ID VALUE": the
// slider's value set as a drag would set it.
bool UseWidget(const Args& a, ScriptContext& ctx) {
    // a[1] exists because InfoPanel calls this only with two or more words. The widget is looked
    // up before the action word is checked, so a bad id is reported first.
    eng::SceneObject* widget = ShownWidget(a[1], ctx);
    if (!widget) return false;
    if (a[0] == "press" && a.size() == 2) {
        eng::Vector2 centre;
        if (!ScreenCentre(*widget, centre)) return ctx.Fail(a[1] + " is not on a canvas"), false;
        // Printed before the click, so whatever the click itself prints follows this line.
        ctx.out << "infopanel press " << a[1] << "\n";
        return PressAt(centre, ctx);
    }
    float value = 0;
    // The size is tested before a[2] is read. "press" with extra words also lands here and is
    // refused.
    if (a[0] != "slide" || a.size() != 3 || !ParseFloat(a[2], value, ctx)) return false;
    // The slider may sit on a child of the widget.
    auto* slider = widget->GetComponentInChildren<eng::Slider>(true);
    if (!slider) return ctx.Fail("'" + a[1] + "' is not a slider"), false;
    // Shows the value asked for, not one read back from the slider.
    ctx.out << "infopanel slide " << a[1] << " to " << Fixed(value) << "\n";
    slider->SetValue(value);
    return true;
}

bool InfoPanel(const Args& a, ScriptContext& ctx) {
    // Two or more words act on a widget, no words print the window, and a single word is refused.
    if (a.size() >= 2) return UseWidget(a, ctx);
    if (!a.empty()) return false;
    // Searches inactive objects too, so a closed window is reported as hidden rather than missing.
    eng::SceneObject* window = eng::SceneObject::FindIncludingInactive("MOInfoWindow");
    if (!window) {
        ctx.out << "infopanel: no information window in this scene\n";
        return true;
    }
    return PrintInfoPanel(*window, ctx);
}

// "click-object PATH": a click where the main camera shows the object's position.
bool ClickObject(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    eng::SceneObject* o = Resolve(a[0], ctx);
    if (!o) return false;
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return ctx.Fail("the scene has no main camera"), false;
    eng::Vector3 p = camera->WorldToScreenPoint(o->transform()->position());
    // z is the depth in front of the camera; at zero or less the x and y do not mark a place where
    // the object is seen.
    if (p.z <= 0) return ctx.Fail("'" + a[0] + "' is behind the camera"), false;
    ctx.out << "click-object " << a[0] << "\n";
    // The click is aimed at a screen point, not at the object, so whatever lies at that point is
    // what it meets.
    return ClickAt({p.x, p.y}, ctx);
}

bool Selectable(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    eng::SceneObject* o = Resolve(a[0], ctx);
    if (!o) return false;
    // Only reads the component's state; nothing is selected or highlighted by this command.
    auto* s = o->GetComponent<SelectableObject>();
    if (!s) return ctx.Fail("'" + a[0] + "' has no SelectableObject"), false;
    ctx.out << "selectable " << a[0] << " id=" << Quoted(s->GetUniqueID()) << " highlighted=" << YesNo(s->IsHighlighted())
            << " transparent=" << YesNo(s->IsTransparent()) << " detail=" << YesNo(s->IsShowingDetail()) << "\n";
    return true;
}

// The longer usage texts name the printed fields, so they need to change along with the output
// above.
const CommandRegistrar commands[] = {
    {"parts", "parts PATH (each direct child: active, shader, colour, render queue, material stack depth)", Parts},
    {"objectmenu", "objectmenu (each object menu: shown, alpha, list of submenus, open submenu)", ObjectMenu},
    {"infopanel",
     "infopanel (the information window: shown, title, its shown rows with kind and id) | infopanel press ID | "
     "infopanel slide ID VALUE",
     InfoPanel},
    {"click-object", "click-object PATH (clicks where the main camera shows the object)", ClickObject},
    {"selectable", "selectable PATH (an older selectable: unique id, highlighted, transparent, detail)", Selectable},
};

}  // namespace
}  // namespace tomo::app
