// The "model" key of scene and template entries: a glTF model's node tree under the entry.
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/looks/Light.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/Model.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "tests/support/TestSupport.h"

namespace eng {

// Points at an object of the same file, to check that references reach model nodes.
class ModelEntryPointer : public Component {
    TOMO_COMPONENT(ModelEntryPointer)
    Ref<Transform> target;
};
// Makes the component's name and its target field known to the scene reader; the "Pointer" entry
// in the first test needs both.
TOMO_REGISTER(ModelEntryPointer, Component, fields(target))

namespace {

using Names = std::vector<std::string>;

// Direct children only, in sibling order and with repeated names kept, so one comparison checks
// count, names and order together.
Names ChildNames(const SceneObject& o) {
    Names out;
    for (SceneObject* c : o.children()) out.push_back(c->name);
    return out;
}

// An object without a renderer and a renderer without materials both give an empty list, so a test
// that cares about the renderer has to check for it separately. An empty slot still takes its
// place as "(null)".
Names MaterialNames(const SceneObject& o) {
    Names out;
    if (auto* r = o.GetComponent<MeshRenderer>())
        for (auto& m : r->sharedMaterials) out.push_back(m ? m->name : "(null)");
    return out;
}

// Compares by distance, so one tolerance covers all three axes; on failure the first vector's
// values are printed too.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR((a - b).magnitude(), 0, 1e-4f) << a.x << " " << a.y << " " << a.z;
}

// Gives each test a resource folder of its own that holds one model, Models/Tree, and helpers to
// add files and to load entries as a scene named "Scene.json", the name the expected errors begin
// with.
class ModelEntry : public test::EngineTest {
protected:
    ModelEntry() {
        std::filesystem::create_directories(data / "res/Models");
        // copy_file throws if the target already exists, so the data folder has to be fresh for
        // each test. The copy also has to come before SetRoot, which lists the folder.
        std::filesystem::copy_file(test::SourceDir() / "tests/data/models/tree.gltf", data / "res/Models/Tree.gltf");
        Resources::SetRoot(data / "res");
    }

    void Write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((data / "res" / file).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the folder is listed again.
        std::ofstream(data / "res" / file) << text;
        Resources::SetRoot(data / "res");  // lists the folder again
    }

    // Takes the JSON array of entries and wraps it in the object a scene file has, so the first
    // entry is "/objects/0" in error messages.
    static void LoadScene(const std::string& objects) {
        SceneLoader::LoadScene(Json::parse(R"({"objects": )" + objects + "}"), "Scene.json",
                               Engine::Get().activeScene());
    }
};

// Every node as Model::Instantiate builds it live: names, order, transforms, meshes, materials.
void ExpectSameTree(const SceneObject& built, const SceneObject& live) {
    SCOPED_TRACE(live.Path());
    // The recursion below indexes both trees by the live one's child count, so a difference has to
    // stop this call here. ASSERT returns only from the current call; the levels above go on to
    // their next child.
    ASSERT_EQ(ChildNames(built), ChildNames(live));
    ExpectNear(built.transform()->localPosition(), live.transform()->localPosition());
    ExpectNear(built.transform()->localScale(), live.transform()->localScale());
    EXPECT_NEAR(Quaternion::Angle(built.transform()->localRotation(), live.transform()->localRotation()), 0, 1e-3f);
    auto* bf = built.GetComponent<MeshFilter>();
    auto* lf = live.GetComponent<MeshFilter>();
    // Either both objects have a mesh filter or neither does, which is why testing one pointer is
    // enough below.
    ASSERT_EQ(bf != nullptr, lf != nullptr);
    if (bf) {
        // Same mesh object, not just equal geometry: both ways of building the tree have to share
        // the model's mesh.
        EXPECT_EQ(bf->sharedMesh, lf->sharedMesh);
    }
    EXPECT_EQ(MaterialNames(built), MaterialNames(live));
    for (size_t i = 0; i < live.childCount(); ++i) ExpectSameTree(*built.GetChild(i), *live.GetChild(i));
}

TEST_F(ModelEntry, SceneEntryGetsTheModelsNodesThenItsOwnChildren) {
    // The pointer's target exists only once the model's nodes have been built, so the reference
    // also checks that paths are resolved after that point.
    LoadScene(R"([{"name": "Holder", "transform": {"localPosition": [5, 0, 0]}, "model": "Models/Tree",
                   "children": [{"name": "Label"}]},
                  {"name": "Pointer", "components": [{"type": "ModelEntryPointer", "target": {"ref": "Holder/Base/Node1/Tip"}}]}])");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    SceneObject* holder = SceneObject::Find("Holder");
    ASSERT_TRUE(holder);
    EXPECT_EQ(ChildNames(*holder), (Names{"Base", "Second", "Label"}));
    SceneObject* base = holder->FindChild("Base");
    EXPECT_EQ(ChildNames(*base), (Names{"Node1", "Lid"}));
    SceneObject* tip = base->FindChild("Node1/Tip");
    ASSERT_TRUE(tip && tip->activeInHierarchy());

    // glTF is mirrored in X: Base at (1, 2, 3) sits at (-1, 2, 3); Node1 turns -90 degrees about Y
    // and doubles, so Tip's (0, 0, 1) lands 2 units along -X from Base.
    ExpectNear(base->transform()->localPosition(), {-1, 2, 3});
    ExpectNear(base->FindChild("Node1")->transform()->localScale(), {2, 2, 2});
    // The sum is (2, 2, 3): the holder's 5, less 1 for Base and 2 for Tip along X.
    ExpectNear(tip->transform()->position(), Vector3{5, 0, 0} + Vector3{-1, 2, 3} + Vector3{-2, 0, 0});

    auto model = Resources::Load<Model>("Models/Tree");
    ASSERT_TRUE(model);
    // Loading the path again has to give the meshes the scene entry already uses, so this also
    // checks that the loaded model is shared.
    EXPECT_EQ(base->GetComponent<MeshFilter>()->sharedMesh, model->meshes[0]);
    EXPECT_EQ(MaterialNames(*base), (Names{"Red", "Blue"}));
    EXPECT_EQ(MaterialNames(*tip), (Names{"Red", "Blue"}));
    EXPECT_EQ(base->FindChild("Lid")->GetComponent<MeshRenderer>()->sharedMaterials,
              (std::vector<std::shared_ptr<Material>>{Material::defaultMaterial()}));
    SceneObject* second = holder->FindChild("Second");
    // A node without a mesh becomes a bare object, with neither a filter nor a renderer.
    EXPECT_FALSE(second->GetComponent<MeshFilter>() || second->GetComponent<MeshRenderer>());

    EXPECT_EQ(SceneObject::Find("Pointer")->GetComponent<ModelEntryPointer>()->target.get(), tip->transform());

    SceneObject* live = model->Instantiate();
    ASSERT_EQ(live->childCount(), 2u);
    // Compared child by child and not from the top, since the holder has its own name, position
    // and extra child "Label", which the live root lacks.
    ExpectSameTree(*holder->GetChild(0), *live->GetChild(0));
    ExpectSameTree(*holder->GetChild(1), *live->GetChild(1));
}

TEST_F(ModelEntry, TemplateEntriesPlaceModelsAfterTheTemplatesChildrenAndBeforeTheirOwn) {
    // Boxed brings one copy of the model and the child "Tag". The entry in Outer that uses Boxed
    // adds the model a second time and then its own child "Mine".
    Write("Parts/Boxed.tpl.json", R"({"name": "Boxed", "model": "Models/Tree", "children": [{"name": "Tag"}]})");
    Write("Parts/Outer.tpl.json", R"({"name": "Outer", "children": [
        {"template": "Parts/Boxed", "model": "Models/Tree", "children": [{"name": "Mine"}]}]})");
    auto outer = Resources::LoadTemplate("Parts/Outer");
    ASSERT_TRUE(outer);
    SceneObject* o = Instantiate(*outer);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    ASSERT_TRUE(o);
    SceneObject* boxed = o->FindChild("Boxed");
    ASSERT_TRUE(boxed);
    // The template's part comes first and whole (model, then Tag), followed by the entry's part in
    // the same order (model, then Mine).
    EXPECT_EQ(ChildNames(*boxed), (Names{"Base", "Second", "Tag", "Base", "Second", "Mine"}));
    // Index 3 is the Base of the second copy; its name alone would not tell it from the first.
    EXPECT_EQ(MaterialNames(*boxed->GetChild(3)), (Names{"Red", "Blue"}));
    EXPECT_TRUE(boxed->FindChild("Base/Node1/Tip")->activeInHierarchy());
}

TEST_F(ModelEntry, BadModelsAreLoggedAndTheObjectIsStillBuilt) {
    // This file exists but can't be parsed, which has to give a different error from a path that
    // finds nothing.
    Write("Models/Broken.gltf", "{ not glTF");
    struct Case {
        // Raw JSON pasted after the key, so a path carries its own quotes and the last case is a
        // bare number.
        const char* value;
        const char* error;
    };
    const Case cases[] = {
        {R"("Models/Nope")", R"(Scene.json: /objects/0/model: model "Models/Nope" not found)"},
        {R"("Models/Broken")", R"(Scene.json: /objects/0/model: model "Models/Broken" could not be read)"},
        {"7", "Scene.json: /objects/0/model: expected a Model resource path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        log.Clear();
        LoadScene(std::string(R"([{"name": "Lost", "model": )") + c.value + R"(, "children": [{"name": "Kept"}],
                                  "components": [{"type": "MeshRenderer"}]}])");
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
        SceneObject* lost = SceneObject::Find("Lost");
        ASSERT_TRUE(lost);
        // The entry's own child and its renderer have to survive; the model is the only thing
        // lost.
        EXPECT_EQ(ChildNames(*lost), (Names{"Kept"}));
        EXPECT_TRUE(lost->GetComponent<MeshRenderer>());
        // Removed so that the next round's Find can't pick up this round's object.
        DestroyImmediate(lost);
    }
}

// A chain of nodes deeper than the walk goes, and a model placed often enough to pass the load's
// object limit.
TEST_F(ModelEntry, DeepAndRepeatedModelsStopAtTheirLimits) {
    std::string chain = R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [)";
    // Nodes 0 to 499 each hold the next one, and node 500 is "Bottom", so the chain is 501 nodes
    // long.
    for (int i = 0; i < 500; ++i) chain += std::string(i ? "," : "") + R"({"children": [)" + std::to_string(i + 1) + "]}";
    chain += R"(,{"name": "Bottom"}]})";
    Write("Models/Chain.gltf", chain);
    LoadScene(R"([{"name": "Deep", "model": "Models/Chain"}])");
    EXPECT_TRUE(log.Contains(LogLevel::Error, R"(Scene.json: /objects/0/model: model "Models/Chain": nodes nested deeper than 64 are left out)"));
    SceneObject* o = SceneObject::Find("Deep");
    ASSERT_TRUE(o);
    int depth = 0;
    // Goes down the only child until there is none. The holder is where counting starts and isn't
    // counted, so the depth is the number of model nodes kept: 64, far above "Bottom".
    for (; o->childCount(); o = o->GetChild(0)) ++depth;
    EXPECT_EQ(depth, Model::kMaxNodeDepth);

    std::string wide = R"({"asset": {"version": "2.0"}, "nodes": [)";
    // No scene and no parents, so all 5,000 nodes are roots and come out as direct children of the
    // entry.
    for (int i = 0; i < 5000; ++i) wide += std::string(i ? "," : "") + "{}";
    Write("Models/Wide.gltf", wide + "]}");
    std::string entries = "[";
    // An entry and its nodes are 5,001 objects. Nineteen make 95,019 and a twentieth would make
    // 100,020, so the limit is passed before the last of the 21 entries is complete.
    for (int i = 0; i < 21; ++i) entries += std::string(i ? "," : "") + R"({"name": "Wide", "model": "Models/Wide"})";
    // The deep model left an error of its own, and the next check wants exactly one.
    log.Clear();
    LoadScene(entries + "]");
    // The load reports the limit once, not once for each object or entry past it.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "more than 100000 objects in one load"));
    size_t objects = 0;
    for (SceneObject* r : Engine::Get().activeScene().GetRootObjects())
        if (r->name == "Wide") objects += 1 + r->childCount();
    EXPECT_EQ(objects, kMaxObjectsPerLoad);
}

// The sample book's cut-away Earth: its parts come out as direct children of "Earth".
TEST_F(ModelEntry, SampleEarthPartsAreDirectChildren) {
    // Takes the place of the root set by the fixture, so Models/Earth is read from the sample
    // book.
    Resources::SetRoot(test::SourceDir() / "books/sample/resources");
    LoadScene(R"([{"name": "Earth", "model": "Models/Earth"}])");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    SceneObject* earth = SceneObject::Find("Earth");
    ASSERT_TRUE(earth);
    EXPECT_EQ(ChildNames(*earth), (Names{"EarthMesh", "EarthCutted", "EarthWhole", "EarthHighlight"}));
    EXPECT_EQ(MaterialNames(*earth->FindChild("EarthMesh")), (Names{"Ocean"}));
    EXPECT_EQ(MaterialNames(*earth->FindChild("EarthCutted")), (Names{"Ocean", "Mantle", "Core"}));
    EXPECT_EQ(MaterialNames(*earth->FindChild("EarthWhole")), (Names{"Ocean"}));
    EXPECT_EQ(MaterialNames(*earth->FindChild("EarthHighlight")), (Names{"Highlight"}));
    const struct {
        const char* part;
        float radius;
    } sizes[] = {{"EarthMesh", 0.5f}, {"EarthCutted", 0.5f}, {"EarthWhole", 0.5f}, {"EarthHighlight", 0.53f}};
    for (auto& s : sizes) {
        SCOPED_TRACE(s.part);
        const Mesh& mesh = *earth->FindChild(s.part)->GetComponent<MeshFilter>()->sharedMesh;
        // Extents are half the size of the box, so they equal the radius on every axis. The cut
        // part has to reach the full radius on all sides as well.
        ExpectNear(mesh.bounds().extents, Vector3::one * s.radius);
        ExpectNear(mesh.bounds().center, Vector3::zero);
        // Every triangle faces the way its vertex normals point (out of the sphere, or out of the cut).
        auto& v = mesh.vertices();
        auto& n = mesh.normals();
        int wrong = 0;
        for (int sub = 0; sub < mesh.subMeshCount(); ++sub) {
            auto tris = mesh.GetTriangles(sub);
            // Written as i + 2 < size because size - 2 would wrap round to a huge number for an
            // empty list.
            for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                int a = tris[i], b = tris[i + 1], c = tris[i + 2];
                Vector3 face = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
                // The cross product follows the order of the corners and the sum of normals
                // follows the shading; they have to point to the same side. A triangle without
                // area gives 0 and counts as wrong.
                if (Vector3::Dot(face, n[a] + n[b] + n[c]) <= 0) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    auto* cut = earth->FindChild("EarthCutted")->GetComponent<MeshFilter>()->sharedMesh.get();
    auto* whole = earth->FindChild("EarthMesh")->GetComponent<MeshFilter>()->sharedMesh.get();
    // Part 0 is the one drawn with "Ocean": the cut Earth has less of it than the whole one.
    EXPECT_LT(cut->GetTriangles(0).size(), whole->GetTriangles(0).size());
    // Two nodes of the model use one mesh, and it has to stay one object after loading.
    EXPECT_EQ(earth->FindChild("EarthWhole")->GetComponent<MeshFilter>()->sharedMesh.get(), whole);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A component whose own field is called "type" (a light's) is named by "component" instead, and
// a saved scene writes it that way, so it reads back the same.
TEST_F(ModelEntry, AComponentNamedByComponentCanSetAFieldCalledType) {
    // Hides the fixture's log of the same name; the loop below reads this one.
    LogCapture log;
    LoadScene(R"([{"name": "Sun", "components": [{"component": "Light", "type": "Directional", "intensity": 2}]},
                  {"name": "Lamp", "components": [{"type": "Light"}]}])");
    // Entries of any level fail the test, warnings included, and each one's text becomes the
    // failure message.
    for (const LogEntry& e : log.entries()) ADD_FAILURE() << e.text;
    auto* sun = SceneObject::Find("Sun")->GetComponent<Light>();
    EXPECT_EQ(sun->type, LightType::Directional);
    EXPECT_FLOAT_EQ(sun->intensity, 2);
    // Here "type" is taken as the component's name, so the light's own field of that name keeps
    // its default.
    EXPECT_EQ(SceneObject::Find("Lamp")->GetComponent<Light>()->type, LightType::Point);
    Json saved = SceneLoader::Save(*SceneObject::Find("Sun"));
    // One JSON object can't hold "type" twice, so the saver has to move the component's name to
    // "component" to keep the light's type.
    EXPECT_EQ(saved["components"][0]["component"], "Light");
    EXPECT_EQ(saved["components"][0]["type"], "Directional");
}

}  // namespace
}  // namespace eng
