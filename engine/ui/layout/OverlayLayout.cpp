/*
 * Hands out strips from a cursor that moves down each open area, and keeps the table of named
 * looks used to draw items in them. Both states are per engine. The layout's stack of areas runs
 * alongside the overlay's own: BeginArea and EndArea change both together, while the implicit
 * screen area exists in the layout alone. The stack is dropped whenever the overlay's pass number
 * changes, so strips start from the top in each pass.
 */
#include "engine/ui/layout/OverlayLayout.h"

#include <map>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

namespace eng::ui {
namespace {

OverlayStyle Flat(Color background, Color text) {
    OverlayStyle s;
    s.background = background;
    s.textColor = text;
    s.alignment = TextAnchor::MiddleLeft;
    return s;
}

// The built-in looks: a text area (dark, hover lighter, active blue) and a list item (no
// background until hovered, a highlight when active).
std::vector<OverlayLook> BuiltInLooks() {
    OverlayLook area{"textarea", Flat({0.15f, 0.15f, 0.15f, 0.9f}, Color::white),
                     Flat({0.3f, 0.3f, 0.3f, 0.9f}, Color::white), Flat({0.2f, 0.4f, 0.8f, 0.95f}, Color::white), 22};
    OverlayLook item{"List Item", Flat(Color::clear, {0.85f, 0.85f, 0.85f, 1}),
                     Flat({1, 1, 1, 0.15f}, Color::white), Flat({0.25f, 0.5f, 0.9f, 0.9f}, Color::white), 20};
    item.normal.drawBackground = false;
    return {area, item};
}

struct SkinState {
    // The transparent comparator lets a string_view be looked up without building a string.
    std::map<std::string, OverlayLook, std::less<>> looks;
    std::set<std::string, std::less<>> warned;
    SkinState() {
        for (auto& l : BuiltInLooks()) looks[l.name] = l;
    }
};

struct LayoutState {
    struct Area {
        float width;
        float cursor;
        bool opened;  // through BeginArea (else the screen)
    };
    unsigned pass = ~0u;
    std::vector<Area> areas;
};

LayoutState& Layout() {
    auto& l = Subsystem<LayoutState>();
    // A new pass over the drawers starts with no area open.
    if (l.pass != Overlay::pass()) {
        l.pass = Overlay::pass();
        l.areas.clear();
    }
    return l;
}

}  // namespace

const OverlayLook& OverlaySkin::Look(std::string_view name) {
    auto& s = Subsystem<SkinState>();
    auto it = s.looks.find(name);
    if (it != s.looks.end()) return it->second;
    if (s.warned.emplace(name).second) Log::Warning("Overlay look \"" + std::string(name) + "\" not found, using textarea");
    // This relies on "textarea" being present: the constructor adds it, and SetLook can replace a
    // look but not remove one.
    return s.looks.find("textarea")->second;
}

bool OverlaySkin::HasLook(std::string_view name) {
    auto& s = Subsystem<SkinState>();
    return s.looks.find(name) != s.looks.end();
}

void OverlaySkin::SetLook(OverlayLook look) {
    auto& s = Subsystem<SkinState>();
    // The move is only a cast until the assignment runs, so look.name is still intact when it is
    // used as the key. Replacing a look overwrites it in place, and references from Look then show
    // the new values.
    s.looks[look.name] = std::move(look);
}

void OverlaySkin::Draw(Rect r, const std::string& text, const OverlayLook& look, bool hover, bool active) {
    Overlay::Box(r, text, active ? look.active : hover ? look.hover : look.normal);
}

void OverlayLayout::BeginArea(Rect r) {
    OverlayStyle none;
    none.drawBackground = false;
    Overlay::BeginArea(r, none);
    Layout().areas.push_back({r.width, 0, true});
}

void OverlayLayout::EndArea() {
    auto& l = Layout();
    // The implicit screen area has no matching Overlay::BeginArea, so closing it here would pop an
    // overlay area that belongs to someone else.
    if (l.areas.empty() || !l.areas.back().opened) return;
    l.areas.pop_back();
    Overlay::EndArea();
}

Rect OverlayLayout::GetRect(float height) {
    auto& l = Layout();
    // The screen area stays at the bottom of the stack for the rest of the pass, so strips asked
    // for after a later area closes carry on below the earlier ones. Heights 22 and 20 give y 0
    // and 22, and leave the cursor at 42.
    if (l.areas.empty()) l.areas.push_back({ScreenSize().x, 0, false});
    auto& a = l.areas.back();
    Rect r{0, a.cursor, a.width, height};
    a.cursor += height;
    return r;
}

}  // namespace eng::ui
