/*
 * Feeds the glTF reader models whose sizes, nesting or node links can't be honoured, and checks
 * that loading ends in a logged error or warning instead of a crash, an overflow or endless work.
 * Small helpers build the JSON as text, with the buffer inlined as base64, so each test changes
 * just the claim it is about. The text then goes through Model::Load as bytes, under a file name
 * that the messages repeat. A few sound models run alongside, to show that the checks don't refuse
 * too much.
 */
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/objects/SceneObject.h"
#include "engine/crypto/Crypto.h"
#include "engine/scene3d/meshes/Model.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

using HostileModelTest = test::EngineTest;

// The stated length is the true size of the bytes, so the buffer is always honest and a misfit can
// only come from the view or accessor laid over it.
std::string DataBuffer(const std::vector<uint8_t>& bytes) {
    return R"({"byteLength": )" + std::to_string(bytes.size()) + R"(, "uri": "data:application/octet-stream;base64,)" +
           crypto::Base64Encode(bytes) + R"("})";
}

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A triangle of three float positions (36 bytes) in one buffer.
std::vector<uint8_t> TriangleBytes() {
    float p[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::vector<uint8_t> b(sizeof p);
    std::memcpy(b.data(), p, sizeof p);
    return b;
}

// The count is text, not a number, so a test can write values up to the top of the unsigned 64-bit
// range straight into the JSON. Three positions of 12 bytes each fill the 36-byte view exactly.
std::string TriangleModel(const std::string& count) {
    return R"({"asset": {"version": "2.0"}, "buffers": [)" + DataBuffer(TriangleBytes()) +
           R"(], "bufferViews": [{"buffer": 0, "byteLength": 36}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": )" + count + R"(}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}], "nodes": [{"mesh": 0}], "scenes": [{"nodes": [0]}]})";
}

// Wraps the JSON in the binary container: 20 bytes of header, then the text padded with spaces to
// a multiple of four. Both lengths in the header count the padding, so 10 bytes of JSON are stored
// as 12 and the whole file is 32.
std::vector<uint8_t> Glb(const std::string& json) {
    std::vector<uint8_t> out(20);
    std::string padded = json;
    while (padded.size() % 4) padded += ' ';
    uint32_t header[5] = {0x46546C67, 2, static_cast<uint32_t>(20 + padded.size()), static_cast<uint32_t>(padded.size()),
                          0x4E4F534A};
    std::memcpy(out.data(), header, sizeof header);
    out.insert(out.end(), padded.begin(), padded.end());
    return out;
}

TEST_F(HostileModelTest, ImageBufferViewPastItsBufferIsRefusedBeforeDecoding) {
    // A PNG signature in 8 bytes, with a view claiming 64 KiB of them.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::string text = R"({"asset": {"version": "2.0"}, "buffers": [)" + DataBuffer(png) +
                       R"(], "bufferViews": [{"buffer": 0, "byteLength": 65536}],
        "images": [{"bufferView": 0, "mimeType": "image/png"}]})";
    EXPECT_FALSE(Model::Load(Bytes(text), "img.gltf"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "img.gltf: cannot read glTF model: image 0: buffer view 0 runs past its buffer"));
}

// Embedded images go through the engine's decoder: a header claiming 16000x16000 pixels is refused
// before any pixel memory is taken, and formats other than PNG and JPEG (stb's PNM reader crashes on
// hostile input) never reach a decoder.
TEST_F(HostileModelTest, EmbeddedImagesAreCappedAndOnlyPngOrJpeg) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::string pnm = "P6\f11122\f1116\f1112I2\f" + std::string(8, '\xff') + "1112222422244";
    // 16000 x 16000 is 256,000,000 pixels, nearly four times the limit in the message. The second
    // case is also declared as image/png in the JSON below, so the format has to be judged from
    // the bytes and not from the declared type.
    const Case table[] = {{test::PngHeader(16000, 16000), "too large (the limit is 67108864 pixels"},
                          {Bytes(pnm), "not a PNG or JPEG image"}};
    for (const auto& c : table) {
        std::string text = R"({"asset": {"version": "2.0"}, "buffers": [)" + DataBuffer(c.bytes) +
                           R"(], "bufferViews": [{"buffer": 0, "byteLength": )" + std::to_string(c.bytes.size()) +
                           R"(}], "images": [{"bufferView": 0, "mimeType": "image/png"}]})";
        EXPECT_FALSE(Model::Load(Bytes(text), "img.gltf")) << c.reason;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.reason;
    }
}

TEST_F(HostileModelTest, AccessorsThatDoNotFitAreRefusedWithoutOverflow) {
    // At 12 bytes a position, 3 fill the 36 bytes and 4 need 48. The large counts are picked for
    // 64-bit multiplication: 4611686018427387904 x 12 wraps round to 0 and 1537228672809129302 x
    // 12 wraps round to 8, so a check that multiplies first would let both through.
    struct Case { const char* count; bool fits; };
    for (Case c : {Case{"3", true}, Case{"4", false}, Case{"4611686018427387904", false},
                   Case{"1537228672809129302", false}, Case{"18446744073709551615", false}}) {
        SCOPED_TRACE(c.count);
        log.Clear();
        std::shared_ptr<Model> model;
        ASSERT_NO_THROW(model = Model::Load(Bytes(TriangleModel(c.count)), "tri.gltf"));
        if (!model) continue;  // a count tinygltf itself refuses
        // A count that doesn't fit costs the model its vertices and earns a warning, but the load
        // itself still succeeds.
        EXPECT_EQ(model->vertexCount(), c.fits ? 3 : 0);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "tri.gltf: accessor 0 runs past its buffer"), !c.fits);
    }
}

TEST_F(HostileModelTest, DeeplyNestedJsonIsRefusedBeforeParsing) {
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The brackets balance, so the text is well-formed JSON and its depth is the only ground for
    // refusing it. A parser that calls itself for each level would need 100,000 nested calls.
    std::string text = R"({"asset": {"version": "2.0"}, "extras": )" + deep + "}";
    for (auto& [name, bytes] : {std::pair{"deep.gltf", Bytes(text)}, std::pair{"deep.glb", Glb(text)}}) {
        EXPECT_FALSE(Model::Load(bytes, name));
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(name) + ": cannot read glTF model: JSON nested deeper than " + std::to_string(Model::kMaxJsonDepth)));
    }
    // Brackets inside strings are text, not nesting.
    std::string quoted = R"({"asset": {"version": "2.0"}, "extras": {"a": ")" + std::string(1000, '[') + R"(\"]"}})";
    // The string ends in an escaped quote followed by a bracket. A scan that took the escaped
    // quote for the end of the string would count that bracket as nesting.
    EXPECT_TRUE(Model::Load(Bytes(quoted), "quoted.gltf"));
}

TEST_F(HostileModelTest, NodesPlacedTwiceOrInCyclesAreRefusedByName) {
    // The four cases are a child listed twice by one parent, a child shared by two parents, a loop
    // back to the root, and a root listed twice by the scene. The error gives the node's index,
    // and its name only if it has one.
    struct Case { const char* nodes; const char* scene; const char* error; };
    const Case cases[] = {
        {R"([{"name": "A", "children": [1, 1]}, {"name": "B"}])", "[0]", R"(node 1 "B" is placed twice or in a cycle)"},
        {R"([{"children": [1, 2]}, {"children": [3]}, {"children": [3]}, {"name": "D"}])", "[0]",
         R"(node 3 "D" is placed twice or in a cycle)"},
        {R"([{"name": "A", "children": [1]}, {"children": [0]}])", "[0]", R"(node 0 "A" is placed twice or in a cycle)"},
        {R"([{}])", "[0, 0]", "node 0 is placed twice or in a cycle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nodes);
        std::string text = std::string(R"({"asset": {"version": "2.0"}, "nodes": )") + c.nodes +
                           R"(, "scenes": [{"nodes": )" + c.scene + "}]}";
        EXPECT_FALSE(Model::Load(Bytes(text), "graph.gltf"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("graph.gltf: cannot read glTF model: ") + c.error));
    }
}

TEST_F(HostileModelTest, LongChainOfDoubledChildrenIsRefusedAtOnce) {
    // Each node lists the next twice: walked as a tree this is 2^40 nodes.
    std::string nodes = "[";
    // Node i lists node i + 1 twice, for nodes 0 to 39; the empty node 40 closes the list and
    // takes up the last comma.
    for (int i = 0; i < 40; ++i) nodes += R"({"children": [)" + std::to_string(i + 1) + ", " + std::to_string(i + 1) + "]},";
    nodes += "{}]";
    std::string text = R"({"asset": {"version": "2.0"}, "nodes": )" + nodes + "}";
    EXPECT_FALSE(Model::Load(Bytes(text), "chain.gltf"));
    // A depth-first walk goes down the first links to node 40 and meets its first repeat in node
    // 39's second link, so the refusal comes after about 40 steps.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "node 40 is placed twice or in a cycle"));
}

TEST_F(HostileModelTest, TreeWithoutSceneTakesItsUnparentedNodesAsRoots) {
    std::string text = R"({"asset": {"version": "2.0"}, "nodes": [{"name": "Leaf"}, {"name": "Top", "children": [0]}]})";
    auto model = Model::Load(Bytes(text), "tree.gltf");
    ASSERT_TRUE(model);
    // Node 0 is a child of node 1, so node 1 is the only root, although it comes second in the
    // file.
    EXPECT_EQ(model->roots, std::vector<int>{1});
    SceneObject* root = model->Instantiate();
    ASSERT_TRUE(root->FindChild("Top"));
    EXPECT_TRUE(root->FindChild("Top")->FindChild("Leaf"));
}

}  // namespace
}  // namespace eng
