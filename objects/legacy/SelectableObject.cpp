/*
 * Implements a selectable object that can be highlighted, switched between solid and transparent
 * looks, and swapped to a detail view. Setup runs once on demand: the query and change methods
 * first go through EnsureInitialized, so they also work before Awake. Colours arrive as values or
 * as text resolved by EvalColor, and the last one is kept for GetLastHighlightColor. Detail
 * changes are passed on to the scene's lesson hook. ConvertToCamGroup copies the camera limits
 * into an MCTGDefault component on the same object.
 */
#include "objects/legacy/SelectableObject.h"

#include <algorithm>
#include <array>

#include "camera/selection/reactions/MCTGDefault.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/text/Culture.h"
#include "lessons/UniqueLessonManager.h"
#include "objects/animation/AnimatorControl.h"
#include "objects/legacy/HitboxScript.h"

namespace tomo {

TOMO_REGISTER(SelectableObject, eng::Behaviour,
              fields(center, idealObservationDistance, minObservationDistance, maxObservationDistance, ID,
                     shouldLimitCameraRotation, minRotationX, maxRotationX, minRotationY, maxRotationY, hitboxes,
                     highlights, showAnimationBar, animatorControl, cameraGuideForAnimation, cameraTargetForAnimation,
                     transparencySetup, detailSetup, canHighlight, canAlpha, canShowDetail),
              methods(Initialize, SetTransparent, ShowDetail, ConvertToCamGroup))

namespace {

struct NamedColor {
    std::string_view name;
    eng::Color color;
};

// Names match exactly, including case: "lightBlue" is found, "lightblue" is not.
constexpr std::array<NamedColor, 10> kNamedColors{{
    {"yellow", {1, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},
    {"green", {0, 1, 0, 1}},
    {"red", {1, 0, 0, 1}},
    {"orange", {1, 0.6f, 0, 1}},
    {"purple", {1, 0, 1, 1}},
    {"lightBlue", {0.5f, 0.5f, 1, 1}},
    {"lightGreen", {0.45f, 1, 0.45f, 1}},
    {"pink", {1, 0.5f, 0.5f, 1}},
    {"brown", {0.77f, 0.43f, 0.16f, 1}},
}};

// The answer for text that is neither a listed name nor six hex digits; slightly darker in green
// than the listed "yellow".
constexpr eng::Color kFallbackYellow{1, 0.9215686f, 0.0156863f, 1};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Six hexadecimal digits as opaque RRGGBB; false when any digit is not hexadecimal.
bool ReadHexColor(std::string_view text, eng::Color& out) {
    // The text must hold at least six characters, which EvalColor checks first. Digits gather in a
    // local array so that `out` stays untouched on failure. "FF8000" gives 255/255, 128/255 and
    // 0/255.
    float channels[3];
    for (int i = 0; i < 3; ++i) {
        int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], 1};
    return true;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Truncates instead of rounding: 0.5 gives 127.5, then 127, then "7F". The clamp keeps both table
// indexes within 0 to 15.
std::string TwoHexDigits(float channel) {
    int v = std::clamp(static_cast<int>(channel * 255), 0, 255);
    return {kHexDigits[v / 16], kHexDigits[v % 16]};
}

std::string OneDecimal(float v) { return eng::FormatNumber(v, "F1"); }

// Outline colour on every material, the main colour (own alpha kept) on the first, and the
// object shown or hidden; an object without a renderer is left alone.
void ApplyHighlight(eng::SceneObject* o, bool on, eng::Color c) {
    auto* renderer = o ? o->GetComponent<eng::Renderer>() : nullptr;
    if (!renderer) return;
    const auto& materials = renderer->materials();
    for (const auto& m : materials)
        if (m) m->SetColor("_OutlineColor", c);
    // Only the first material is tinted; its alpha is kept so that a see-through highlight stays
    // see-through.
    if (!materials.empty() && materials[0] && materials[0]->HasProperty("_Color"))
        materials[0]->SetColor({c.r, c.g, c.b, materials[0]->color().a});
    o->SetActive(on);
}

// Copies shader, colour and texture into the existing material, so the renderer keeps its own
// material objects and the source stays unchanged.
void TakeLook(eng::Material& m, const eng::Material& from) {
    m.SetShader(from.shaderName());
    m.SetColor(from.color());
    m.SetMainTexture(from.mainTexture());
}

}  // namespace

// Listed names win over hex digits. Hex text has no leading "#": "#FF8000" has seven characters
// and falls back to yellow.
eng::Color SelectableObject::EvalColor(std::string_view name) {
    for (const NamedColor& named : kNamedColors)
        if (named.name == name) return named.color;
    eng::Color hex;
    if (name.size() == 6 && ReadHexColor(name, hex)) return hex;
    return kFallbackYellow;
}

void SelectableObject::Awake() { EnsureInitialized(); }

void SelectableObject::EnsureInitialized() {
    if (!initialized) Initialize();
}

// Looks at direct children only. With several of the same name, `last` picks the last one,
// otherwise the first; null when there is none.
eng::SceneObject* SelectableObject::DirectChild(std::string_view wanted, bool last) const {
    eng::SceneObject* found = nullptr;
    for (eng::SceneObject* child : gameObject()->children()) {
        if (child->name != wanted) continue;
        found = child;
        if (!last) break;
    }
    return found;
}

// A center set by the scene is kept, and a filled `highlights` list takes the place of the
// "Highlight" child.
void SelectableObject::FindChildren(bool takeHighlight) {
    if (!center) center = DirectChild("Center", false);
    if (takeHighlight && highlights.empty())
        if (eng::SceneObject* h = DirectChild("Highlight", true)) highlight = h;
}

void SelectableObject::Initialize() {
    // Set before the work, so an EnsureInitialized call reached during it returns at once instead
    // of starting over.
    initialized = true;
    uniqueManager = UniqueLessonManager::Instance();
    // Initialize can be called again by name, so the child found earlier is dropped before the new
    // search.
    highlight.reset();
    FindChildren(true);
    for (const auto& box : hitboxes)
        if (eng::SceneObject* o = box.get()) o->AddComponent<HitboxScript>()->sel = this;
}

eng::Transform* SelectableObject::GetCenter() {
    EnsureInitialized();
    // Searches again because the child may have appeared since setup; without one, the object's
    // own transform serves.
    if (!center) FindChildren(false);
    eng::SceneObject* c = center.get();
    return c ? c->transform() : transform();
}

// The id depends on the current position and the ancestors' names, so moving or reparenting
// changes it. "Bone" at (1, 2.5, 0) under "Leg" under "SceneObjects" gives "Bonep(1.0, 2.5,
// 0.0)Leg".
std::string SelectableObject::GetUniqueID() {
    EnsureInitialized();
    std::string id = ID.empty() ? gameObject()->name : ID;
    eng::Vector3 p = transform()->position();
    id += "p(" + OneDecimal(p.x) + ", " + OneDecimal(p.y) + ", " + OneDecimal(p.z) + ")";
    for (eng::SceneObject* a = gameObject()->parent(); a && a->name != "SceneObjects"; a = a->parent()) id += a->name;
    return id;
}

void SelectableObject::Highlight(bool on, eng::Color c) {
    EnsureInitialized();
    if (!canHighlight) return;
    HighlightSingle(on, c);
    // The search includes inactive objects and this one, hence the check against `this`. Only this
    // object's canHighlight counts; the selectables below follow regardless of theirs.
    for (SelectableObject* below : gameObject()->GetComponentsInChildren<SelectableObject>(true))
        if (below != this) below->HighlightSingle(on, c);
}

void SelectableObject::Highlight(bool on, std::string_view colorName) { Highlight(on, EvalColor(colorName)); }

void SelectableObject::HighlightSingle(bool isHighlighted, eng::Color color) {
    EnsureInitialized();
    // Recorded when switching off too, so the last colour may belong to a highlight that is
    // hidden.
    lastHighlightColor = color;
    ApplyHighlight(highlight.get(), isHighlighted, color);
    for (const auto& h : highlights) ApplyHighlight(h.get(), isHighlighted, color);
}

void SelectableObject::HighlightSingle(bool isHighlighted, std::string_view colorName) {
    HighlightSingle(isHighlighted, EvalColor(colorName));
}

// The single highlight child decides if there is one, else the first list entry stands for the
// whole list. A highlight under an inactive parent counts as off.
bool SelectableObject::IsHighlighted() {
    EnsureInitialized();
    if (eng::SceneObject* h = highlight.get()) return h->activeInHierarchy();
    eng::SceneObject* first = highlights.empty() ? nullptr : highlights.front().get();
    return first && first->activeInHierarchy();
}

std::string SelectableObject::GetLastHighlightColor() {
    EnsureInitialized();
    return TwoHexDigits(lastHighlightColor.r) + TwoHexDigits(lastHighlightColor.g) + TwoHexDigits(lastHighlightColor.b);
}

void SelectableObject::SetTransparent(bool transparent) {
    EnsureInitialized();
    if (!canAlpha) return;
    isAlpha = transparent;
    for (const AlphableObject& alphable : transparencySetup.alphableObjects) {
        // An entry lacking the material for the requested state keeps its present look.
        const eng::Material* from = (transparent ? alphable.alphaMaterial : alphable.solidMaterial).get();
        if (!from) continue;
        for (const auto& r : alphable.objectsToSwitchMaterials)
            if (eng::Renderer* renderer = r.get())
                for (const auto& m : renderer->materials())
                    if (m) TakeLook(*m, *from);
    }
}

bool SelectableObject::IsTransparent() {
    EnsureInitialized();
    return canAlpha && isAlpha;
}

void SelectableObject::ShowDetail(bool show) {
    EnsureInitialized();
    // A repeated request stops here, so the hook hears of real changes only.
    if (!canShowDetail || isShowingDetail == show) return;
    // Stored before objects switch and the hook runs, so code they trigger already reads the new
    // state.
    isShowingDetail = show;
    // Only the renderers are switched off; their objects stay active, unlike the detail objects
    // below.
    for (const auto& r : detailSetup.objectsToHide)
        if (eng::Renderer* renderer = r.get()) renderer->SetEnabled(!show);
    for (const auto& o : detailSetup.objectsToActivate)
        if (eng::SceneObject* object = o.get()) object->SetActive(show);
    if (UniqueLessonManager* hook = uniqueManager.get()) hook->CrossSectionHasChanged(this, show);
}

bool SelectableObject::IsShowingDetail() {
    EnsureInitialized();
    return isShowingDetail;
}

void SelectableObject::ConvertToCamGroup() {
    EnsureInitialized();
    auto* setup = gameObject()->AddComponent<MCTGDefault>();
    // Without the flag, the new component keeps its own default rotation limits.
    if (shouldLimitCameraRotation) {
        setup->maxY = maxRotationY;
        setup->minY = minRotationY;
        setup->maxX = maxRotationX;
        setup->minX = minRotationX;
    }
    // Takes the last "Center" child and ignores the `center` field, while FindChildren takes the
    // first.
    eng::SceneObject* c = DirectChild("Center", true);
    eng::Transform* centre = c ? c->transform() : transform();
    setup->center = centre;
    setup->minDist = minObservationDistance;
    setup->maxDist = maxObservationDistance;
    eng::SceneObject* anchor = eng::SceneObject::Create("CamPos", gameObject());
    if (!anchor) return;
    // Placed in front of the centre along its forward axis: centre (0, 1, 0), forward (0, 0, 1)
    // and distance 2 give (0, 1, 2).
    anchor->transform()->SetPosition(centre->position() + centre->forward() * idealObservationDistance);
    setup->cameraPosition = anchor->transform();
}

}  // namespace tomo
