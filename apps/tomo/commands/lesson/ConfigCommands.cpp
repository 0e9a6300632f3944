// Script commands of the settings menu and the display: what the menu shows (sections, language,
// resolution and control toggles, the screen), showing or hiding it, the book's languages, a
// toggle switched as a click would, and the resolutions the display offers.
#include <ostream>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/device/Device.h"
#include "engine/io/Prefs.h"
#include "engine/math/NumberText.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Layout.h"
#include "panels/settings/ConfigMenu.h"
#include "shell/GlobalSettings.h"
#include "shell/messages/UIMHolder.h"

namespace tomo::app {
namespace {

// Reads and drives two pieces of shared state: the single ConfigMenu instance with the settings
// kept beside it, and the list of resolutions the screen reports. Each command enters through a
// handler that picks a branch by word count and first word. Lookups inside the menu go through one
// helper by object name, so renaming an object in the scene silently changes what is printed or
// found. A call of the wrong shape returns plain false, while a request that is understood but
// cannot be met reports through ctx.Fail first.
const char* OnOff(bool on) { return on ? "on" : "off"; }

// Gives null both when the scene has no menu and when the menu has no such part, so callers need a
// single check.
eng::SceneObject* MenuPart(const std::string& name) {
    eng::SceneObject* menu = ConfigMenu::Instance().configMenu.get();
    return menu ? menu->FindDescendant(name, true, false) : nullptr;
}

// Looks at the part's own active flag, not its parents', so a section still reads as on while the
// whole menu is hidden. A missing part reads as off.
bool Shows(const char* name) {
    eng::SceneObject* o = MenuPart(name);
    return o && o->activeSelf();
}

// The toggles under a section's holder: name on|off, "locked" when not interactable; hidden ones
// are left out.
void PrintToggles(const char* title, const char* panel, std::ostream& out) {
    // The panel is found first and the holder inside it, because the language and resolution
    // panels are both searched for the same holder name.
    eng::SceneObject* p = MenuPart(panel);
    eng::SceneObject* holder = p ? p->FindDescendant("ToggleHolder", true, true) : nullptr;
    if (!holder) return;
    out << "  " << title << ":";
    for (auto* t : holder->GetComponentsInChildren<eng::Toggle>(true)) {
        if (!t->gameObject()->activeSelf()) continue;
        out << " " << t->gameObject()->name << "=" << OnOff(t->isOn()) << (t->interactable() ? "" : "(locked)");
    }
    // The column count is printed only for a holder laid out by a grid.
    if (auto* grid = holder->GetComponent<eng::GridLayoutGroup>()) out << " columns=" << grid->constraintCount;
    out << "\n";
}

bool Print(ScriptContext& ctx) {
    ConfigMenu& m = ConfigMenu::Instance();
    // The comma operator runs Fail and then yields false, which lets the report and the return
    // share one statement.
    if (!m.configMenu) return ctx.Fail("the scene has no settings menu"), false;
    auto* group = m.configMenu->GetComponent<eng::CanvasGroup>();
    // A menu without a canvas group has nothing to fade it and is reported as 1.00.
    const std::string alpha = eng::FixedText(group ? group->alpha : 1.0f, 2);
    // LangPref prints "-" when the key is absent, which keeps an unset preference apart from a
    // stored 0.
    ctx.out << "config: " << (m.IsShown() ? "shown" : "hidden") << " alpha=" << alpha
            << " platform=" << eng::Device::platform() << " language=" << GlobalSettings::languageIndex()
            << " LangPref=" << (eng::Prefs::HasKey("LangPref") ? std::to_string(eng::Prefs::GetInt("LangPref")) : "-")
            << "\n";
    ctx.out << "  sections: language=" << OnOff(Shows("SectionLanguageSelection"))
            << " resolution=" << OnOff(Shows("SectionResolutionSelection")) << " quit=" << OnOff(Shows("SectionQuitApp"))
            << "\n";
    if (Shows("SectionLanguageSelection")) PrintToggles("languages", "LanguageSelection", ctx.out);
    if (Shows("SectionResolutionSelection")) PrintToggles("resolutions", "ResolutionSelection", ctx.out);
    ctx.out << "  controls:";
    // A control that is missing or carries no Toggle is left out of the line instead of being
    // shown as off.
    for (const char* name : {"Zoom", "Navigation", "Laser"}) {
        eng::SceneObject* o = MenuPart(name);
        auto* t = o ? o->GetComponent<eng::Toggle>() : nullptr;
        if (t) ctx.out << " " << name << "=" << OnOff(t->isOn());
    }
    // Every dialog brings its own leading newline, so the controls line is ended by the first
    // dialog or, without dialogs, by the screen line below.
    for (auto* dialog : eng::SceneObject::FindObjectsOfType<UIMHolder>(false))
        ctx.out << "\n  dialog \"" << dialog->gameObject()->name.substr(4) << "\"";
    ctx.out << "\n  screen " << eng::Screen::width() << "x" << eng::Screen::height() << " "
            << (eng::Screen::fullScreen() ? "full screen" : "windowed") << "\n";
    return true;
}

// Switches a toggle of the menu as the user's click would (its listeners hear it).
bool Switch(const std::string& name, const std::string& value, ScriptContext& ctx) {
    if (value != "on" && value != "off") return false;
    eng::SceneObject* o = MenuPart(name);
    auto* t = o ? o->GetComponent<eng::Toggle>() : nullptr;
    // A non-null t implies a non-null o, so this order of tests must stay. The toggle has to be
    // active together with its parents, since a user could not click it in a closed menu.
    if (!t || !o->activeInHierarchy()) return ctx.Fail("no shown toggle " + name + " in the settings menu"), false;
    // SetIsOn is called directly and not through a pointer event, so the lock has to be checked
    // here.
    if (!t->IsInteractable()) return ctx.Fail(name + " is locked"), false;
    t->SetIsOn(value == "on");
    return true;
}

// Collects the whole list before storing it, so one bad word leaves the previous languages in
// place. "languages 2 0" stores 2, 0 in that order; "languages 0 7" fails at 7 and stores nothing.
// Duplicates are kept.
bool Languages(const Args& a, ScriptContext& ctx) {
    std::vector<int> list;
    for (size_t i = 1; i < a.size(); ++i) {
        int index = 0;
        if (!ParseInt(a[i], index, ctx)) return false;
        if (index < 0 || index > 3) return ctx.Fail("no language " + a[i]), false;
        list.push_back(index);
    }
    // The word "languages" alone is a usage error, so the supported list can't be emptied from
    // here.
    if (list.empty()) return false;
    GlobalSettings::supportedLanguages() = list;
    return true;
}

bool Config(const Args& a, ScriptContext& ctx) {
    if (a.empty()) return Print(ctx);
    if (a.size() == 1 && a[0] == "show") return ConfigMenu::ShowConfigMenu(), true;
    if (a.size() == 1 && a[0] == "hide") return ConfigMenu::HideConfigMenu(), true;
    if (a.size() == 1 && a[0] == "toggle") return ConfigMenu::ToggleConfigMenu(), true;
    // Only the first word is tested because the number of indexes varies. The empty call was
    // handled at the top, so a[0] exists.
    if (a[0] == "languages") return Languages(a, ctx);
    if (a.size() == 3 && a[0] == "switch") return Switch(a[1], a[2], ctx);
    return false;
}

// "1366x768": at most 5 digits a side.
bool ParseSize(const std::string& word, eng::Resolution& r) {
    int w = 0, h = 0;
    char tail = 0;
    // Exactly two conversions must succeed. "1366x768" gives 2, "1366x768p" gives 3 because the
    // tail is read too, and "123456x7" gives 1, since the sixth digit stands where the x is
    // expected. Eleven characters are five digits, the x and five digits. r is written only on
    // success.
    if (word.size() > 11 || std::sscanf(word.c_str(), "%5dx%5d%c", &w, &h, &tail) != 2 || w < 1 || h < 1) return false;
    r = {w, h, 60};
    return true;
}

// Takes 1 to 64 sizes and parses them all before touching the screen, so a bad word leaves the
// offered resolutions as they were.
bool Display(const Args& a, ScriptContext& ctx) {
    if (a.empty() || a.size() > 64) return false;
    std::vector<eng::Resolution> list;
    for (const std::string& word : a) {
        eng::Resolution r;
        if (!ParseSize(word, r)) return ctx.Fail("not a size: " + word), false;
        list.push_back(r);
    }
    eng::Screen::SetResolutions(std::move(list));
    // The list has been moved from and must not be read again, so the answer is taken from Screen.
    // The count printed next is that of the words given, repeats included.
    eng::Resolution largest = eng::Screen::resolutions().back();
    ctx.out << "display: " << a.size() << " resolution(s), largest " << largest.width << "x" << largest.height << "\n";
    return true;
}

const CommandRegistrar commands[] = {
    {"config", "config | config show|hide|toggle | config languages N... | config switch NAME on|off", Config},
    {"display", "display WxH ...", Display},
};

}  // namespace
}  // namespace tomo::app
