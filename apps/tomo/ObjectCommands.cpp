// The script commands of the scene objects: a model object's parts with their materials and
// material stacks, the object menus, the information window and the older selectables.
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "apps/tomo/Script.h"
#include "engine/core/SceneObject.h"
#include "engine/scene3d/Material.h"
#include "engine/scene3d/Renderers.h"
#include "engine/text/Culture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "objects/info/MOInfoMarkup.h"
#include "objects/info/MOInfoPanel.h"
#include "objects/materials/MOMaterialHandler.h"
#include "objects/menus/MOMenu.h"
#include "objects/menus/MOVerticalMenuHandler.h"
#include "objects/legacy/SelectableObject.h"
#include "shell/LanguageManager.h"

namespace tomo::app {
namespace {

// Two decimals with '.', whatever the book's language.
std::string Fixed(float v) { return eng::FormatNumber(v, "F2"); }

// The quotes make an empty text visible as ""; quotes inside the text are not escaped.
std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

const char* YesNo(bool b) { return b ? "yes" : "no"; }

// Reports the failure itself, so a caller that gets null only has to return false.
eng::SceneObject* Resolve(const std::string& path, ScriptContext& ctx) {
    eng::SceneObject* o = ResolvePath(path);
    if (!o) ctx.Fail("no object '" + path + "'");
    return o;
}

// "  part NAME active|inactive" with its renderer's shown material and the depth of its
// material-change stack.
void PrintPart(eng::SceneObject& part, ScriptContext& ctx) {
    ctx.out << "  part " << part.name << (part.activeSelf() ? " active" : " inactive");
    auto* renderer = part.GetComponent<eng::Renderer>();
    std::shared_ptr<eng::Material> m = renderer ? renderer->sharedMaterial() : nullptr;
    // The line ends here without a stack depth, even if the part has a material handler.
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
    // No handler prints 0, the same as a handler whose stack is empty.
    auto* handler = part.GetComponent<MOMaterialHandler>();
    ctx.out << " stack=" << (handler ? handler->stack().size() : 0) << "\n";
}

bool Parts(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    eng::SceneObject* o = Resolve(a[0], ctx);
    if (!o) return false;
    // Only direct children are listed. An object without any gives this line alone and the command
    // still succeeds.
    ctx.out << "parts " << a[0] << ": " << o->childCount() << " part(s)\n";
    for (eng::SceneObject* child : o->children()) PrintPart(*child, ctx);
    return true;
}

// The first submenu of a holder whose buttons are open, or null.
MOMenu* OpenSubmenu(const MOVerticalMenuHandler& handler) {
    // A reference can be null, so it is tested before IsShowing. If several submenus are open, the
    // first in the handler's order is returned.
    for (const auto& ref : handler.menus())
        if (MOMenu* menu = ref.get(); menu && menu->IsShowing()) return menu;
    return nullptr;
}

bool ObjectMenu(const Args& a, ScriptContext& ctx) {
    if (!a.empty()) return false;
    int count = 0;
    for (MOVerticalMenuHandler* handler : eng::SceneObject::FindObjectsOfType<MOVerticalMenuHandler>(true)) {
        eng::SceneObject* holder = handler->holder();
        // A handler without a holder is not counted, so a scene with only such handlers still gets
        // the "no object menus" line.
        if (!holder) continue;
        ++count;
        // A holder without a canvas group has no alpha of its own and is printed as 1.00.
        auto* group = holder->GetComponent<eng::CanvasGroup>();
        MOMenu* open = OpenSubmenu(*handler);
        // "list" tells whether the handler shows its submenus, "open" names the submenu whose
        // buttons show; they are asked separately and need not agree.
        ctx.out << "objectmenu " << holder->name << (holder->activeInHierarchy() ? " shown" : " hidden")
                << " alpha=" << Fixed(group ? group->alpha : 1)
                << " list=" << (handler->isShowingSubMenus() ? "open" : "closed")
                << " open=" << (open ? Quoted(open->gameObject()->name) : std::string("none")) << "\n";
    }
    if (count == 0) ctx.out << "objectmenu: no object menus in this scene\n";
    return true;
}

// Pairs the ending of a row's name with the kind printed for it.
struct RowSuffix {
    std::string_view suffix;
    const char* kind;
};

// No ending here is the end of another, so their order does not matter. "BtnInfo" is not in the
// table because the name alone does not settle its kind.
constexpr RowSuffix kRowSuffixes[] = {{"SliderInfo", "slider"}, {"CheckInfo", "checkbox"}, {"TextInfo", "text"}};

// A widget's kind from the suffix its information panel gave its copy's name (buttons and
// images share "BtnInfo": a button has a button component).
std::string RowKind(const eng::SceneObject& row) {
    std::string_view name = row.name;
    if (name.ends_with("BtnInfo")) return row.GetComponent<eng::Button>() ? "button" : "image";
    for (const RowSuffix& s : kRowSuffixes)
        if (name.ends_with(s.suffix)) return s.kind;
    // Endings are tested before this prefix, so "BlankTextInfo" would count as text. A name that
    // fits no pattern is printed in full, which makes an unknown kind of row easy to spot.
    return name.starts_with("Blank") ? "blank" : "other (" + row.name + ")";
}

// Gives an empty string both for no text component and for an empty text, so callers can't tell
// the two apart.
std::string FirstText(const eng::SceneObject& o) {
    auto* text = o.GetComponentInChildren<eng::Text>(true);
    return text ? text->text : std::string();
}

// The line ids of the shown panels' widgets. A panel keeps its ids to itself, so its information
// text is read again and each id's widget asked of the panel (shown panels have built theirs).
std::map<const eng::SceneObject*, std::string> ShownRowIds() {
    // Keyed by the widget's object, so InfoPanel can look up each row as it walks the holder. The
    // keys are plain pointers, so the map is built anew for each command and not kept.
    std::map<const eng::SceneObject*, std::string> ids;
    for (MOInfoPanel* panel : eng::SceneObject::FindObjectsOfType<MOInfoPanel>(true)) {
        if (!panel->IsShowing()) continue;
        // The message key is the object id with "_INFO" added: "HEART" would read "HEART_INFO".
        std::string info = LanguageManager::GetMessage(panel->translationFile, panel->objectID + "_INFO", "Translation");
        // Lines without an id have no widget to ask for. If two ids lead to the same widget,
        // emplace keeps the first.
        for (const InfoLine& line : MOInfoMarkup::Read(info, panel->gameObject()->name))
            if (!line.id.empty())
                if (eng::RectTransform* widget = panel->GetContentById(line.id)) ids.emplace(widget->gameObject(), line.id);
    }
    return ids;
}

bool InfoPanel(const Args& a, ScriptContext& ctx) {
    if (!a.empty()) return false;
    // The search takes in inactive objects because a closed window is a valid answer, printed as
    // "hidden". Having no window is reported too, but does not fail the command.
    eng::SceneObject* window = eng::SceneObject::FindIncludingInactive("MOInfoWindow");
    if (!window) {
        ctx.out << "infopanel: no information window in this scene\n";
        return true;
    }
    eng::SceneObject* title = window->FindDescendant("TitleText");
    eng::SceneObject* holder = window->FindDescendant("ContentHolder");
    ctx.out << "infopanel " << (window->activeInHierarchy() ? "shown" : "hidden")
            << " title=" << Quoted(title ? FirstText(*title) : std::string()) << "\n";
    // Without a content holder the title line is the whole report.
    if (!holder) return true;
    std::map<const eng::SceneObject*, std::string> ids = ShownRowIds();
    int index = 0;
    for (eng::SceneObject* row : holder->children()) {
        // Skipped before the index moves on, so the numbers run without gaps: if the second of
        // three rows is inactive, the others are 1 and 2.
        if (!row->activeSelf()) continue;
        ctx.out << "  row " << ++index << " " << RowKind(*row);
        if (auto id = ids.find(row); id != ids.end()) ctx.out << " id=" << id->second;
        if (std::string text = FirstText(*row); !text.empty()) ctx.out << " text=" << Quoted(text);
        ctx.out << "\n";
    }
    return true;
}

bool Selectable(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    eng::SceneObject* o = Resolve(a[0], ctx);
    if (!o) return false;
    auto* s = o->GetComponent<SelectableObject>();
    // The comma operator records the message and then gives false as the result.
    if (!s) return ctx.Fail("'" + a[0] + "' has no SelectableObject"), false;
    ctx.out << "selectable " << a[0] << " id=" << Quoted(s->GetUniqueID()) << " highlighted=" << YesNo(s->IsHighlighted())
            << " transparent=" << YesNo(s->IsTransparent()) << " detail=" << YesNo(s->IsShowingDetail()) << "\n";
    return true;
}

// The help texts name the printed fields, so a change to a command's output belongs here as well.
const CommandRegistrar commands[] = {
    {"parts", "parts PATH (each direct child: active, shader, colour, render queue, material stack depth)", Parts},
    {"objectmenu", "objectmenu (each object menu: shown, alpha, list of submenus, open submenu)", ObjectMenu},
    {"infopanel", "infopanel (the information window: shown, title, its shown rows with kind and id)", InfoPanel},
    {"selectable", "selectable PATH (an older selectable: unique id, highlighted, transparent, detail)", Selectable},
};

}  // namespace
}  // namespace tomo::app
