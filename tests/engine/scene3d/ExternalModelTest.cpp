/*
 * Checks how a glTF model gets the buffers and images it keeps in separate files. Models come
 * either from a folder on disk, through the resource root, or from a bundle held in memory that
 * records what was asked of it. The file's URI is percent-decoded and looked up from the model's
 * own folder. A URI that leads out of that folder has to fail with an error before the bundle is
 * asked for it, and the record of reads is what proves this. The bundle has to be filled before
 * the model is loaded from it.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/Model.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

using ExternalModelTest = test::EngineTest;

// A content bundle in memory that remembers which files were read.
class MemorySource : public ResourceSource {
public:
    // Keyed by the full name from the bundle's root and matched exactly, so "Models/secret.bin"
    // and "secret.bin" are two different files.
    std::map<std::string, std::vector<uint8_t>> files;
    mutable std::vector<std::string> reads;

    std::optional<std::vector<uint8_t>> Read(const std::string& file) const override {
        // Noted before the lookup, so a request for a file the bundle lacks shows up in the record
        // too.
        reads.push_back(file);
        auto it = files.find(file);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    std::vector<std::string> Files() const override {
        std::vector<std::string> out;
        for (auto& [name, bytes] : files) out.push_back(name);
        return out;
    }
    std::string Describe() const override { return "memory"; }
};

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The URI is pasted into the JSON as it stands, so a backslash has to arrive already escaped for
// JSON. The length of 4 matches the four-byte files the tests put beside the model.
std::string ModelWithBuffer(const std::string& uri) {
    return R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 4, "uri": ")" + uri + R"("}]})";
}

TEST_F(ExternalModelTest, ExportedModelsReadTheirFilesFromTheirOwnFolder) {
    Resources::SetRoot(test::SourceDir() / "tests/data/models/external");
    auto quad = Resources::Load<Model>("quad/quad");
    ASSERT_TRUE(quad);
    EXPECT_EQ(quad->vertexCount(), 4);
    ASSERT_EQ(quad->textures.size(), 1u);
    EXPECT_EQ(quad->textures[0]->width(), 2);
    // PNG rows are top-down, texture rows bottom-up: the PNG's first pixel (red) is at (0, 1).
    EXPECT_EQ(quad->textures[0]->GetPixel(0, 1), Color::red);
    ASSERT_EQ(quad->materials.size(), 1u);
    // Compares the texture object itself: the material has to share the model's texture, not hold
    // an equal copy.
    EXPECT_EQ(quad->materials[0]->mainTexture(), quad->textures[0]);

    auto cube = Resources::Load<Model>("cube/cube");
    ASSERT_TRUE(cube);
    EXPECT_EQ(cube->vertexCount(), 24);
    EXPECT_EQ(cube->meshes[0]->triangleCount(), 12);
    EXPECT_NEAR(cube->meshes[0]->normals()[0].magnitude(), 1, 1e-5f);

    auto tree = Resources::Load<Model>("hierarchy/two_nodes");  // its buffer is "data/two%20nodes.bin"
    ASSERT_TRUE(tree);
    SceneObject* root = tree->Instantiate();
    SceneObject* parent = root->FindChild("Parent");
    ASSERT_TRUE(parent && parent->FindChild("Child"));
    EXPECT_NEAR((parent->FindChild("Child")->transform()->position() - Vector3{0, 2, 3}).magnitude(), 0, 1e-5f);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(ExternalModelTest, FilesOutsideTheModelsFolderTreeAreRefusedByName) {
    const char* uris[] = {"../secret.bin", "sub/../../secret.bin", "%2e%2e/secret.bin", "/secret.bin",
                          "C:/secret.bin", "file:///secret.bin", "http://example.com/secret.bin", "..\\\\secret.bin"};
    for (const char* uri : uris) {
        SCOPED_TRACE(uri);
        log.Clear();
        MemorySource bundle;
        // Both places the climbing URIs could land hold a real file: "sub/../../secret.bin" seen
        // from Models/Robot is Models/secret.bin. A refusal therefore can't be mistaken for a
        // missing file.
        bundle.files["Models/secret.bin"] = {1, 2, 3, 4};
        bundle.files["secret.bin"] = {1, 2, 3, 4};
        bundle.files["Models/Robot/robot.gltf"] = Bytes(ModelWithBuffer(uri));
        EXPECT_FALSE(Resources::LoadFrom<Model>(bundle, "Models/Robot/robot.gltf"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Models/Robot/robot.gltf: cannot read glTF model: external file outside the book: \""));
        EXPECT_FALSE(log.Contains("File not found"));
        // The model's own text is the one read allowed; a second entry would mean the outside file
        // was fetched before being refused.
        EXPECT_EQ(bundle.reads, std::vector<std::string>{"Models/Robot/robot.gltf"});
    }
}

TEST_F(ExternalModelTest, BundledModelReadsItsBufferBesideItAndMissingFilesAreNamed) {
    MemorySource bundle;
    bundle.files["Models/Robot/robot.gltf"] = Bytes(ModelWithBuffer("parts/arm%20left.bin"));
    bundle.files["Models/Robot/parts/arm left.bin"] = {1, 2, 3, 4};
    auto model = Resources::LoadFrom<Model>(bundle, "Models/Robot/robot.gltf");
    EXPECT_TRUE(model);
    // Replaces the model under the same name. The next load has to see the new text, so a result
    // kept from the first load would fail the test.
    bundle.files["Models/Robot/robot.gltf"] = Bytes(ModelWithBuffer("missing.bin"));
    EXPECT_FALSE(Resources::LoadFrom<Model>(bundle, "Models/Robot/robot.gltf"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "File not found : missing.bin"));
    // Bytes on their own have no folder: every external file is outside.
    EXPECT_FALSE(Model::Load(Bytes(ModelWithBuffer("arm.bin")), "loose.gltf"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "loose.gltf: cannot read glTF model: external file outside the book: \"arm.bin\""));
}

}  // namespace
}  // namespace eng
