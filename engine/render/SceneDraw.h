#pragma once
// What one camera sees of the scene data: meshes with their materials, lines, trails and
// particles, collected into draw items, ordered by render queue (transparent ones back to
// front) and drawn with the scene program.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Geometry.h"
#include "engine/render/Gl.h"
#include "engine/render/Shaders.h"

namespace eng {
class Camera;
class Material;
class Mesh;
class Texture2D;
}  // namespace eng

namespace eng::render {

struct FrameStats;

// The GL copy of an engine mesh: one interleaved buffer, the index ranges of its submeshes.
struct GpuMesh {
    VertexBuffer buffer;
    std::vector<std::pair<size_t, size_t>> submeshes;  // first index, count
    uint64_t version = 0;
    std::weak_ptr<Mesh> owner;
};

// Meshes uploaded on first use and again when their version moves.
class MeshCache {
public:
    const GpuMesh* Get(const std::shared_ptr<Mesh>& mesh);
    void Sweep();  // drops the copies of freed meshes
    void Clear() { meshes_.clear(); }
    int uploads() const { return uploads_; }

private:
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    int uploads_ = 0;
};

struct DrawItem {
    const Material* material = nullptr;
    ShaderMode mode;
    int queue = 2000;
    int sortingOrder = 0;
    float distance = 0;
    size_t sequence = 0;
    int layer = 0;
    Matrix4x4 model = Matrix4x4::identity;
    const GpuMesh* mesh = nullptr;  // null: a range of the frame's stream
    size_t first = 0, count = 0;
    bool twoSided = false;
};

// Orders items for drawing: by queue; above the alpha-test queues, by sorting order then from
// the farthest to the nearest; otherwise in scene order.
void SortDrawItems(std::vector<DrawItem>& items);
// Whether a material in that mode, at that queue, blends (and so skips depth writes).
bool Blends(const ShaderMode& mode, int queue);

class SceneDraw {
public:
    SceneDraw();
    ~SceneDraw();
    bool Init(std::string* error);
    // Draws what the camera sees into the bound framebuffer's current viewport.
    void Draw(const Camera& camera, const Matrix4x4& viewProjection, FrameStats& stats);
    void EndFrame();  // forgets freed meshes and textures
    void Release();

    TextureCache textures;
    MeshCache meshes;

private:
    struct Lights;
    void Collect(const Camera& camera, const Viewer& viewer);
    void AddMeshes(const Camera& camera, const Viewer& viewer);
    void AddStreams(const Camera& camera, const Viewer& viewer);
    void AddStream(const Material* material, ShaderMode mode, int layer, int sortingOrder, Vector3 center,
                   const Viewer& viewer, size_t first);
    void DrawItemPass(const DrawItem& item, const Lights& lights, FrameStats& stats);
    void SetLights(const Lights& lights);

    SceneProgram program_;
    VertexBuffer stream_;
    std::vector<Vertex> streamVertices_;
    std::vector<DrawItem> items_;
    std::shared_ptr<Material> lineMaterial_, particleMaterial_;
    std::unique_ptr<Lights> lights_;
};

}  // namespace eng::render
