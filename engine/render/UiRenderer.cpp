/*
 * Draws the interface: canvases on the screen, canvases seen by a camera, and the immediate-mode
 * overlay. Each canvas is collected into a list of items, its glyphs are rasterised, the items
 * become triangles in a shared UiBatch, and UiPipeline draws that batch before the next canvas
 * reuses it. Masks live on a stack while items are added; its depth is the stencil level children
 * are tested against. Init comes first, and DrawWorldSpace runs per camera while DrawScreenSpace
 * covers the canvases that need no camera.
 */
#include "engine/render/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/objects/SceneObject.h"
#include "engine/render/Gl.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/UiGl.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/layout/Overlay.h"
#include "engine/ui/text/Text.h"

namespace eng::render {

namespace {

// Two triangles sharing the diagonal from corner 0 to corner 2, for the corner order AddQuad
// writes.
constexpr uint32_t kQuad[6] = {0, 1, 2, 2, 3, 0};
constexpr float kScreenDepth = 10000;  // screen canvases keep children's z within this
constexpr int kLargestGlyph = 512;     // pixel size limit of rasterised glyphs

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// An object counts as enclosing itself, and a null object is enclosed by nothing.
bool Encloses(const SceneObject* ancestor, const SceneObject* o) {
    for (const SceneObject* p = o; p; p = p->parent())
        if (p == ancestor) return true;
    return false;
}

// The texture a graphic draws (null: its colour alone). Images name sprites, raw images textures.
std::shared_ptr<Texture> TextureOf(Graphic* g) {
    // Textures and sprites set at run time win over the path. A path on an Image is tried as a
    // sprite first and then as a plain texture; on a RawImage it is loaded as a texture directly.
    if (auto* raw = dynamic_cast<RawImage*>(g); raw && raw->runtimeTexture) return raw->runtimeTexture;
    if (auto* image = dynamic_cast<Image*>(g); image && image->runtimeSprite && image->runtimeSprite->texture)
        return image->runtimeSprite->texture;
    std::string path = g->texturePath();
    if (path.empty()) return nullptr;
    if (dynamic_cast<RawImage*>(g)) return LoadAsset<Texture2D>(path);
    if (auto sprite = LoadAsset<Sprite>(path); sprite && sprite->texture) return sprite->texture;
    return LoadAsset<Texture2D>(path);
}

// The camera a screen-space camera canvas is drawn by (its own, else the main camera).
const Camera* CanvasCamera(Canvas* c) {
    // The main camera stands in only when the canvas names none. A canvas whose own camera is
    // disabled gets null, not the main camera, and is then drawn on the screen by DrawnOnScreen's
    // rule.
    Camera* camera = c->worldCamera.get();
    if (!camera) camera = Camera::main();
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

// A camera canvas without a usable camera falls back to the overlay path. DrawWorldSpace skips it
// for the same reason, so it is not drawn twice.
bool DrawnOnScreen(Canvas* c) {
    return c->renderMode == RenderMode::ScreenSpaceOverlay ||
           (c->renderMode == RenderMode::ScreenSpaceCamera && !CanvasCamera(c));
}

// Screen pixels (the canvas's world space) to world space on the plane `distance` in front of
// the camera, filling its view.
Matrix4x4 CameraPlane(const Camera& camera, float distance, Vector2 screen) {
    // Builds the matrix from the plane's lower left corner and the world step of one pixel along
    // each axis. If the view is 16 units wide there and the screen 1920 pixels, ex is 1/120 unit
    // long and pixel 960 lands 8 units along. Both screen sizes must be non-zero, which
    // DrawWorldSpace checks.
    Vector3 o = camera.ViewportToWorldPoint({0, 0, distance});
    Vector3 ex = (camera.ViewportToWorldPoint({1, 0, distance}) - o) / screen.x;
    Vector3 ey = (camera.ViewportToWorldPoint({0, 1, distance}) - o) / screen.y;
    // Depth uses the length of a horizontal pixel step, so a child's z offset is scaled like its x
    // offset.
    Vector3 ez = camera.transform()->forward() * ex.magnitude();
    Matrix4x4 m = Matrix4x4::identity;
    m.SetColumn(0, {ex.x, ex.y, ex.z, 0});
    m.SetColumn(1, {ey.x, ey.y, ey.z, 0});
    m.SetColumn(2, {ez.x, ez.y, ez.z, 0});
    m.SetColumn(3, {o.x, o.y, o.z, 1});
    return m;
}

// The pixel size glyphs are rasterised at: the text's size times the canvas scale.
int RasterSize(int fontSize, float scale) {
    // Font size 14 at scale 1.5 gives 21 pixels. The lower limit keeps a tiny scale from rounding
    // to a size of 0.
    return std::clamp(static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)), 1, kLargestGlyph);
}

// Turns a rectangle measured from the top into one measured from the bottom: y 10 and height 30 on
// a screen 600 high give y 560.
Rect FromTopLeft(const Rect& r, float screenHeight) { return {r.x, screenHeight - r.y - r.height, r.width, r.height}; }

Color OverlayBackground(const ui::OverlayCommand& c) {
    Color b = c.style.background;
    // A pressed button is brightened by 0.2 per channel, capped at 1, with its alpha unchanged.
    if (c.kind == ui::OverlayCommand::Kind::Button && c.pressed)
        b = {std::min(1.0f, b.r + 0.2f), std::min(1.0f, b.g + 0.2f), std::min(1.0f, b.b + 0.2f), b.a};
    return b;
}

// The settings keep a plain pointer to the font, so the caller has to hold the font while they are
// in use.
TextSettings OverlayText(const ui::OverlayCommand& c, const Font& font, const Rect& area) {
    TextSettings s;
    s.font = &font;
    s.fontSize = c.style.fontSize;
    s.alignment = c.style.alignment;
    s.color = c.style.textColor;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    s.rect = area;
    return s;
}

}  // namespace

struct UiRenderer::Impl {
    UiPipeline pipeline;
    TextureCache ownTextures;
    // Points at the renderer's own cache until SetTextureCache supplies another, which is not
    // owned here.
    TextureCache* textures = &ownTextures;
    GlyphAtlas atlas;
    AtlasTextures atlasTextures;
    UiBatch batch;
    Stats stats;
    bool ready = false;

    // Masks whose children are being added: their graphic's index range closes the level.
    struct OpenMask {
        const SceneObject* owner;
        // Positions in the batch's index array, valid only until the batch is cleared; DrawCanvas
        // therefore clears masks along with it.
        uint32_t first, count;
    };
    // Innermost mask last. The size is the stencil level for the next item.
    std::vector<OpenMask> masks;

    void DrawCanvas(Canvas* root, const Matrix4x4& matrix, bool depthTest, float glyphScale);
    void Rasterise(const std::vector<GlyphQuad>& glyphs, const Font& font, float scale);
    void Prepare(const std::vector<ui::DrawItem>& items, float scale);
    void AddItem(const ui::DrawItem& item, float scale);
    void AddMesh(const ui::DrawItem& item, UiDrawState state);
    void AddText(const ui::DrawItem& item, Text& text, const UiDrawState& state, float scale);
    void AddGlyph(const GlyphQuad& q, const Font& font, float scale, const Matrix4x4& m, Color c, UiDrawState state);
    void AddQuad(const Rect& r, const Rect& uv, const Matrix4x4& m, Color c, const UiDrawState& state);
    void CloseMasks(const SceneObject* next);
    void DrawOverlay(Vector2 screen, const Matrix4x4& matrix);
};

// --- canvases -----------------------------------------------------------------------------------

void UiRenderer::Impl::DrawCanvas(Canvas* root, const Matrix4x4& matrix, bool depthTest, float scale) {
    // Items are expected in drawing order with a mask ahead of its descendants, since the mask
    // stack is built in a single pass.
    std::vector<ui::DrawItem> items;
    ui::CollectCanvas(root, items);
    if (items.empty()) return;
    // Every glyph first: a page that grows while the batch is built would move earlier uvs.
    Prepare(items, scale);
    batch.Clear();
    masks.clear();
    bool masked = false;
    for (const ui::DrawItem& item : items) {
        masked |= item.isMaskGraphic;
        AddItem(item, scale);
    }
    // Closes the masks still open after the last item.
    CloseMasks(nullptr);
    // Levels count up from 0, so leftovers from an earlier canvas must go first. glClear obeys the
    // stencil write mask, hence the full mask before it. Canvases without masks skip the cost.
    if (masked) {
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    stats.drawCalls += pipeline.Draw(batch, matrix, depthTest);
    ++stats.canvases;
}

// The returned glyph is ignored; the point is to have it in the atlas. The size must come from
// RasterSize as in AddGlyph, otherwise the later lookup asks for a different glyph.
void UiRenderer::Impl::Rasterise(const std::vector<GlyphQuad>& glyphs, const Font& font, float scale) {
    for (const GlyphQuad& q : glyphs)
        if (q.fontSize > 0) atlas.Glyph(font, q.style, RasterSize(q.fontSize, scale), q.character);
}

void UiRenderer::Impl::Prepare(const std::vector<ui::DrawItem>& items, float scale) {
    for (const ui::DrawItem& item : items)
        if (auto* text = dynamic_cast<Text*>(item.graphic))
            if (const Font* font = text->resolvedFont()) Rasterise(text->glyphs(), *font, scale);
}

void UiRenderer::Impl::AddItem(const ui::DrawItem& item, float scale) {
    const SceneObject* o = item.graphic->gameObject();
    // Masks that do not enclose this object are closed first, so the level below counts just the
    // ones around it.
    CloseMasks(o);
    UiDrawState state;
    state.clipped = item.clipped;
    state.clip = item.clipRect;
    state.level = static_cast<int>(masks.size());
    state.stencil = masks.empty() ? StencilMode::Off : StencilMode::Test;
    // An outer mask at level 0 raises its pixels to 1, its children test for 1, and a mask among
    // them raises 1 to 2. A hidden mask graphic writes no colour but still marks the stencil, and
    // the alpha clip gives the mask the graphic's shape, not its quad's.
    if (item.isMaskGraphic) {
        state.stencil = StencilMode::Push;
        state.colorWrite = !item.hiddenMaskGraphic;
        state.alphaClip = true;
    }
    uint32_t first = batch.indexCount();
    if (auto* text = dynamic_cast<Text*>(item.graphic))
        AddText(item, *text, state, scale);
    else
        AddMesh(item, state);
    // Pushed after its own graphic was added, so the graphic is not tested against itself. A mask
    // that added no triangles is pushed too: no pixel reaches its level, so its children stay
    // invisible.
    if (item.isMaskGraphic) masks.push_back({o, first, batch.indexCount() - first});
    ++stats.graphics;
}

// A mask's level ends after its last descendant: its graphic is drawn again, lowering it.
void UiRenderer::Impl::CloseMasks(const SceneObject* next) {
    // Works from the innermost mask outwards and stops at the first one that still encloses the
    // next object. A null next closes the whole stack.
    while (!masks.empty() && (!next || !Encloses(masks.back().owner, next))) {
        // Copied, because pop_back destroys the element.
        OpenMask m = masks.back();
        masks.pop_back();
        // The level, clip rectangle and alpha clip stay as they were for Push, so the same pixels
        // are lowered again. Colour is off, or the graphic would be painted over its children.
        batch.Repeat(m.first, m.count, [](UiDrawState& s) {
            s.stencil = StencilMode::Pop;
            s.colorWrite = false;
        });
    }
}

// The state is taken by value because the texture is filled in here. Positions are moved to canvas
// space on the CPU, which lets items with different transforms share one run.
void UiRenderer::Impl::AddMesh(const ui::DrawItem& item, UiDrawState state) {
    UIMesh mesh = item.graphic->mesh();
    if (mesh.indices.empty()) return;
    state.texture = textures->Get(TextureOf(item.graphic));
    std::vector<UiVertex> vertices;
    vertices.reserve(mesh.vertices.size());
    for (const UIVertex& v : mesh.vertices)
        vertices.push_back({item.localToWorld.MultiplyPoint3x4(v.position), Multiply(v.color, item.color), v.uv});
    batch.Add(state, vertices, mesh.indices);
}

void UiRenderer::Impl::AddText(const ui::DrawItem& item, Text& text, const UiDrawState& state, float scale) {
    const Font* font = text.resolvedFont();
    if (!font) return;
    UIMesh mesh = text.mesh();  // one quad per glyph, coloured by the rich-text tags
    const std::vector<GlyphQuad>& glyphs = text.glyphs();
    // With exactly four vertices per glyph, the first vertex of a quad gives the glyph's colour.
    // Any other count breaks that pairing, and the colour stored with the glyph is used.
    bool coloured = mesh.vertices.size() == glyphs.size() * 4;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        Color c = coloured ? mesh.vertices[i * 4].color : glyphs[i].color;
        AddGlyph(glyphs[i], *font, scale, item.localToWorld, Multiply(c, item.color), state);
    }
}

// The glyph's bitmap placed against the quad's ink box: quads moved by modifiers move it, and
// quads they resized scale it by the same factors.
void UiRenderer::Impl::AddGlyph(const GlyphQuad& q, const Font& font, float scale, const Matrix4x4& m, Color c,
                                UiDrawState state) {
    if (q.fontSize <= 0) return;
    int size = RasterSize(q.fontSize, scale);
    const AtlasGlyph& g = atlas.Glyph(font, q.style, size, q.character);
    if (g.empty()) return;
    // The ink box is taken at the unscaled font size, the size the quad was laid out in, while the
    // bitmap has the raster size.
    const GlyphMetrics& ink = font.Face(q.style).Glyph(q.character, q.fontSize);
    // A quad stretched to 12 units around ink 10 wide gives sx 1.2. Empty ink gives a factor of 1
    // and avoids a division by zero.
    const float sx = ink.width > 0 ? q.rect.width / ink.width : 1, sy = ink.height > 0 ? q.rect.height / ink.height : 1;
    // Derived from the rounded and clamped size, not from scale, so the glyph keeps its laid-out
    // size. Font size 400 at scale 2 is rasterised at 512, k is 1.28, and the bitmap is simply
    // magnified.
    float k = static_cast<float>(size) / static_cast<float>(q.fontSize);  // raster pixels per unit
    Rect r{q.rect.xMin() + g.inkOffset.x / k * sx, q.rect.yMin() + g.inkOffset.y / k * sy,
           static_cast<float>(g.width) / k * sx, static_cast<float>(g.height) / k * sy};
    // Fetched after the glyph lookup, so a page that just received the glyph is uploaded with it.
    state.texture = atlasTextures.Get(atlas, g.page);
    AddQuad(r, atlas.UvOf(g), m, c, state);
}

// Corners run from minimum x and y, through maximum y, to maximum x, the order kQuad relies on;
// the smaller v goes with the smaller y.
void UiRenderer::Impl::AddQuad(const Rect& r, const Rect& uv, const Matrix4x4& m, Color c, const UiDrawState& state) {
    UiVertex v[4] = {
        {m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0}), c, {uv.xMin(), uv.yMin()}},
        {m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0}), c, {uv.xMin(), uv.yMax()}},
        {m.MultiplyPoint3x4({r.xMax(), r.yMax(), 0}), c, {uv.xMax(), uv.yMax()}},
        {m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0}), c, {uv.xMax(), uv.yMin()}},
    };
    batch.Add(state, v, kQuad);
}

// --- the immediate-mode overlay -----------------------------------------------------------------

void UiRenderer::Impl::DrawOverlay(Vector2 screen, const Matrix4x4& matrix) {
    const auto& commands = ui::Overlay::commands();
    std::shared_ptr<Font> font = Font::Default();
    if (commands.empty()) return;
    // Parallel to commands: a command without text, or a missing font, leaves an empty layout at
    // its position.
    std::vector<TextLayout> texts(commands.size());
    for (size_t i = 0; i < commands.size(); ++i)
        if (font && !commands[i].text.empty()) {
            // Layout and rasterising finish for the whole overlay before the first quad is added,
            // for the same reason as in DrawCanvas. The scale is 1 because the rectangles are
            // already in screen units.
            texts[i] = TextGenerator::Generate(commands[i].text, OverlayText(commands[i], *font, FromTopLeft(commands[i].rect, screen.y)));
            Rasterise(texts[i].glyphs, *font, 1);
        }
    batch.Clear();
    UiDrawState plain;
    plain.texture = textures->white();
    for (size_t i = 0; i < commands.size(); ++i) {
        const ui::OverlayCommand& c = commands[i];
        if (c.style.drawBackground)
            AddQuad(FromTopLeft(c.rect, screen.y), {0, 0, 1, 1}, Matrix4x4::identity, OverlayBackground(c), plain);
        // Without a font the glyph lists are empty, so the null pointer is not dereferenced. Text
        // follows its own background, and later commands cover earlier ones.
        for (const GlyphQuad& q : texts[i].glyphs) AddGlyph(q, *font, 1, Matrix4x4::identity, q.color, plain);
    }
    stats.drawCalls += pipeline.Draw(batch, matrix, false);
}

// --- public -------------------------------------------------------------------------------------

UiRenderer::UiRenderer() : impl_(std::make_unique<Impl>()) {}
UiRenderer::~UiRenderer() = default;

// After a failure both drawing methods return at once.
bool UiRenderer::Init(std::string* error) {
    impl_->ready = impl_->pipeline.Init(error);
    return impl_->ready;
}

// Null goes back to the renderer's own cache. A cache passed in must stay alive for as long as it
// is set.
void UiRenderer::SetTextureCache(TextureCache* cache) { impl_->textures = cache ? cache : &impl_->ownTextures; }
GlyphAtlas& UiRenderer::glyphAtlas() { return impl_->atlas; }
const UiRenderer::Stats& UiRenderer::stats() const { return impl_->stats; }
void UiRenderer::ResetStats() { impl_->stats = {}; }

void UiRenderer::DrawScreenSpace(int width, int height) {
    if (!impl_->ready || width <= 0 || height <= 0) return;
    // Layout is brought up to date before the screen size and the canvases are read.
    ui::EnsureLayout();
    // Screen canvases are laid out over the toolkit's screen; they fill the framebuffer.
    Vector2 screen = ui::ScreenSize();
    // The framebuffer size is used only when the toolkit reports no usable screen size.
    if (screen.x <= 0 || screen.y <= 0) screen = {static_cast<float>(width), static_cast<float>(height)};
    Matrix4x4 ortho = Matrix4x4::Ortho(0, screen.x, 0, screen.y, -kScreenDepth, kScreenDepth);
    for (Canvas* c : ui::CanvasesInDrawOrder())
        if (DrawnOnScreen(c)) impl_->DrawCanvas(c, ortho, false, c->scaleFactor());
    // Drawn last, and without a depth test, so it lies over the canvases.
    impl_->DrawOverlay(screen, ortho);
    // A cache supplied from outside is left for its owner to sweep.
    if (impl_->textures == &impl_->ownTextures) impl_->ownTextures.Sweep();
}

void UiRenderer::DrawWorldSpace(const Camera& camera, const Matrix4x4& viewProjection) {
    if (!impl_->ready) return;
    ui::EnsureLayout();
    Vector2 screen = ui::ScreenSize();
    // World canvases are filtered by layer: layer 5 is drawn when bit 5 of the camera's culling
    // mask is set, and & 31 keeps the shift within 32 bits. Their glyphs are rasterised at scale
    // 1.
    for (Canvas* c : ui::CanvasesInDrawOrder()) {
        // The product applies CameraPlane first, taking pixels to the world, and then the camera's
        // projection. The size checks protect the divisions in CameraPlane.
        if (c->renderMode == RenderMode::ScreenSpaceCamera && CanvasCamera(c) == &camera && screen.x > 0 && screen.y > 0)
            impl_->DrawCanvas(c, viewProjection * CameraPlane(camera, c->planeDistance, screen), true, c->scaleFactor());
        else if (c->renderMode == RenderMode::WorldSpace &&
                 ((static_cast<uint32_t>(camera.cullingMask) >> (c->gameObject()->layer & 31)) & 1u))
            impl_->DrawCanvas(c, viewProjection, true, 1);
    }
}

}  // namespace eng::render
