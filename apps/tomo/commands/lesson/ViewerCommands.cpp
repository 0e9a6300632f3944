// Script commands for the image viewer and rich text: `viewer` (open, zoom, scroll, the minimap's
// rectangle) and `glyphs PATH` (each drawn glyph of a text: character, rectangle and colour, and
// where it was laid out when a glyph modifier moved it).
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/NumberText.h"
#include "engine/ui/text/Text.h"
#include "panels/content/media/ImageViewer.h"
#include "panels/content/media/ViewerMinimap.h"

namespace tomo::app {
namespace {

// The width is a minimum, filled with zeros: Hex(10, 2) gives "0A", while Hex(0x1F600, 4) keeps
// all five digits. The buffer has room for the eight digits of a 32-bit value.
std::string Hex(unsigned v, int width) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*X", width, v);
    return text;
}

std::string Pair(eng::Vector2 v, int decimals) { return "(" + eng::FixedList({v.x, v.y}, decimals) + ")"; }

// Checks the viewer and its minimap together and reports the failure itself, so callers only
// return on null. PrintViewer relies on this check having passed.
ViewerMinimap* Minimap(ScriptContext& ctx) {
    ImageViewer* viewer = ImageViewer::Instance();
    if (!viewer || !viewer->minimap) {
        ctx.Fail("no image viewer with a minimap in this scene");
        return nullptr;
    }
    return viewer->minimap.get();
}

// Uses the viewer without a null test, so it may be called only after Minimap() has succeeded. The
// parts of the minimap are tested one by one: a missing one prints as zero, or as 1 for the scale,
// and the line keeps its full set of fields.
void PrintViewer(ViewerMinimap& m, ScriptContext& ctx) {
    ImageViewer* viewer = ImageViewer::Instance();
    const eng::Vector2 scroll = m.macroScrollRect ? m.macroScrollRect->normalizedPosition() : eng::Vector2::zero;
    const eng::Vector2 lo = m.previewArea ? m.previewArea->anchorMin() : eng::Vector2::zero;
    const eng::Vector2 hi = m.previewArea ? m.previewArea->anchorMax() : eng::Vector2::zero;
    const eng::Vector3 scale = m.macroImageTransform ? m.macroImageTransform->localScale() : eng::Vector3::one;
    ctx.out << "viewer open=" << (viewer->isOpen ? "yes" : "no") << " sprite=" << viewer->imagePath
            << " slider=" << eng::GeneralText(m.slider ? m.slider->value() : 0.0f)
            << " zoom=" << eng::FixedText(m.Zoom(), 2) << " scale=" << Pair({scale.x, scale.y}, 2)
            << " scroll=" << Pair(scroll, 3) << " minimap=" << Pair(lo, 3) << "-" << Pair(hi, 3)
            << " covers=" << Pair(hi - lo, 2) << " rectangle="
            << Pair(m.previewArea ? eng::Vector2{m.previewArea->localPosition().x, m.previewArea->localPosition().y}
                                  : eng::Vector2::zero,
                    1)
            << " dragged=" << (m.lockByMiniMap ? "yes" : "no") << "\n";
}

// What dragging the minimap's rectangle does: the rectangle tells the minimap a drag started,
// moves by (dx, dy) in the minimap's units and the view follows it.
void DragRectangle(ViewerMinimap& m, float dx, float dy) {
    // The start message has to come before the move, as in a real drag. No end message is sent
    // here, so the drag stays open until "viewer minimap release" and a script can print the state
    // in the middle of it.
    m.previewArea->gameObject()->SendMessageUpwards("OnDragStart", {}, false);
    // The offset is added to where the rectangle is now, so it is a step and not a target
    // position.
    m.previewArea->SetAnchoredPosition(m.previewArea->anchoredPosition() + eng::Vector2{dx, dy});
    m.ModifyByMinimap();
}

// The verbs fall into two groups. "extras" and "close" print a short line and return before the
// minimap is looked up, so they work without one. The others, and a bare "viewer", need the
// minimap and end in PrintViewer, which shows the state after the change.
bool Viewer(const Args& a, ScriptContext& ctx) {
    const std::string verb = a.empty() ? "" : a[0];
    if (verb == "open" && a.size() == 2) {
        if (!ImageViewer::SetTexture(a[1])) {
            ctx.Fail("no texture at " + a[1]);
            return false;
        }
    } else if (verb == "extras" && a.size() == 2 && (a[1] == "on" || a[1] == "off")) {
        // The scene's panel of viewer and rich-text examples, hidden until asked for.
        eng::SceneObject* extras = ResolvePath("ViewerExtras");
        if (!extras) {
            ctx.Fail("no ViewerExtras in this scene");
            return false;
        }
        extras->SetActive(a[1] == "on");
        ctx.out << "viewer extras " << a[1] << "\n";
        return true;
    } else if (verb == "close" && a.size() == 1) {
        ImageViewer::Close();
        ctx.out << "viewer closed\n";
        return true;
    }
    ViewerMinimap* m = Minimap(ctx);
    if (!m) return false;
    if (verb == "zoom" && a.size() == 2) {
        float value = 0;
        if (!ParseFloat(a[1], value, ctx)) return false;
        // The zoom is set through the slider and not on the image, so the number is in the
        // slider's units; the printed line gives the slider value and the resulting zoom
        // separately.
        m->slider->SetValue(value);
    } else if (verb == "scroll" && a.size() == 3) {
        float x = 0, y = 0;
        // The second number is parsed only if the first one was good, and the view moves only when
        // both are, so a bad argument never leaves it half scrolled.
        if (!ParseFloat(a[1], x, ctx) || !ParseFloat(a[2], y, ctx)) return false;
        m->macroScrollRect->SetNormalizedPosition({x, y});
    } else if (verb == "minimap" && a.size() == 4 && a[1] == "drag") {
        float dx = 0, dy = 0;
        if (!ParseFloat(a[2], dx, ctx) || !ParseFloat(a[3], dy, ctx)) return false;
        DragRectangle(*m, dx, dy);
    } else if (verb == "minimap" && a.size() == 2 && a[1] == "release") {
        // Closes the drag that "minimap drag" opened, by sending the end message from the same
        // rectangle up through its parents.
        m->previewArea->gameObject()->SendMessageUpwards("OnDragEnd", {}, false);
    } else if (!(verb.empty() || verb == "open")) {
        ctx.Fail("usage: viewer [open PATH|close|extras on|off|zoom N|scroll X Y|minimap drag DX DY|minimap release]");
        return false;
    }
    PrintViewer(*m, ctx);
    return true;
}

// Clamps before scaling, so 1.7 gives 255 and -0.2 gives 0. Halves round up: 0.5 becomes 127.5 and
// then 128. A NaN ends as 0, since fmax returns its other argument.
int Byte(float v) { return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255)); }

// ASCII is written as it is and other characters as their code, so é prints as U+00E9 and the
// output stays plain ASCII whatever the text holds.
void Character(std::ostream& out, char32_t c) {
    if (c < 0x80) {
        out << static_cast<char>(c);
    } else {
        out << "U+" << Hex(static_cast<unsigned>(c), 4);
    }
}

// PATH must name the object that carries the text itself, since its children are not searched. An
// unknown path and an object without text give the same failure.
bool Glyphs(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    eng::SceneObject* o = ResolvePath(a[0]);
    eng::Text* text = o ? o->GetComponent<eng::Text>() : nullptr;
    if (!text) {
        ctx.Fail("no text at " + a[0]);
        return false;
    }
    const auto& quads = text->glyphs();
    const auto& laid = text->layout().glyphs;  // before the glyph modifiers
    ctx.out << "glyphs \"" << a[0] << "\": " << quads.size() << " font size " << text->fontSizeUsed() << "\n";
    for (size_t i = 0; i < quads.size(); ++i) {
        const eng::GlyphQuad& q = quads[i];
        ctx.out << "glyph ";
        Character(ctx.out, q.character);
        ctx.out << " rect=(" << eng::FixedList({q.rect.x, q.rect.y, q.rect.width, q.rect.height}, 1) << ") colour=#";
        // Two digits per channel in the order red, green, blue, alpha: (1, 0.5, 0, 1) prints as
        // #FF8000FF.
        for (float channel : {q.color.r, q.color.g, q.color.b, q.color.a})
            ctx.out << Hex(static_cast<unsigned>(Byte(channel)), 2);
        ctx.out << "\n";
        // Quads and laid-out glyphs are paired by index, and the size test covers lists of
        // different length. The second line appears only when the rectangles differ, so a text
        // without moved glyphs prints one line for each.
        if (i < laid.size() && laid[i].rect != q.rect) {
            const eng::Rect& r = laid[i].rect;
            ctx.out << "  laid out at (" << eng::FixedList({r.x, r.y, r.width, r.height}, 1) << ")\n";
        }
    }
    return true;
}

// The usage text here repeats the one in Viewer's failure message, so a new verb has to be added
// to both.
const CommandRegistrar commands[] = {
    {"viewer", "viewer [open PATH|close|extras on|off|zoom N|scroll X Y|minimap drag DX DY|minimap release]", Viewer},
    {"glyphs", "glyphs PATH", Glyphs},
};

}  // namespace
}  // namespace tomo::app
