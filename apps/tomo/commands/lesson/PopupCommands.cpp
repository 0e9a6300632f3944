// Script commands of the step pop-ups: print the step's pop-up buttons and know-more tab, click
// the buttons, and walk an open pop-up window's texts, bookmarks and sizes.
#include <functional>
#include <map>
#include <ostream>
#include <string>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/NumberText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/text/Text.h"
#include "objects/menus/MOMenuButton.h"
#include "panels/content/menu/ContentMenu.h"
#include "panels/popups/PopUpHandler.h"
#include "panels/popups/PopUpTriggerManager.h"

namespace tomo::app {
namespace {

// Reports and operates the pop-ups of the current step through PopUpTriggerManager, which holds
// the top bar buttons, their triggers and the handler of the window. The triggers command only
// reads. The popup command either simulates a click on a bar button, which needs no window, or
// works on the handler, which must exist by then. A script therefore clicks a bar button first and
// walks the window's texts and bookmarks afterwards.
std::string LastName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A missing button and an inactive one give different words. A shown button gives its trigger and
// the icon name, which stays blank when the button has no icon.
std::string ButtonState(eng::SceneObject* button, const std::string& trigger) {
    if (!button) return "none";
    if (!button->activeSelf()) return "hidden";
    std::string icon;
    // Only the part after the last slash is kept: "ui/icons/tip" gives "tip". Without a slash,
    // rfind returns npos and adding 1 wraps to 0, so the whole name is kept.
    if (auto* look = button->GetComponent<MOMenuButton>(); look && look->icon) icon = LastName(look->icon->sprite);
    return trigger + " icon " + icon;
}

// One line per piece, line breaks written as "|".
std::string OneLine(std::string text) {
    // The parameter is a copy, so changing characters in place leaves the caller's text as it was.
    for (char& c : text)
        if (c == '\n') c = '|';
    return text;
}

bool Triggers(const Args& a, ScriptContext& ctx) {
    if (!a.empty()) return false;
    PopUpTriggerManager* m = PopUpTriggerManager::instance();
    if (!m) return ctx.Fail("no pop-up triggers in this scene"), false;
    // Whether know-more is allowed and whether its tab has content are read separately, so "yes
    // (tab empty)" is a possible answer.
    ctx.out << "triggers step \"" << m->currentStep << "\": tip " << ButtonState(m->btnTip.get(), m->tipTrigger)
            << ", pedagogical " << ButtonState(m->btnPedagogical.get(), m->pedagogicalTrigger) << ", know-more "
            << (m->knowMoreAllowed ? "yes" : "no") << (ContentMenu::KnowMoreContentIsEmpty() ? " (tab empty)" : " (tab filled)")
            << "\n";
    return true;
}

// Counts the handlers found in the scene, independently of the one the trigger manager refers to.
// The count can be above zero while no window details follow.
int OpenWindows() { return static_cast<int>(eng::SceneObject::FindObjectsOfType<PopUpHandler>(true).size()); }

void PrintWindow(PopUpHandler& w, ScriptContext& ctx) {
    const PopUpHandler::PopUpText* t = w.currentText;
    // w.size is an index into w.sizes, not the size itself. Title, icon and side image can each be
    // missing, and then print as blank or "none".
    ctx.out << "popup \"" << (w.topTitle ? w.topTitle->text : "") << "\" icon "
            << (w.topMenuIcon ? LastName(w.topMenuIcon->sprite) : "") << ", side image "
            << (w.sideImageGO && w.sideImageGO->activeSelf() && w.sideImageImg ? w.sideImageImg->sprite : "none")
            << ", text " << (t ? t->id : "-") << " of " << w.ids.size() << ", size " << w.sizes[w.size] << "\n";
    // Without a current text there are no bookmarks, mark or pieces to read, so the report ends
    // after its first line.
    if (!t) return;
    ctx.out << "  bookmarks";
    for (const std::string& b : t->bookmarks) ctx.out << " " << b;
    // The scroll position, or "fits" when the pieces need no scrolling.
    eng::ScrollRect* view = w.ScrollView();
    std::string scroll = "fits";
    // A content 900 high in a viewport of 600 prints its position, while equal heights count as
    // fitting. A missing view, content or viewport also leaves "fits".
    if (view && view->content && view->viewport &&
        view->content->rect().height > view->viewport->rect().height)
        scroll = eng::FixedText(view->verticalNormalizedPosition(), 2);
    ctx.out << ", at " << t->currentMark << ", scroll " << scroll << "\n";
    for (size_t i = 0; i < t->texts.size(); ++i) {
        // A piece whose text object is gone still gets a line, blank and with 0pt, so the printed
        // numbers keep matching the positions in the list.
        eng::Text* piece = t->texts[i].get();
        ctx.out << "  piece " << i << (piece && piece->alignment == eng::TextAnchor::UpperCenter ? " (centred)" : "")
                << ": " << (piece ? OneLine(piece->text) : "") << " [" << (piece ? piece->fontSize : 0) << "pt]\n";
    }
}

// Clicks a window button by the handler's field, as a user would.
bool PressWindowButton(eng::SceneObject* o, ScriptContext& ctx) {
    auto* b = o ? o->GetComponent<eng::Button>() : nullptr;
    // The button must be active together with its parents. Testing b first also covers a null o,
    // because b is then null too.
    if (!b || !o->activeInHierarchy()) return ctx.Fail("that pop-up button is not shown"), false;
    b->Press();
    return true;
}

bool Popup(const Args& a, ScriptContext& ctx) {
    // These two come before the window lookup because they are the way to open a pop-up; after the
    // check further down they would fail when none is open.
    if (a.size() == 1 && a[0] == "tip") return PopUpTriggerManager::SimulateTipClick(), true;
    if (a.size() == 1 && a[0] == "pedagogical") return PopUpTriggerManager::SimulatePedagogicalClick(), true;
    PopUpTriggerManager* m = PopUpTriggerManager::instance();
    PopUpHandler* w = m ? m->popUpHandler.get() : nullptr;
    // The count is printed even when there is no trigger manager or no window, so a script can use
    // this form to test for an open pop-up.
    if (a.empty()) {
        ctx.out << "popup windows " << OpenWindows() << "\n";
        if (w) PrintWindow(*w, ctx);
        return true;
    }
    if (!w) return ctx.Fail("no pop-up open"), false;
    // Each word maps to a function, so a button is fetched only when its word is used. The ok and
    // back fields are components and need a null check before their object is taken; the others
    // are passed on as they are, null included, and PressWindowButton refuses them.
    const std::map<std::string, std::function<eng::SceneObject*()>> buttons{
        {"next", [w] { return w->nextText.get(); }},    {"previous", [w] { return w->prevText.get(); }},
        {"nextmark", [w] { return w->nextBookmk.get(); }}, {"prevmark", [w] { return w->prevBookmk.get(); }},
        {"ok", [w] { return w->okButton ? w->okButton->gameObject() : nullptr; }},
        {"back", [w] { return w->backButton ? w->backButton->gameObject() : nullptr; }},
    };
    // A single word not in the map falls through to bigger and smaller below.
    if (a.size() == 1)
        if (auto it = buttons.find(a[0]); it != buttons.end()) return PressWindowButton(it->second(), ctx);
    // From here on the handler is called directly, so no window button has to be shown.
    if (a.size() == 1 && a[0] == "bigger") return w->TextBig(), true;
    if (a.size() == 1 && a[0] == "smaller") return w->TextSmall(), true;
    if (a.size() == 2 && a[0] == "bookmark") return w->FindBookMark(a[1]), true;
    // The current title is passed along with the new text; a window without a title element passes
    // an empty one.
    if (a.size() == 2 && a[0] == "load") return w->LoadText("", a[1], w->topTitle ? w->topTitle->text : "", "", ""), true;
    return false;
}

const CommandRegistrar commands[] = {
    {"triggers", "triggers (prints the step's pop-up buttons, their triggers and icons, and the know-more tab)",
     Triggers},
    {"popup",
     "popup (prints the open pop-up) | popup tip|pedagogical (clicks a top bar pop-up button) | popup "
     "next|previous|nextmark|prevmark|ok|back (clicks a window button) | popup bigger|smaller | popup bookmark NAME "
     "| popup load TEXT (adds a text)",
     Popup},
};

}  // namespace
}  // namespace tomo::app
