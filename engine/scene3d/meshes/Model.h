#pragma once
// glTF 2.0 models (.gltf with embedded buffers, or .glb) read with tinygltf into meshes,
// materials, textures and a node tree. glTF is right-handed; the import mirrors X (positions,
// normals and node transforms) and reverses the triangle winding so that models come out in this
// engine's left-handed space looking the same, and flips V so texture rows match Texture2D's
// bottom-up rows. External buffers and images are read through the model's own resource source,
// by URI relative to the model's folder; a URI that leaves that folder tree (after percent
// decoding: "..", an absolute path, a scheme) is refused as "external file outside the book".
//
// Morph targets are read as whole meshes: each target of a mesh is a copy of that mesh with its
// POSITION and NORMAL displacements added (normals renormalised), the same vertices in the same
// order, the same triangles. Targets are named by the mesh's `extras.targetNames`, the
// exporters' convention; an unnamed target is "<mesh name>#<index>" ("Mesh<index>" for an
// unnamed mesh). The mesh's morph weights are not read.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/Mesh.h"

namespace eng {

class SceneObject;

class Model : public Asset {
public:
    static constexpr const char* kAssetKind = "Model";
    // Deepest JSON nesting read; deeper text is refused before parsing.
    static constexpr int kMaxJsonDepth = 64;
    struct Node {
        std::string name;
        Vector3 position;
        Quaternion rotation = Quaternion::identity;
        Vector3 scale = Vector3::one;
        int mesh = -1;
        std::vector<int> children;
    };
    // Morph targets read per primitive; more are skipped with a warning.
    static constexpr size_t kMaxMorphTargets = 64;
    // Vertices plus triangle indices in all the target meshes of one model; targets past it are
    // skipped with a warning.
    static constexpr size_t kMaxMorphElements = size_t(1) << 22;
    struct MorphTarget {
        std::string name;
        std::shared_ptr<Mesh> mesh;  // the base mesh displaced by the target
    };

    std::vector<std::shared_ptr<Mesh>> meshes;            // one per glTF mesh, a submesh per primitive
    std::vector<std::vector<int>> meshMaterials;          // material index per submesh (-1: default)
    std::vector<std::vector<MorphTarget>> meshTargets;    // per mesh, its usable targets in file order
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<std::shared_ptr<Texture2D>> textures;
    std::vector<Node> nodes;
    std::vector<int> roots;

    // Reads .gltf text or .glb bytes. Errors and warnings are logged with the name; null when
    // nothing usable was read. Buffer views and accessors must lie inside their buffers, the JSON
    // may nest at most kMaxJsonDepth levels, and each node may be placed once (no cycles).
    // `read` gives the bytes of a file by its path in the model's source ("Models/Robot/arm.bin";
    // `name` is the model's own path there); without it every external file is refused.
    using FileReader = std::function<std::optional<std::vector<uint8_t>>(const std::string& file)>;
    static std::shared_ptr<Model> Load(const std::vector<uint8_t>& bytes, const std::string& name,
                                       const FileReader& read = {});

    // The mesh of the morph target of that name (the first in mesh order); null when none.
    std::shared_ptr<Mesh> FindMorphTarget(std::string_view name) const;

    int vertexCount() const;
    // The model's box in its own space, through the node transforms.
    Bounds bounds() const;
    // Builds the node tree as scene objects with mesh filters and renderers under a new root; null
    // when the engine makes no more objects (the nodes past the budget are left out).
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;

    // Nodes deeper than this under a root are left out.
    static constexpr int kMaxNodeDepth = 64;
    // Makes the object for one node under parent (live or detached); null leaves that node and
    // its children out.
    using ObjectMaker = std::function<SceneObject*(std::string name, SceneObject& parent)>;
    // Builds the root nodes under `under`, recursively, in file order: each an object named after
    // its node ("Node<index>" when unnamed) with the node's local transform, and on nodes with a
    // mesh a MeshFilter and a MeshRenderer holding the model's materials (the default material
    // where a submesh has none). False when nodes were left out (too deep, or refused by make).
    bool BuildNodes(SceneObject& under, const ObjectMaker& make) const;
};

}  // namespace eng
