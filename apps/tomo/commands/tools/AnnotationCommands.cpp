// The script command that prints the scene's annotations: each anchor with its host, step,
// strokes (point counts and colours), notes and selector, whether an annotation is being edited,
// and the toolbar's "Opened" and pen highlight.
#include <cstdio>
#include <ostream>
#include <string>

#include "annotation/AnnotationManagerMk2.h"
#include "annotation/anchors/AnnotationAnchor.h"
#include "annotation/toolbar/AnnotationMenuInterfaceHandler.h"
#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/ui/text/Text.h"

namespace tomo::app {
namespace {

// The colour is first converted to Color32, so the text shows the stored eight-bit channels and
// not the floats. Channels 255, 0, 128, 255 print as "#FF0080FF", with alpha last.
std::string Hex(eng::Color c) {
    eng::Color32 b = c;
    char out[16];
    std::snprintf(out, sizeof out, "#%02X%02X%02X%02X", b.r, b.g, b.b, b.a);
    return out;
}

// A note's text on one line (line breaks as "\n").
std::string OneLine(const std::string& s) {
    std::string out;
    for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

// Writes one unindented line for the anchor and indented lines for what it holds, so each indented
// line belongs to the last anchor above it. The " fixed" mark comes from the object's runtime
// type, not from a field.
void PrintAnchor(std::ostream& out, AnnotationAnchor& a) {
    out << "anchor host=" << a.gameObject()->Path() << " step=\"" << a.stepId << "\" "
        << (a.Showing() ? "shown" : "hidden") << (dynamic_cast<AnnotationAnchorFixed*>(&a) ? " fixed" : "") << "\n";
    // An anchor without a drawer prints no stroke lines. A stroke counts as drawn only if it has a
    // line renderer whose object is active along with all its parents, so a stroke can be in the
    // list and still say "no".
    if (a.drawer)
        for (auto& s : a.drawer->lines.lines)
            out << "  stroke points=" << s->PointCount() << " colour="
                << (s->thisMaterial ? Hex(s->thisMaterial->color()) : std::string("none")) << " drawn="
                << (s->lineRenderer.get() && s->lineRenderer->gameObject()->activeInHierarchy() ? "yes" : "no") << "\n";
    // A note without a target text prints as an empty string, so it still gets its line.
    for (UIAnnText* t : a.LiveTexts())
        out << "  note " << t->gameObject()->name << " \"" << OneLine(t->targetText.get() ? t->targetText->text : "")
            << "\" " << (t->gameObject()->activeInHierarchy() ? "shown" : "hidden") << "\n";
    if (eng::Transform* s = a.selector.get())
        out << "  selector " << s->gameObject()->name << " " << (s->gameObject()->activeInHierarchy() ? "on" : "off")
            << "\n";
    else
        out << "  selector none\n";
}

// Having no manager is reported as a result, not a failure: the command prints that and returns
// true. Only extra arguments make it return false.
bool Annotations(const Args& a, ScriptContext& ctx) {
    if (!a.empty()) return false;
    AnnotationManagerMk2* m = AnnotationManagerMk2::Existing();
    if (!m) {
        ctx.out << "annotations: no manager\n";
        return true;
    }
    auto anchors = m->Anchors();
    ctx.out << "annotations " << anchors.size() << " editing=" << (AnnotationManagerMk2::editing() ? "yes" : "no")
            << " showing=" << (m->showing() ? "yes" : "no") << " zoom=" << m->currentZoom
            << " pen=" << Hex(m->defaultColor) << " width=" << m->defaultWidth << "\n";
    for (AnnotationAnchor* anchor : anchors) PrintAnchor(ctx.out, *anchor);
    // The highlight reads "off" both when the feedback is disabled and when the toolbar has none.
    if (AnnotationMenuInterfaceHandler* bar = AnnotationMenuInterfaceHandler::instance())
        ctx.out << "toolbar Opened=" << (bar->opened() ? "true" : "false")
                << " pen-highlight=" << (bar->freehandFeedback && bar->freehandFeedback->enabled() ? "on" : "off") << "\n";
    else
        ctx.out << "toolbar none\n";
    return true;
}

const CommandRegistrar commands[] = {
    {"annotations", "annotations", Annotations},
};

}  // namespace
}  // namespace tomo::app
