// glTF morph targets read as whole meshes, and reached by resource path ("Models/Morph#Up").
// The models come from tests/data/models/make_morph.py.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/crypto/Crypto.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/meshes/Model.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

using Names = std::vector<std::string>;

// Binary mode keeps the bytes as they are on every platform. A file that can't be opened gives an
// empty list, which then shows up as a failed load in the test.
std::vector<uint8_t> ReadModel(const std::string& file) {
    std::ifstream in(test::SourceDir() / "tests/data/models" / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists the targets of all meshes in one run, in the order they were read, so it also shows which
// ones were skipped.
Names TargetNames(const Model& m) {
    Names out;
    for (auto& targets : m.meshTargets)
        for (auto& t : targets) out.push_back(t.name);
    return out;
}

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR((a - b).magnitude(), 0, 1e-5f) << a.x << " " << a.y << " " << a.z;
}

// glTF is right-handed: the import mirrors X.
Vector3 Mirrored(Vector3 v) { return {-v.x, v.y, v.z}; }

using MorphTargetTest = test::EngineTest;

// make_morph.py's displacements, triangle vertices then quad vertices, in glTF space.
struct Expected {
    const char* name;
    // One entry for each of the seven vertices, added to the base position once its X has been
    // mirrored.
    std::vector<Vector3> displacement;
    std::vector<Vector3> normals;  // glTF space, after renormalising
};

TEST_F(MorphTargetTest, EachTargetIsTheBaseMeshDisplacedWithTheSameVerticesAndTriangles) {
    auto model = Model::Load(ReadModel("morph.gltf"), "morph.gltf");
    ASSERT_TRUE(model);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    ASSERT_EQ(model->meshTargets.size(), 1u);
    // An unnamed target is called after its mesh, "Blob", plus "#" and its index counted from 0,
    // so the third one is number 2.
    EXPECT_EQ(TargetNames(*model), (Names{"Up", "Wide", "Blob#2"}));  // the third has no name in targetNames
    const Mesh& base = *model->meshes[0];
    // Three triangle vertices and four quad vertices; the fixed 7 in the loop below depends on
    // this check.
    ASSERT_EQ(base.vertexCount(), 7);
    // The tilted normal is the front one plus one unit up, brought back to length 1: about (0,
    // 0.707, 0.707). Without renormalising it would be 1.41 long.
    const Vector3 front{0, 0, 1}, tilted = Vector3{0, 1, 1}.normalized();
    const Vector3 up = Vector3::up, right = Vector3::right, none = Vector3::zero, forward = Vector3::forward;
    const Expected expected[] = {
        {"Up", {up, up * 2, up * 3, up * 0.5f, up * 0.5f, up * 0.5f, up * 0.5f},
         {tilted, tilted, tilted, front, front, front, front}},
        {"Wide", {-right, right, none, -right, right, right, -right}, std::vector<Vector3>(7, front)},
        {"Blob#2", std::vector<Vector3>(7, forward), std::vector<Vector3>(7, front)},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        auto target = model->FindMorphTarget(e.name);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->name, e.name);
        ASSERT_EQ(target->vertexCount(), base.vertexCount());
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            // Only the X part changes sign: the first vertex of "Wide" moves by -1 in the file and
            // by +1 here.
            ExpectNear(target->vertices()[i], base.vertices()[i] + Mirrored(e.displacement[i]));
            ExpectNear(target->normals()[i], Mirrored(e.normals[i]));
        }
        ASSERT_EQ(target->subMeshCount(), base.subMeshCount());
        // With equal triangle lists in every submesh, a target can take the base mesh's place
        // under the same materials.
        for (int s = 0; s < base.subMeshCount(); ++s) EXPECT_EQ(target->GetTriangles(s), base.GetTriangles(s));
        EXPECT_EQ(target->uv(), base.uv());
        EXPECT_EQ(target->colors(), base.colors());
    }
    // Only the full name matches. Neither the mesh's name nor the generated ending finds the
    // unnamed target.
    EXPECT_FALSE(model->FindMorphTarget("Blob"));
    EXPECT_FALSE(model->FindMorphTarget("#2"));
}

// Puts the model under a resource root as Models/Morph, so targets are reached by path as a scene
// would reach them, not through a loaded Model.
class MorphResources : public MorphTargetTest {
protected:
    MorphResources() {
        std::filesystem::create_directories(data / "res/Models");
        std::filesystem::copy_file(test::SourceDir() / "tests/data/models/morph.gltf", data / "res/Models/Morph.gltf");
        Resources::SetRoot(data / "res");
    }
    static void LoadScene(const std::string& objects) {
        SceneLoader::LoadScene(Json::parse(R"({"objects": )" + objects + "}"), "Scene.json",
                               Engine::Get().activeScene());
    }
};

TEST_F(MorphResources, AHashPathLoadsTheTargetsMeshWhereverAMeshPathIsRead) {
    auto model = Resources::Load<Model>("Models/Morph");
    ASSERT_TRUE(model);
    // The path has to give the very mesh the model holds; a second copy would compare unequal.
    EXPECT_EQ(Resources::Load<Mesh>("Models/Morph#Wide"), model->FindMorphTarget("Wide"));
    auto up = LoadAsset<Mesh>("Models/Morph#Up");
    ASSERT_TRUE(up);
    EXPECT_EQ(up, model->FindMorphTarget("Up"));
    // The path keeps the part after "#", since that is what a copied or saved component writes to
    // find the same target again.
    EXPECT_EQ(up->path, "Models/Morph#Up");
    // Without a part the path is still the model's first mesh.
    auto base = Resources::Load<Mesh>("Models/Morph");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->name, "Blob");
    EXPECT_EQ(base->vertexCount(), up->vertexCount());

    // The first "#" ends the model's path and everything after it is the target's name, so this
    // asks Models/Morph for "Blob#2".
    LoadScene(R"([{"name": "Squashed", "components": [{"type": "MeshFilter", "mesh": "Models/Morph#Blob#2"},
                                                       {"type": "MeshRenderer"}]}])");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    SceneObject* o = SceneObject::Find("Squashed");
    ASSERT_TRUE(o);
    EXPECT_EQ(o->GetComponent<MeshFilter>()->sharedMesh, model->FindMorphTarget("Blob#2"));
    // A copy writes the path and reads it back.
    SceneObject* copy = Instantiate(o);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, model->FindMorphTarget("Blob#2"));
}

TEST_F(MorphResources, AMissingTargetIsLoggedWithTheFileAndTheTargetAndGivesNoMesh) {
    EXPECT_FALSE(LoadAsset<Mesh>("Models/Morph#Nope"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Models/Morph.gltf: no morph target \"Nope\""));
    // An empty name after "#" is still a request for a target. It fails and doesn't fall back to
    // the model's first mesh.
    EXPECT_FALSE(LoadAsset<Mesh>("Models/Morph#"));
    EXPECT_FALSE(LoadAsset<Mesh>("Models/Absent#Up"));  // no model: a plain miss
    log.Clear();
    LoadScene(R"([{"name": "Holder", "components": [{"type": "MeshFilter", "mesh": "Models/Morph#Flat"}]}])");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Models/Morph.gltf: no morph target \"Flat\""));
    // Two messages for one mistake: the resource loader names the file and the target, and the
    // scene reader names the value it could not fill in.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no Mesh \"Models/Morph#Flat\""));
    SceneObject* o = SceneObject::Find("Holder");
    ASSERT_TRUE(o && o->GetComponent<MeshFilter>());
    // The component is still built, just without a mesh.
    EXPECT_FALSE(o->GetComponent<MeshFilter>()->sharedMesh);
}

// The sample book's Jupiter: a sphere of radius 0.5 and its target "Flattened", 60 % as high
// and 110 % as wide, with outward unit normals on every triangle.
TEST_F(MorphTargetTest, SampleJupiterFlattensToASpheroid) {
    Resources::SetRoot(test::SourceDir() / "books/sample/resources");
    auto sphere = LoadAsset<Mesh>("Models/Jupiter");
    auto flat = LoadAsset<Mesh>("Models/Jupiter#Flattened");
    ASSERT_TRUE(sphere && flat);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(flat->vertexCount(), sphere->vertexCount());
    // Makes sure the checks below run over a finely divided sphere and not a handful of triangles.
    EXPECT_GT(flat->vertexCount(), 1000);
    ExpectNear(sphere->bounds().extents, Vector3::one * 0.5f);
    // 0.5 x 1.1 is 0.55 across and 0.5 x 0.6 is 0.3 up. The centre has to stay at the origin, so
    // the flattening takes the same from the top and the bottom.
    ExpectNear(flat->bounds().extents, {0.55f, 0.3f, 0.55f});
    ExpectNear(flat->bounds().center, Vector3::zero);
    auto& v = flat->vertices();
    auto& n = flat->normals();
    for (auto& x : n) EXPECT_NEAR(x.magnitude(), 1, 1e-4f);
    auto tris = flat->triangles();
    int wrong = 0;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector3 a = v[tris[i]], b = v[tris[i + 1]], c = v[tris[i + 2]];
        Vector3 face = Vector3::Cross(b - a, c - a);
        // The comparison adds 1 for a triangle whose corner order disagrees with its normals, or
        // that has collapsed to no area. This catches normals that weren't displaced along with
        // the positions.
        wrong += Vector3::Dot(face, n[tris[i]] + n[tris[i + 1]] + n[tris[i + 2]]) <= 0;
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(MorphTargetTest, TargetsWhoseAccessorsDoNotFitOrCountWrongAreSkippedWithAWarning) {
    struct Case {
        const char* file;
        // The targets that remain. A bad one is left out on its own; the base mesh and the good
        // target have to load as if it weren't there.
        Names kept;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"morph_out_of_bounds.gltf", {"Good"},
         {"mesh \"Tri\": morph target \"PastView\" skipped: accessor 3 runs past its buffer",
          "mesh \"Tri\": morph target \"PastBuffer\" skipped: buffer view 3 runs past its buffer"}},
        {"morph_wrong_count.gltf", {"Good"},
         {"mesh \"Tri\": morph target \"Short\" skipped: POSITION has 2 vertices, the mesh has 3",
          "mesh \"Tri\": morph target \"Long\" skipped: NORMAL has 4 vertices, the mesh has 3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        log.Clear();
        auto model = Model::Load(ReadModel(c.file), c.file);
        ASSERT_TRUE(model);
        EXPECT_EQ(model->meshes[0]->vertexCount(), 3);
        EXPECT_EQ(TargetNames(*model), c.kept);
        // Each warning names the file, the mesh, the target and the reason, so the author of a
        // model can find the accessor or count at fault.
        for (auto& w : c.warnings) EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string(c.file) + ": " + w)) << w;
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        auto good = model->FindMorphTarget("Good");
        ASSERT_TRUE(good);
        // Up has no X part, so mirroring leaves the displacement as it is in the file.
        ExpectNear(good->vertices()[2], model->meshes[0]->vertices()[2] + Vector3::up);
    }
}

// A hostile file naming 100 targets over a mesh of few vertices and many indices: the count is
// capped per primitive and the copies stop at the model's budget of vertices and indices.
TEST_F(MorphTargetTest, TargetCountsAndTheirCopiesAreBounded) {
    // The index count is a multiple of 3, giving 46,666 triangles. The index bytes stay zero, so
    // every corner is vertex 0: valid, and enough for a test of size alone.
    constexpr size_t kIndices = 139998, kTargets = 100;
    std::vector<uint8_t> bytes(36 + kIndices * 2, 0);
    float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::memcpy(bytes.data(), p, sizeof p);
    std::string targets;
    // All the targets point at accessor 0, so each one adds only a few characters to the file but
    // a full copy of the mesh in memory.
    for (size_t i = 0; i < kTargets; ++i) targets += std::string(i ? "," : "") + R"({"POSITION": 0})";
    std::string text = R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": )" + std::to_string(bytes.size()) +
        R"(, "uri": "data:application/octet-stream;base64,)" + crypto::Base64Encode(bytes) + R"("}],
        "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": )" +
        std::to_string(kIndices * 2) + R"(}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 3},
                      {"bufferView": 1, "componentType": 5123, "type": "SCALAR", "count": )" + std::to_string(kIndices) + R"(}],
        "meshes": [{"name": "Big", "primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "targets": [)" + targets +
        R"(]}]}], "nodes": [{"mesh": 0}], "scenes": [{"nodes": [0]}]})";
    auto model = Model::Load(std::vector<uint8_t>(text.begin(), text.end()), "big.gltf");
    ASSERT_TRUE(model);
    // A copy costs its vertices plus its indices, here 140,001 elements, almost all of them
    // indices. A budget that counted vertices alone would see 3.
    const size_t cost = 3 + kIndices;
    const size_t expected = std::min(Model::kMaxMorphTargets, Model::kMaxMorphElements / cost);
    // With the cap at 64, this holds only while the budget is below 64 x 140,001 = 8,960,064
    // elements. If either limit changes, the index count may have to change too, or the test no
    // longer reaches the budget.
    ASSERT_LT(expected, Model::kMaxMorphTargets);  // the budget ends it before the cap
    EXPECT_EQ(model->meshTargets[0].size(), expected);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "big.gltf: mesh \"Big\": 100 morph targets, only the first 64 are read"));
    // Targets are numbered from 0, so the first one skipped has the number of those kept as its
    // index.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "big.gltf: mesh \"Big\": morph targets from \"Big#" +
                                                    std::to_string(expected) + "\" on are skipped"));
    // The last target kept is a complete mesh: the budget leaves out whole targets and doesn't cut
    // one short.
    EXPECT_EQ(model->meshTargets[0].back().mesh->triangleCount(), static_cast<int>(kIndices / 3));
}

}  // namespace
}  // namespace eng
