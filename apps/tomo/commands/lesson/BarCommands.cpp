// Script commands of the top bar and the breadcrumbs bar: print the breadcrumbs (lessons, parts
// and steps with their numbers, selection and note marks) and click the top bar's buttons.
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/NumberText.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/RectTransform.h"
#include "panels/bars/BreadcrumbsElement.h"
#include "panels/bars/BreadcrumbsMenu.h"
#include "panels/bars/FullscreenButton.h"
#include "panels/bars/TopMenu.h"

namespace tomo::app {
namespace {

// " *" for a selected element, " (note)" for a step whose note mark shows.
std::string Marks(BreadcrumbsMenu& bar, const std::string& id) {
    // An identifier without an element gets its own mark, so a gap in the bar shows up in the
    // listing instead of looking like an unselected entry.
    eng::RectTransform* r = bar.Element(id);
    if (!r) return " (no element)";
    std::string marks;
    auto* e = r->gameObject()->GetComponent<BreadcrumbsElement>();
    if (e && e->IsSelected()) marks += " *";
    // The search includes inactive objects, so the indicator is found even while it is off; its
    // own switch then decides whether the mark is printed.
    eng::SceneObject* note = r->gameObject()->FindDescendant("StepHasNotesIndicator", true);
    if (note && note->activeSelf()) marks += " (note)";
    return marks;
}

std::string Prefix(BreadcrumbsMenu& bar, const std::string& id) {
    // A missing element or component gives an empty prefix, so the line is still printed with its
    // name, and Marks reports the missing element.
    eng::RectTransform* r = bar.Element(id);
    auto* e = r ? r->gameObject()->GetComponent<BreadcrumbsElement>() : nullptr;
    return e ? e->prefix : "";
}

std::string Share(float v) {
    std::ostringstream s;
    // Values that would round to zero are set to zero first, as the stream would print -0.003 as
    // "-0.00".
    s << std::fixed << std::setprecision(2) << (v > -0.005f && v < 0.005f ? 0.0f : v);
    return s.str();
}

bool Breadcrumbs(const Args& a, ScriptContext& ctx) {
    if (!a.empty()) return false;
    BreadcrumbsMenu* bar = BreadcrumbsMenu::instance();
    // The bar must also have been built: an instance alone does not mean that its track and
    // elements are ready to print.
    if (!bar || !bar->built) return ctx.Fail("no breadcrumbs bar in this scene"), false;
    auto* scroller = bar->myScroller.get();
    // A missing strip or scroller gives a width of 0 here, and the rest of the bar is still
    // printed. The widths are cut to whole units below, so 812.7 prints as 812.
    float strip = bar->lessonParent ? bar->lessonParent->rect().width : 0;
    float view = scroller ? scroller->viewRect()->rect().width : 0;
    ctx.out << "breadcrumbs " << bar->trackId << ": step " << bar->selectedStep << ", strip " << static_cast<int>(strip)
            << " in view " << static_cast<int>(view) << ", scroll " << Share(scroller ? scroller->horizontalNormalizedPosition() : 0)
            << ", pinned " << bar->floatingLessonGuideID << " / " << bar->floatingPartGuideID << "\n";
    // Walks the track's data and looks up each identifier in the bar, so an entry with no element
    // on screen still appears. Indentation shows the level: two spaces for a lesson, four for a
    // part, six for a step.
    for (const TrackLessonPtr& lesson : bar->track) {
        ctx.out << "  " << Prefix(*bar, lesson->Id()) << lesson->displayName() << Marks(*bar, lesson->Id()) << "\n";
        for (const TrackPartPtr& part : lesson->parts()) {
            ctx.out << "    " << Prefix(*bar, part->Id()) << part->displayName() << Marks(*bar, part->Id()) << "\n";
            for (const TrackStepPtr& step : part->steps())
                ctx.out << "      " << step->Id() << " \"" << step->displayName() << "\"" << Marks(*bar, step->Id()) << "\n";
        }
    }
    return true;
}

// Clicks the centre of a part of the top bar through the pointer, as a user would.
bool ClickPart(const char* name, ScriptContext& ctx) {
    TopMenu* bar = TopMenu::Existing();
    eng::SceneObject* o = bar && bar->topMenuGO ? bar->topMenuGO->FindDescendant(name, true) : nullptr;
    // The search above also finds inactive buttons; they are refused here, since a user could not
    // click them.
    if (!o || !o->activeInHierarchy()) return ctx.Fail(std::string("no active ") + name + " in the top bar"), false;
    auto* rect = dynamic_cast<eng::RectTransform*>(o->transform());
    auto* canvas = o->GetComponentInParent<eng::Canvas>();
    // The registered click command does the work, so a button press takes the same path as a click
    // written in a script.
    const Command* click = FindCommand("click");
    if (!rect || !canvas || !click) return ctx.Fail(std::string(name) + " cannot be clicked"), false;
    // Brings pending layout up to date before the corners are read; otherwise the click could aim
    // at the button's old place.
    eng::Canvas::ForceUpdateCanvases();
    auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre wherever the pivot
    // lies: (100, 20) and (180, 60) give (140, 40).
    eng::Vector2 at = eng::RectTransformUtility::WorldToScreenPoint(canvas->rootCanvas(), (corners[0] + corners[2]) * 0.5f);
    // The handler takes text arguments as a script line would supply them, so the coordinates are
    // written out as text. Its result becomes the result of this command.
    return click->handler({eng::FixedText(at.x, 6), eng::FixedText(at.y, 6)}, ctx);
}

bool TopBar(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    if (a[0] == "next") return ClickPart("NextButton", ctx);
    if (a[0] == "previous") return ClickPart("PrevButton", ctx);
    if (a[0] == "fullscreen") return ClickPart("FullscreenBtn", ctx);
    if (a[0] == "state") {
        TopMenu* bar = TopMenu::Existing();
        if (!bar) return ctx.Fail("no top bar in this scene"), false;
        ctx.out << "top bar " << (TopMenu::IsShowing() ? "showing" : "hidden")
                << (FullscreenButton::IsFullScreen() ? ", full screen" : "") << "\n";
        return true;
    }
    // An unknown word returns false without a failure message of its own, just as a wrong number
    // of arguments does.
    return false;
}

// Constructing the entries registers both commands with their usage text and handler.
const CommandRegistrar commands[] = {
    {"breadcrumbs", "breadcrumbs (prints the breadcrumbs bar: numbers, selection * and note marks)", Breadcrumbs},
    {"topbar", "topbar next|previous|fullscreen (clicks a top bar button) | topbar state", TopBar},
};

}  // namespace
}  // namespace tomo::app
