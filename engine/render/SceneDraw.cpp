/*
 * Turns one camera's view of the scene into ordered OpenGL draws. Draw refills a list of items:
 * meshes point at cached GPU copies, while lines, trails and particles are appended as loose
 * triangles to one vertex stream, uploaded once per collection. The sorted list is then drawn item
 * by item, and state that differs between items is set again for each, since GL carries it over.
 * Geometry and lights both read component lists that are searched again only when the hierarchy's
 * version changes. Init has to succeed before Draw, and EndFrame belongs after the last camera,
 * because items hold bare pointers into the mesh cache.
 */
#include "engine/render/SceneDraw.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/objects/Hierarchy.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/scene3d/cameras/Camera.h"
#include "engine/scene3d/looks/Light.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/RenderState.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "engine/scene3d/meshes/Renderers.h"

namespace eng::render {
namespace {

constexpr size_t kStride = sizeof(Vertex);
// 3 position, 3 normal, 2 uv and 4 colour floats make 12, or 48 bytes. Padding or a new field
// would break the layout below, so it stops the build here.
static_assert(kStride == 12 * sizeof(float), "vertices are packed floats");

// Each entry is attribute location, float count and byte offset. Cached meshes and the stream
// share this layout, so one program draws both; the locations have to match the shader's inputs.
void DefineLayout(VertexBuffer& buffer) {
    buffer.Define(kStride, {{0, 3, offsetof(Vertex, position)},
                            {1, 3, offsetof(Vertex, normal)},
                            {2, 2, offsetof(Vertex, uv)},
                            {3, 4, offsetof(Vertex, color)}});
}

// The scene's renderers and lights in the order a search of each kind finds them (roots of the
// active scene then the kept ones, depth first, components in order), found by one walk and kept
// while the hierarchy keeps its shape: no object or component added, removed, moved, switched
// on or off. Per engine.
struct SceneParts {
    // These pointers own nothing. They hold only while the hierarchy version is unchanged, so take
    // them from Parts() at each use instead of keeping them.
    std::vector<MeshRenderer*> meshes;
    std::vector<LineRenderer*> lines;
    std::vector<TrailRenderer*> trails;
    std::vector<ParticleSystem*> particles;
    std::vector<Light*> lights;
    unsigned hierarchy = 0;
    // Tells a first call from a match: a hierarchy version of 0 would otherwise equal the default
    // above and return empty lists.
    bool found = false;

    template <class T>
    static void Put(Component* c, std::vector<T*>& out) {
        // The cast also accepts derived types, and a component that fits none of the lists is
        // passed over.
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    void Find() {
        meshes.clear(), lines.clear(), trails.clear(), particles.clear(), lights.clear();
        for (SceneObject* root : AllRootObjects())
            root->Walk(
                [this](SceneObject* o) {
                    for (auto& c : o->components()) {
                        Put(c.get(), meshes), Put(c.get(), lines), Put(c.get(), trails);
                        Put(c.get(), particles), Put(c.get(), lights);
                    }
                    return true;
                },
                false);
    }
};

const SceneParts& Parts() {
    auto& parts = Subsystem<SceneParts>();
    // Read before the walk, so a change made during it leaves an older number here and causes a
    // new search next time.
    const unsigned hierarchy = HierarchyVersion();
    if (parts.found && parts.hierarchy == hierarchy) return parts;
    parts.Find();
    parts.hierarchy = hierarchy;
    parts.found = true;
    return parts;
}

// The & 31 keeps the shift within an int's 32 bits. Layer 5 tests bit 32 of the mask, and layer 37
// would test the same bit.
bool Seen(const Camera& camera, int layer) { return (camera.cullingMask & (1 << (layer & 31))) != 0; }

// An orthographic view has parallel rays, so depth along the forward axis decides what lies behind
// what. A perspective view uses the straight distance from the eye.
float DistanceTo(const Viewer& viewer, Vector3 p) {
    return viewer.orthographic ? Vector3::Dot(p - viewer.position, viewer.forward) : (p - viewer.position).magnitude();
}

// A soft round spot, the look of particles without a texture of their own.
std::shared_ptr<Texture2D> SoftSpot() {
    constexpr int n = 32;
    auto texture = std::make_shared<Texture2D>(n, n);
    texture->name = "Render-ParticleSpot";
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Samples at pixel centres and maps them to -1..1: x = 0 gives 0.5 / 32 * 2 - 1 =
            // -0.96875, x = 16 gives 0.03125.
            float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            // Falls from the centre to 0 at radius 1. The corners lie at about 1.37, so the clamp
            // is what keeps their alpha from going negative; squaring then softens the rim.
            float a = Mathf::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
            texture->SetPixel(x, y, Color{1, 1, 1, a * a});
        }
    // Repeating would let filtering at one edge blend in texels from the opposite edge.
    texture->wrapMode = TextureWrapMode::Clamp;
    texture->Apply();
    return texture;
}

// The 3x3 matrix that carries normals to world space, column-major.
void NormalMatrix(const Matrix4x4& model, float out[9]) {
    // The inverse transpose keeps normals perpendicular to their surface under uneven scale: a
    // model stretched by 2 along x multiplies normal x by 0.5. The result is not of unit length.
    Matrix4x4 n = model.inverse().transpose();
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c * 3 + r] = n(r, c);
}

// Only the sign matters to the caller: it is negative when an odd number of axes is mirrored, so
// scale (-1, 1, 1) gives -1 and (-1, -1, 1) gives 1. Translation plays no part.
float Determinant3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) - m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

Color PropertyColor(const Material& m, const char* name, Color otherwise) {
    return m.HasProperty(name) ? m.GetColor(name) : otherwise;
}

}  // namespace

// --- meshes ---------------------------------------------------------------------------------

const GpuMesh* MeshCache::Get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh || mesh->vertexCount() == 0) return nullptr;
    // Keyed by address without owning the mesh. Map entries do not move when the table grows, so
    // returned pointers last until Sweep or Clear removes the entry.
    auto [it, added] = meshes_.try_emplace(mesh.get());
    GpuMesh& g = it->second;
    if (!added && g.owner.expired()) added = true;  // a new mesh at a freed one's address
    // A new entry must not stop here even if its default version 0 equals the mesh's, hence the
    // test of added.
    if (!added && g.version == mesh->version()) return &g;
    g.owner = mesh;
    g.version = mesh->version();
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& uv = mesh->uv();
    const auto& c = mesh->colors();
    std::vector<Vertex> vertices(v.size());
    // Normals, uvs and colours may be shorter than the positions; the gaps become zero normals,
    // zero uvs and opaque white.
    for (size_t i = 0; i < v.size(); ++i)
        vertices[i] = {v[i], i < n.size() ? n[i] : Vector3{}, i < uv.size() ? uv[i] : Vector2{},
                       i < c.size() ? c[i] : Color{1, 1, 1, 1}};
    std::vector<uint32_t> indices;
    g.submeshes.clear();
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        const auto& t = mesh->GetTriangles(s);
        // The start is the running total: submeshes of 6 and 3 indices become the ranges {0, 6}
        // and {6, 3} of one index buffer.
        g.submeshes.push_back({indices.size(), t.size()});
        for (int i : t) indices.push_back(static_cast<uint32_t>(i));
    }
    // A changed mesh, or a new one at a reused address, refills the existing buffer, whose layout
    // is already set.
    if (!g.buffer.defined()) DefineLayout(g.buffer);
    g.buffer.SetVertices(vertices.data(), vertices.size() * kStride, GL_STATIC_DRAW);
    g.buffer.SetIndices(indices.data(), indices.size(), GL_STATIC_DRAW);
    ++uploads_;
    return &g;
}

void MeshCache::Sweep() {
    std::erase_if(meshes_, [](const auto& entry) { return entry.second.owner.expired(); });
}

// --- ordering -------------------------------------------------------------------------------

bool Blends(const ShaderMode& mode, int queue) {
    return mode.blend == Blend::Alpha || mode.blend == Blend::Add || queue > queues::AlphaTest + 50;
}

void SortDrawItems(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // Returning false for equal queues lets the stable sort keep collection order. The limit
        // is the same as in Blends, so what that function blends for its queue alone is also
        // sorted by distance here.
        if (a.queue <= queues::AlphaTest + 50) return false;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
}

// --- lights ---------------------------------------------------------------------------------

struct SceneDraw::Lights {
    int count = 0;
    // Four floats per light: the position with w = 1, or for a directional light the direction
    // towards it with w = 0.
    float position[kMaxLights * 4] = {};
    // Colour times intensity, with the light's range in the fourth float.
    float color[kMaxLights * 4] = {};
    // The light's forward direction, with the cosine of half the cone angle in the fourth float.
    float spot[kMaxLights * 4] = {};
    int cullingMask[kMaxLights] = {};
    Color sky, equator, ground;

    // Turns the lights' layer masks into one bit per slot: if slots 0 and 2 of three light this
    // layer, the result is 1 | 4 = 5.
    int MaskFor(int layer) const {
        int mask = 0;
        for (int i = 0; i < count; ++i)
            if (cullingMask[i] & (1 << (layer & 31))) mask |= 1 << i;
        return mask;
    }

    void Gather() {
        count = 0;
        // A copy, because the partition below reorders it and the cached list has to keep scene
        // order.
        std::vector<Light*> all = Parts().lights;
        // Directional lights first: they matter most when there are more lights than slots.
        std::stable_partition(all.begin(), all.end(), [](Light* l) { return l->type == LightType::Directional; });
        for (Light* l : all) {
            // Switched-off lights stay in the cached list, so they are filtered here. Area lights
            // take no slot, and lights left once the slots are full are dropped.
            if (!l->isActiveAndEnabled() || count == kMaxLights || l->type == LightType::Area) continue;
            const Transform* t = l->transform();
            Vector3 p = l->type == LightType::Directional ? t->forward() * -1.0f : t->position();
            Vector3 f = t->forward();
            float w = l->type == LightType::Directional ? 0.0f : 1.0f;
            // A 60 degree spot gives cos(30) = 0.866. The other types get -2, which lies below any
            // cosine, so a comparison against the cone cannot exclude a point.
            float cone = l->type == LightType::Spot ? std::cos(l->spotAngle * 0.5f * Mathf::Deg2Rad) : -2.0f;
            int i = count++;
            std::copy_n(std::begin({p.x, p.y, p.z, w}), 4, position + i * 4);
            Color c = l->color * l->intensity;
            std::copy_n(std::begin({c.r, c.g, c.b, l->range}), 4, color + i * 4);
            std::copy_n(std::begin({f.x, f.y, f.z, cone}), 4, spot + i * 4);
            cullingMask[i] = l->cullingMask;
        }
        switch (RenderSettings::ambientMode()) {
            case AmbientMode::Flat: sky = equator = ground = RenderSettings::ambientLight(); break;
            case AmbientMode::Trilight:
                sky = RenderSettings::ambientSkyColor();
                equator = RenderSettings::ambientEquatorColor();
                ground = RenderSettings::ambientGroundColor();
                break;
            case AmbientMode::Skybox:
                // The sky itself is not sampled: its one ambient colour, scaled by the intensity,
                // serves all three directions.
                sky = equator = ground = RenderSettings::ambientSkyColor() * RenderSettings::ambientIntensity();
                break;
        }
    }
};

// --- drawing --------------------------------------------------------------------------------

SceneDraw::SceneDraw() : lights_(std::make_unique<Lights>()) {}
// Defined here, where Lights is complete, because the unique_ptr needs the full type to delete it.
SceneDraw::~SceneDraw() = default;

// Builds the program first, so a failure returns before the stream and default materials are made.
bool SceneDraw::Init(std::string* error) {
    if (!program_.Build(error)) return false;
    DefineLayout(stream_);
    lineMaterial_ = std::make_shared<Material>("Custom/UnlitTransparent");
    lineMaterial_->name = "Render-DefaultLine";
    particleMaterial_ = std::make_shared<Material>("Particles/Additive");
    particleMaterial_->name = "Render-DefaultParticle";
    particleMaterial_->SetMainTexture(SoftSpot());
    return true;
}

// Drops the caches, the stream and the program while the context is current. Drawing again would
// need another Init.
void SceneDraw::Release() {
    textures.Clear();
    meshes.Clear();
    stream_.Release();
    program_.Release();
}

// Sweeping between cameras could free a GpuMesh that collected items still point to. The old items
// stay in the list until the next Collect clears it, and must not be drawn before then.
void SceneDraw::EndFrame() {
    meshes.Sweep();
    textures.Sweep();
}

void SceneDraw::AddMeshes(const Camera& camera, const Viewer& viewer) {
    for (MeshRenderer* r : Parts().meshes) {
        SceneObject* o = r->gameObject();
        if (!r->isActiveAndEnabled() || !Seen(camera, o->layer)) continue;
        auto* filter = r->GetComponent<MeshFilter>();
        const GpuMesh* mesh = filter ? meshes.Get(filter->sharedMesh) : nullptr;
        // An empty list would also make size() - 1 wrap around in the index below.
        if (!mesh || mesh->submeshes.empty()) continue;
        Matrix4x4 model = r->transform()->localToWorldMatrix();
        // One distance serves all materials of the renderer, so in a blended queue they tie and
        // keep their slot order.
        float distance = DistanceTo(viewer, r->bounds().center);
        // Materials beyond the submeshes draw the last submesh again.
        for (size_t i = 0; i < r->sharedMaterials.size(); ++i) {
            const Material* m = r->sharedMaterials[i].get();
            if (!m) continue;
            // With 2 submeshes and 3 materials, slot 2 is clamped to submesh 1.
            auto [first, count] = mesh->submeshes[std::min(i, mesh->submeshes.size() - 1)];
            DrawItem item;
            item.material = m;
            item.mode = ModeOf(m->shaderName());
            item.queue = m->renderQueue();
            item.sortingOrder = r->sortingOrder;
            item.distance = distance;
            item.sequence = items_.size();
            item.layer = o->layer;
            item.model = model;
            item.mesh = mesh;
            item.first = first;
            item.count = count;
            items_.push_back(item);
        }
    }
}

void SceneDraw::AddStream(const Material* material, ShaderMode mode, int layer, int sortingOrder, Vector3 center,
                          const Viewer& viewer, size_t first) {
    // Nothing was appended since first was taken, so there is nothing to draw.
    if (streamVertices_.size() == first) return;
    DrawItem item;
    item.material = material;
    item.mode = mode;
    item.queue = material->renderQueue();
    item.sortingOrder = sortingOrder;
    item.distance = DistanceTo(viewer, center);
    item.sequence = items_.size();
    item.layer = layer;
    item.first = first;
    // Counts vertices, not indices, as the stream has no index buffer. The item keeps the identity
    // model matrix, so the vertices need to be in world space already.
    item.count = streamVertices_.size() - first;
    item.twoSided = true;
    items_.push_back(item);
}

void SceneDraw::AddStreams(const Camera& camera, const Viewer& viewer) {
    auto add = [&](eng::Renderer* r, auto append, const std::shared_ptr<Material>& fallback) {
        SceneObject* o = r->gameObject();
        if (!r->isActiveAndEnabled() || !Seen(camera, o->layer)) return;
        const Material* m = r->sharedMaterial() ? r->sharedMaterial().get() : fallback.get();
        // Taken before append() runs: the vertices added from here on are this renderer's range.
        size_t first = streamVertices_.size();
        append();
        AddStream(m, ModeOf(m->shaderName()), o->layer, r->sortingOrder, r->bounds().center, viewer, first);
    };
    const SceneParts& parts = Parts();
    for (LineRenderer* l : parts.lines)
        add(l, [&] { AppendLine(*l, viewer, streamVertices_); }, lineMaterial_);
    for (TrailRenderer* t : parts.trails)
        add(t, [&] { AppendTrail(*t, viewer, streamVertices_); }, lineMaterial_);
    for (ParticleSystem* p : parts.particles) {
        SceneObject* o = p->gameObject();
        if (!p->isActiveAndEnabled() || !Seen(camera, o->layer) || p->particleCount() == 0) continue;
        // A plain Renderer on the particles' object gives their material.
        const Material* m = particleMaterial_.get();
        // Mesh, line and trail renderers are passed over because their materials belong to their
        // own geometry. If several others have a material, the last one wins.
        for (eng::Renderer* r : o->GetComponents<eng::Renderer>())
            if (!dynamic_cast<MeshRenderer*>(r) && !dynamic_cast<LineRenderer*>(r) &&
                !dynamic_cast<TrailRenderer*>(r) && r->sharedMaterial())
                m = r->sharedMaterial().get();
        size_t first = streamVertices_.size();
        AppendParticles(*p, viewer, streamVertices_);
        AddStream(m, ModeOf(m->shaderName()), o->layer, 0, p->transform()->position(), viewer, first);
    }
}

// Sorting moves only the items; their ranges still point at the same stream vertices. The upload
// waits until everything is appended, as all ranges share that one buffer.
void SceneDraw::Collect(const Camera& camera, const Viewer& viewer) {
    items_.clear();
    streamVertices_.clear();
    AddMeshes(camera, viewer);
    AddStreams(camera, viewer);
    SortDrawItems(items_);
    if (!streamVertices_.empty())
        stream_.SetVertices(streamVertices_.data(), streamVertices_.size() * kStride, GL_STREAM_DRAW);
}

// Uniforms go to the program in use, so glUseProgram has to come first. Whole arrays are sent, and
// slots from count onwards may hold values of an earlier gather.
void SceneDraw::SetLights(const Lights& l) {
    glUniform1i(program_.lightCount, l.count);
    glUniform4fv(program_.lightPosition, kMaxLights, l.position);
    glUniform4fv(program_.lightColor, kMaxLights, l.color);
    glUniform4fv(program_.lightSpot, kMaxLights, l.spot);
    glUniform3f(program_.ambientSky, l.sky.r, l.sky.g, l.sky.b);
    glUniform3f(program_.ambientEquator, l.equator.r, l.equator.g, l.equator.b);
    glUniform3f(program_.ambientGround, l.ground.r, l.ground.g, l.ground.b);
}

namespace {

// Blended surfaces are still depth tested but write no depth, so they do not hide blended ones
// drawn after them.
void SetBlend(bool blends, Blend blend) {
    if (!blends) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return;
    }
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Adding light leaves the target's alpha as it was. Alpha blending builds up coverage instead:
    // 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    if (blend == Blend::Add)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

void SceneDraw::DrawItemPass(const DrawItem& item, const Lights& lights, FrameStats& stats) {
    const Material& m = *item.material;
    const ShaderMode mode = item.mode;
    bool additive = mode.look == Look::Additive;
    // The doubling makes a mid-grey tint of 0.5 neutral (1.0), with room to brighten above it.
    Color color = additive && m.HasProperty("_TintColor") ? m.GetColor("_TintColor") * 2.0f
                                                          : PropertyColor(m, "_Color", Color{1, 1, 1, 1});
    Vector2 offset = m.mainTextureOffset(), scale = m.mainTextureScale();
    float normals[9];
    NormalMatrix(item.model, normals);
    glUniformMatrix4fv(program_.model, 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(program_.normalMatrix, 1, GL_FALSE, normals);
    glUniform4f(program_.textureST, scale.x, scale.y, offset.x, offset.y);
    glUniform1i(program_.lightMask, lights.MaskFor(item.layer));
    // Without cutout the threshold is -1, below any alpha from 0 to 1.
    glUniform1f(program_.cutoff, mode.blend == Blend::Cutout ? m.GetFloat("_Cutoff") : -1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, m.HasProperty("_MainTex") ? textures.Get(m.mainTexture()) : textures.white());

    // Mirrored objects wind the other way, and so does everything in a render with inverted culling.
    bool flip = (Determinant3(item.model) < 0) != GL::invertCulling();
    // Clockwise is the front for a plain object. A mirrored one flips that, and inverted culling
    // flips it back, so with both it is clockwise again.
    glFrontFace(flip ? GL_CCW : GL_CW);
    if (item.twoSided) glDisable(GL_CULL_FACE); else glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    // Called twice for outlined looks, and both passes are counted: 300 indices add 2 draw calls
    // and 200 triangles.
    auto draw = [&] {
        if (item.mesh) item.mesh->buffer.Draw(GL_TRIANGLES, item.first, item.count);
        else stream_.Draw(GL_TRIANGLES, item.first, item.count);
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(item.count / 3);
    };
    glUniform4f(program_.color, color.r, color.g, color.b, color.a);
    glUniform1i(program_.lit, mode.look == Look::Lit || mode.look == Look::Outlined);
    // A mirror multiplies its picture by the reflection texture at its projective coordinates.
    const bool mirror = mode.look == Look::Mirror;
    glUniform1i(program_.mirror, mirror);
    if (mirror) {
        glUniformMatrix4fv(program_.projMatrix, 1, GL_FALSE, m.GetMatrix("_ProjMatrix").m);
        glActiveTexture(GL_TEXTURE1);
        auto reflection = m.GetTexture("_ReflectionTex");
        glBindTexture(GL_TEXTURE_2D, reflection ? textures.Get(reflection) : textures.white());
        // Back to unit 0, because the outline pass binds its texture without choosing a unit.
        glActiveTexture(GL_TEXTURE0);
    }
    // An outlined item drawn earlier leaves its width in this uniform.
    glUniform1f(program_.outline, 0);
    SetBlend(Blends(mode, item.queue), mode.blend);
    draw();
    if (mode.look != Look::Outlined) return;
    // The outline: the back faces of the mesh pushed out along its normals, in one colour.
    Color outline = PropertyColor(m, "_OutlineColor", Color{0, 0, 0, 1});
    glUniform4f(program_.color, outline.r, outline.g, outline.b, outline.a);
    glUniform1i(program_.lit, 0);
    glUniform1f(program_.outline, std::max(m.GetFloat("_Outline"), 0.0f));
    // Plain white keeps the main texture from colouring the outline.
    glBindTexture(GL_TEXTURE_2D, textures.white());
    // Two-sided items had culling switched off, yet the outline needs the front faces removed or
    // it would cover the object.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    // A see-through outline blends even around an opaque object, and always by alpha.
    SetBlend(outline.a < 1 || Blends(mode, item.queue), Blend::Alpha);
    draw();
}

void SceneDraw::Draw(const Camera& camera, const Matrix4x4& viewProjection, FrameStats& stats) {
    const Transform* t = camera.transform();
    Viewer viewer{t->position(), t->forward(), t->up(), camera.orthographic};
    Collect(camera, viewer);
    lights_->Gather();
    glUseProgram(program_.id);
    glUniformMatrix4fv(program_.viewProjection, 1, GL_FALSE, viewProjection.m);
    // Sampler units 0 and 1 match the GL_TEXTURE0 and GL_TEXTURE1 bindings made for each item.
    glUniform1i(program_.texture, 0);
    glUniform1i(program_.reflection, 1);
    SetLights(*lights_);
    glEnable(GL_DEPTH_TEST);
    // Equal depth has to pass: extra materials draw the last submesh again at the same depth, and
    // GL_LESS would reject them.
    glDepthFunc(GL_LEQUAL);
    for (const DrawItem& item : items_) DrawItemPass(item, *lights_, stats);
    // glClear obeys the depth mask, so leaving it off after a blended item would stop a later
    // depth clear from working. The lines below likewise return to GL's defaults for code that
    // draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
}

}  // namespace eng::render
