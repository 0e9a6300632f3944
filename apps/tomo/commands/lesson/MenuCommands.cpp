// Script commands of the main scene menu: print its panels with their indexes, press an
// interface object (a panel, an index step, a button) at its centre as a pointer click would,
// and the lesson scenes' home action.
#include <cmath>
#include <ostream>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/text/Strings.h"
#include "engine/ui/controls/ScrollRect.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "shell/scenes/MainSceneSelectorGUI.h"
#include "shell/scenes/QorSceneManager.h"

namespace tomo::app {
namespace {

// Prints the main scene menu and turns a named interface object into a click at a screen position.
// A press runs from the object lookup through ScreenCentre to PressAt, which checks the bounds,
// and on to ClickAt, which hands the coordinates to the registered click command. The menu listing
// uses the same centre calculation, so the points it prints match the ones a press would use. The
// last three functions stand outside the unnamed namespace and can be called from other files.
std::string Point(eng::Vector2 p) {
    return eng::FixedList({p.x, p.y}, 0, " ");
}

// Uses the first text component found on the object or below it; an object without one gives an
// empty string.
std::string TextOf(const eng::SceneObject& o) {
    auto* text = o.GetComponentInChildren<eng::Text>(true);
    return text ? eng::strings::Trim(text->text) : std::string();
}

void PrintPanel(eng::SceneObject& panel, std::ostream& out) {
    eng::Vector2 centre;
    // A panel that has no place on a canvas is still listed, only without its point.
    std::string at = ScreenCentre(panel, centre) ? " at " + Point(centre) : "";
    eng::SceneObject* title = panel.FindDescendant("Title", true);
    out << "panel " << panel.name << " \"" << (title ? TextOf(*title) : "") << "\"" << at << "\n";
    eng::SceneObject* index = panel.FindDescendant("IndexContentHolder", true);
    // The test of index sits in the loop condition, so a panel without an index holder simply
    // prints no rows.
    for (size_t i = 0; index && i < index->childCount(); ++i) {
        eng::SceneObject* row = index->GetChild(i);
        std::string text = TextOf(*row);
        if (!text.empty()) out << "  " << row->name << " \"" << text << "\"\n";
    }
}

// The panel row's scroll position as it is now (the kept one without a scroll view): 0 at the
// left end, 1 at the right.
std::string ScrollPosition(const MainSceneSelectorGUI& menu) {
    eng::SceneObject* holder = menu.sectionsHolder.get();
    auto* scroll = holder ? holder->GetComponent<eng::ScrollRect>() : nullptr;
    float position = scroll ? scroll->horizontalNormalizedPosition() : MainSceneSelectorGUI::horizontalSliderNormalizedPosition();
    // A NaN or infinite position would pass through the rounding unchanged and end up in the
    // output.
    if (!std::isfinite(position)) position = 0;
    // Rounded first, so that a hair below 0 prints as 0.00, not -0.00.
    const float shown = std::round(position * 100) / 100;
    // For -0.001 the rounding gives -0, which compares equal to 0 and is replaced by plain 0.
    return eng::FixedText(shown == 0 ? 0.0f : shown, 2);
}

bool Menu(const Args& a, ScriptContext& ctx) {
    if (!a.empty()) return false;
    auto* menu = eng::SceneObject::FindObjectOfType<MainSceneSelectorGUI>();
    eng::SceneObject* grid = menu ? menu->scenesHolder.get() : nullptr;
    // A scene without the menu and a menu without its panel holder give the same message.
    if (!grid) return ctx.Fail("no main scene menu in this scene"), false;
    ctx.out << "menu: " << grid->childCount() << " panel(s), scroll position " << ScrollPosition(*menu) << "\n";
    for (size_t i = 0; i < grid->childCount(); ++i) PrintPanel(*grid->GetChild(i), ctx.out);
    return true;
}

bool Press(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    eng::SceneObject* o = ResolvePath(a[0]);
    // The path is tried first, so a name search happens only when no object lies at that path.
    if (!o) o = eng::SceneObject::Find(a[0]);
    if (!o || !o->activeInHierarchy()) return ctx.Fail("no active object " + a[0]), false;
    eng::Vector2 centre;
    if (!ScreenCentre(*o, centre)) return ctx.Fail(a[0] + " is not on a canvas"), false;
    ctx.out << "press " << o->name << " at " << Point(centre) << "\n";
    // Only the point is passed on, not the object. The line above is already printed when PressAt
    // refuses a point off the screen.
    return PressAt(centre, ctx);
}

// The lesson scenes' home action: back to the main scene menu.
bool Home(const Args& a, ScriptContext&) {
    if (!a.empty()) return false;
    QorSceneManager::LoadMainScene();
    return true;
}

const CommandRegistrar commands[] = {
    {"menu", "menu (prints the main scene menu's panels and indexes)", Menu},
    {"press", "press PATH|NAME (clicks the centre of an interface object)", Press},
    {"home", "home (the lesson scenes' home action: back to the main scene menu)", Home},
};

}  // namespace

// Needs both a RectTransform and a canvas above the object; otherwise it returns false and leaves
// point unchanged.
bool ScreenCentre(eng::SceneObject& o, eng::Vector2& point) {
    auto* rect = dynamic_cast<eng::RectTransform*>(o.transform());
    auto* canvas = o.GetComponentInParent<eng::Canvas>();
    if (!rect || !canvas) return false;
    // Pending layout changes are applied first, or the corners could still describe the old
    // layout.
    eng::Canvas::ForceUpdateCanvases();
    auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre even of a rotated
    // rectangle: (100, 50) and (300, 150) give (200, 100).
    point = eng::RectTransformUtility::WorldToScreenPoint(canvas->rootCanvas(), (corners[0] + corners[2]) * 0.5f);
    return true;
}

bool PressAt(eng::Vector2 point, ScriptContext& ctx) {
    const int width = eng::Screen::width(), height = eng::Screen::height();
    // The upper bounds are exclusive: at width 800, x = 799.5 passes and 800 does not. Negating
    // the whole condition also refuses NaN, for which every comparison is false.
    if (!(point.x >= 0 && point.x < width && point.y >= 0 && point.y < height))
        return ctx.Fail(Point(point) + " is off the screen (" + std::to_string(width) + "x" + std::to_string(height) +
                        "): nothing clicked"),
               false;
    return ClickAt(point, ctx);
}

// Does no bounds check of its own; PressAt is the entry that has one. The command is looked up by
// name on each call.
bool ClickAt(eng::Vector2 point, ScriptContext& ctx) {
    const Command* click = FindCommand("click");
    if (!click) return ctx.Fail("the click command is missing"), false;
    // The handler takes words, so the numbers travel as text. Six decimals keep the fraction that
    // the printed point rounds away.
    return click->handler({eng::FixedText(point.x, 6), eng::FixedText(point.y, 6)}, ctx);
}

}  // namespace tomo::app
