// Optics and image commands of the player's scripts: a mirror's reflection state, a renderer's
// main texture, one image filter applied to an object's picture, and a pixel of the last frame.
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "apps/tomo/Script.h"
#include "apps/tomo/commands/kits/ImageFilters.h"
#include "apps/tomo/commands/scene/RenderCommands.h"
#include "engine/codec/ScreenCapture.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/cameras/Screen.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/text/Culture.h"
#include "kits/science/images/CustomCompositeBlur.h"
#include "kits/science/optics/DualMirrorCameraAdapter.h"
#include "kits/science/optics/DualMirrorReflection.h"
#include "kits/science/optics/MirrorReflection.h"
#include "kits/science/optics/MirroringBehaviour.h"

namespace tomo::app {
namespace {

using eng::Texture2D;
using TexturePtr = std::shared_ptr<Texture2D>;

std::string Fixed(float v) { return eng::FormatNumber(v, "F2"); }

std::string Triple(eng::Vector3 v) { return "(" + Fixed(v.x) + ", " + Fixed(v.y) + ", " + Fixed(v.z) + ")"; }
// Alpha is dropped; red, green and blue print in the same form as a point.
std::string Triple(eng::Color c) { return Triple(eng::Vector3{c.r, c.g, c.b}); }

// Prints the error itself when nothing is found, so callers just return false on null.
eng::SceneObject* Resolve(const std::string& path, ScriptContext& ctx) {
    eng::SceneObject* o = ResolvePath(path);
    if (!o) ctx.Fail("no object '" + path + "'");
    return o;
}

// "mirror PATH: cameras 1 (Mirror for Main Camera) mask -17 renders 3 proj (a b c d | ...)"
bool Mirror(const Args& a, ScriptContext& ctx) {
    // A wrong number of words prints no error here: on false, RunScript adds the usage line, which
    // is explanation enough.
    if (a.size() != 1) return false;
    eng::SceneObject* o = Resolve(a[0], ctx);
    if (!o) return false;
    // The first component found in the chain below decides the report. The two reflection kinds
    // fill in these three values for the shared line at the end; the other two print a line of
    // their own and return early.
    eng::Camera* camera = nullptr;
    int count = 0;
    // Stays the identity for a dual mirror that has no renderer or no material to read the matrix
    // from.
    eng::Matrix4x4 proj = eng::Matrix4x4::identity;
    if (auto* m = o->GetComponent<MirrorReflection>()) {
        count = m->reflectionCameraCount();
        if (eng::SceneObject* c = m->reflectionCameraObject()) camera = c->GetComponent<eng::Camera>();
        proj = m->GetLastProj();
    } else if (auto* d = o->GetComponent<DualMirrorReflection>()) {
        count = d->reflectionCameraCount();
        camera = d->reflectionCamera();
        if (auto* r = o->GetComponent<eng::Renderer>(); r && r->sharedMaterial())
            proj = r->sharedMaterial()->GetMatrix("_ProjMatrix");
    } else if (auto* adapter = o->GetComponent<DualMirrorCameraAdapter>()) {
        // The adapter has no camera or matrix to report here, only where its own transform stands
        // and which way it faces.
        const eng::Transform* t = adapter->transform();
        ctx.out << "mirror " << a[0] << ": viewer image at " << Triple(t->position()) << " facing "
                << Triple(t->forward()) << "\n";
        return true;
    } else if (auto* b = o->GetComponent<MirroringBehaviour>()) {
        // This position is relative to the image's parent, unlike the adapter's above. Without an
        // image the line reads none, at zero.
        const eng::Vector3 p = b->toMirror ? b->toMirror->transform()->localPosition() : eng::Vector3::zero;
        ctx.out << "mirror " << a[0] << ": image " << (b->toMirror ? b->toMirror->name : std::string("none")) << " at ("
                << Fixed(p.x) << ", " << Fixed(p.y) << ", " << Fixed(p.z) << ")\n";
        return true;
    } else {
        ctx.Fail("'" + a[0] + "' has no mirror");
        return false;
    }
    ctx.out << "mirror " << a[0] << ": cameras " << count;
    if (camera) {
        ctx.out << " (" << camera->gameObject()->name << ") mask " << camera->cullingMask << " renders "
                << camera->manualRenderCount();
    }
    // Written row by row, with a bar between rows and a space between columns: the identity starts
    // 1.00 0.00 0.00 0.00 | 0.00 1.00.
    ctx.out << " proj (";
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) ctx.out << (row || col ? (col ? " " : " | ") : "") << Fixed(proj(row, col));
    ctx.out << ")\n";
    return true;
}

// The pointer is borrowed from the renderer's shared material, so use it only while the renderer
// still holds that material. Null when there is no renderer or no material.
eng::Material* MaterialOf(eng::SceneObject& o) {
    auto* r = o.GetComponent<eng::Renderer>();
    return r && r->sharedMaterial() ? r->sharedMaterial().get() : nullptr;
}

// "texture PATH: NAME 512x512 offset (0.00, 0.50) scale (1.00, 1.00) centre (r, g, b)" (the centre
// pixel of a picture)
bool TextureCommand(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    eng::SceneObject* o = Resolve(a[0], ctx);
    if (!o) return false;
    eng::Material* m = MaterialOf(*o);
    // Fail returns nothing, so the comma expression prints the message and then yields false for
    // the handler's result.
    if (!m) return ctx.Fail("'" + a[0] + "' has no material"), false;
    auto t = m->mainTexture();
    const eng::Vector2 offset = m->mainTextureOffset(), scale = m->mainTextureScale();
    ctx.out << "texture " << a[0] << ": " << (t ? "\"" + t->name + "\" " + std::to_string(t->width()) + "x" +
                                                       std::to_string(t->height())
                                                 : std::string("none"))
            << " offset (" << Fixed(offset.x) << ", " << Fixed(offset.y) << ") scale (" << Fixed(scale.x) << ", "
            << Fixed(scale.y) << ")";
    // The main texture may be of a kind without readable pixels, which makes the cast null, and
    // the size test keeps GetPixel off an empty picture. In both cases the centre is left out and
    // the command still succeeds. A 512x512 picture is read at 256, 256.
    if (auto picture = std::dynamic_pointer_cast<Texture2D>(t); picture && picture->width() > 0 && picture->height() > 0)
        ctx.out << " centre " << Triple(picture->GetPixel(picture->width() / 2, picture->height() / 2));
    ctx.out << "\n";
    return true;
}

// The picture an object shows: its renderer's own material's main texture. The first filter
// keeps the original, so each filter works on the picture as the book has it.
struct Originals {
    // Keyed by the object; the shared pointer keeps the original picture alive after the material
    // has been given a filtered one.
    std::map<eng::SceneObject*, TexturePtr> pictures;
};

bool FilterCommand(const Args& a, ScriptContext& ctx) {
    if (a.size() < 2 || a.size() > 3) return false;
    eng::SceneObject* o = Resolve(a[0], ctx);
    if (!o) return false;
    const ImageFilter* filter = FindImageFilter(a[1]);
    if (!filter) return ctx.Fail("unknown filter '" + a[1] + "'"), false;
    // Used when ARG is left out, so filter PATH Pixelate runs with a size of 1.
    float arg = 1;
    if (a.size() == 3 && !ParseFloat(a[2], arg, ctx)) return false;
    auto* r = o->GetComponent<eng::Renderer>();
    if (!r || !r->sharedMaterial()) return ctx.Fail("'" + a[0] + "' has no material"), false;
    // A reference into the map, so the next line fills the entry in place. Running Sepia and then
    // Negative on one object therefore shows the negative of the original. If the texture is not a
    // Texture2D the entry stays null, and a later filter command looks again.
    TexturePtr& original = ctx.engine.Subsystem<Originals>().pictures[o];
    if (!original) original = std::dynamic_pointer_cast<Texture2D>(r->sharedMaterial()->mainTexture());
    if (!original) return ctx.Fail("'" + a[0] + "' shows no picture"), false;
    TexturePtr result = (*filter)(original, arg);
    r->material()->SetMainTexture(result);
    const eng::Color c = result->GetPixel(result->width() / 2, result->height() / 2);
    // The word unchanged means that the filter handed back the very same texture object; a new
    // picture with equal pixels does not count.
    ctx.out << "filter " << a[1] << " on " << a[0] << ": " << result->width() << "x" << result->height()
            << " centre (" << Fixed(c.r) << ", " << Fixed(c.g) << ", " << Fixed(c.b) << ")"
            << (result == original ? " unchanged" : "") << "\n";
    return true;
}

// "blur PATH: photos 1 taken, Linear Far ammount 3, loading hidden, photo 320x180"
bool Blur(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    eng::SceneObject* o = Resolve(a[0], ctx);
    if (!o) return false;
    auto* b = o->GetComponent<CustomCompositeBlur>();
    if (!b) return ctx.Fail("'" + a[0] + "' has no composite blur"), false;
    // Indexed by the enum values of blurType and blurArea, so the names must stay in the enums'
    // order, and a new kind needs its name added here.
    static constexpr const char* kKinds[] = {"Linear", "Cross", "PixelSkip"};
    static constexpr const char* kAreas[] = {"Near", "Far"};
    const eng::SceneObject* loading = b->loadingIndicator.get();
    ctx.out << "blur " << a[0] << ": photos " << b->photosTaken() << (b->isPhotoTaken ? " taken" : " pending") << ", "
            << kKinds[static_cast<int>(b->blurType)] << " " << kAreas[static_cast<int>(b->blurArea)] << " ammount "
            << b->ammount << ", loading " << (loading ? (loading->activeSelf() ? "shown" : "hidden") : "none");
    // The size is printed only once a final photo exists.
    if (const auto& photo = b->final()) ctx.out << ", photo " << photo->width() << "x" << photo->height();
    ctx.out << "\n";
    return true;
}

// X, Y in screen pixels from the bottom left.
bool Pixel(const Args& a, ScriptContext& ctx) {
    if (a.size() != 2) return false;
    int x = 0, y = 0;
    if (!ParseInt(a[0], x, ctx) || !ParseInt(a[1], y, ctx)) return false;
    // Without a shot session the command still succeeds, so a script with pixel lines adds no
    // failures when run without --shots.
    if (!ShotSession::current()) {
        ctx.out << "pixel " << x << " " << y << " skipped: the player runs without --shots\n";
        return true;
    }
    eng::Bitmap frame = eng::ScreenCapture::Capture(eng::Screen::width(), eng::Screen::height());
    if (!frame.valid() || x < 0 || y < 0 || x >= frame.width || y >= frame.height)
        return ctx.Fail("pixel " + std::to_string(x) + " " + std::to_string(y) + " is off the screen"), false;
    // Scripts count Y from the bottom while the bitmap's rows run from the top, so the row is
    // flipped: in a frame 720 high, Y 0 reads row 719 and Y 719 reads row 0.
    const uint8_t* p = frame.pixel(x, frame.height - 1 - y);
    // The casts make the stream print numbers; a uint8_t would come out as a character.
    ctx.out << "pixel " << x << " " << y << ": " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]) << "\n";
    return true;
}

// Constructing these entries registers the commands before main. A name used here must not be
// registered elsewhere, since the later registration would replace the earlier one.
const CommandRegistrar commands[] = {
    {"mirror", "mirror PATH (reflection cameras, mask, last projection, renders; or a mirrored object's image)", Mirror},
    {"texture", "texture PATH (main texture's name, size, offset, scale)", TextureCommand},
    {"filter", "filter PATH NAME [ARG] (one image filter on PATH's picture, shown there)", FilterCommand},
    {"blur", "blur PATH (a composite blur's photos, kind, area, radius, loading indicator)", Blur},
    {"pixel", "pixel X Y (the last frame's colour with --shots, else skipped)", Pixel},
};

}  // namespace
}  // namespace tomo::app
