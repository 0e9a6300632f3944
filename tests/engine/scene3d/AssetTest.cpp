/*
 * Loads, builds and edits what a scene draws with: textures, meshes, materials, glTF models and
 * particle systems. Test files are written below the fixture's data folder and reach the code
 * through Book::Load, or through Resources::SetRoot and then LoadAsset. Bad input mostly gives a
 * null or empty result, or an asset without the bad part, plus a message in the fixture's log.
 * That log collects messages until it is cleared, which matters where a test checks that one is
 * absent.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/codec/Bitmap.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/io/Book.h"
#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/looks/Texture.h"
#include "engine/scene3d/meshes/Model.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "tests/support/TestSupport.h"

namespace eng {
namespace {

using AssetTest = test::EngineTest;

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// vector, so the caller checks for that before parsing.
std::vector<uint8_t> ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Installs a book whose settings are `settings`.
void InstallBook(const std::filesystem::path& folder, const std::string& settings) {
    std::filesystem::create_directories(folder);
    // The settings go into the JSON as they are, so they must be a valid JSON value. The temporary
    // stream closes at the end of this statement, which completes the file before Book::Load reads
    // it.
    std::ofstream(folder / "book.json") << R"({"scenes": ["Start"], "settings": )" << settings << "}";
    std::vector<LoadError> errors;
    auto book = Book::Load(folder, errors);
    // A failed ASSERT leaves only this helper; the calling test carries on without the book
    // installed.
    ASSERT_TRUE(book);
    ASSERT_TRUE(errors.empty());
    book->Install();
}

TEST_F(AssetTest, TextureRefusesImagesAboveThePixelCapNamingTheFileAndLimit) {
    // 16000 x 16000 is 256,000,000 pixels, well above 67,108,864. The error must carry the name
    // given as the second argument.
    EXPECT_FALSE(Texture2D::Decode(test::PngHeader(16000, 16000), "Huge.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Huge.png\": image of 16000x16000 is too large (the limit is 67108864"));
}

TEST_F(AssetTest, BookSettingReplacesThePixelCap) {
    Texture2D small(8, 8);
    auto png = small.EncodeToPNG();
    // The image has 8 x 8 = 64 pixels, one more than this cap allows.
    InstallBook(data / "strict", R"({"maxImagePixels": 63})");
    EXPECT_FALSE(Texture2D::Decode(png, "Small.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the limit is 63 pixels"));
    InstallBook(data / "roomy", R"({"maxImagePixels": 100000000})");
    EXPECT_TRUE(Texture2D::Decode(png, "Small.png"));
    // The refusal under the first book also said "too large" and would still match the last check.
    log.Clear();
    // 9000 x 9000 is 81,000,000 pixels: above the default cap but below the book's 100,000,000.
    // Decoding still fails, yet for another reason than size.
    EXPECT_FALSE(Texture2D::Decode(test::PngHeader(9000, 9000), "Big.png"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, "too large"));
}

// A tool or a test may decode an image with no engine at all: the default pixel cap holds.
TEST(AssetWithoutEngine, ImagesDecodeUnderTheDefaultCap) {
    ASSERT_EQ(Engine::Current(), nullptr);
    EXPECT_EQ(ImagePixelLimit(), kDefaultMaxImagePixels);
    Texture2D small(3, 2);
    small.SetPixel(2, 1, Color::red);
    Texture2D back;
    ASSERT_TRUE(back.LoadImage(small.EncodeToPNG()));
    EXPECT_EQ(back.width(), 3);
    EXPECT_EQ(back.GetPixel(2, 1), Color::red);
    EXPECT_FALSE(Texture2D::Decode(test::PngHeader(9000, 9000), "Big.png"));
}

TEST_F(AssetTest, BookPixelCapMustBeAPositiveNumber) {
    for (const char* value : {R"("lots")", "0", "-5", "1.5"}) {
        std::filesystem::create_directories(data / "bad");
        std::ofstream(data / "bad" / "book.json")
            << R"({"scenes": ["Start"], "settings": {"maxImagePixels": )" << value << "}}";
        std::vector<LoadError> errors;
        // A bad setting does not stop the book from loading, so the caller learns of it from
        // errors and not from a null result. The error's path points at the offending value.
        EXPECT_TRUE(Book::Load(data / "bad", errors));
        ASSERT_EQ(errors.size(), 1u) << value;
        EXPECT_EQ(errors[0].path, "/settings/maxImagePixels");
    }
}

TEST_F(AssetTest, PrimitivesHaveTheUsualSizesAndOutwardNormals) {
    struct Expect {
        PrimitiveType type;
        Vector3 size;
    };
    const Expect table[] = {{PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
                            {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
                            {PrimitiveType::Plane, {10, 0, 10}},  {PrimitiveType::Quad, {1, 1, 0}}};
    for (auto& e : table) {
        const Mesh& m = *Mesh::Primitive(e.type);
        SCOPED_TRACE(m.name);
        ExpectNear(m.bounds().size(), e.size, 1e-3f);
        ExpectNear(m.bounds().center, Vector3::zero, 1e-3f);
        ASSERT_GT(m.triangleCount(), 0);
        // Every face winds so that Cross(b - a, c - a) agrees with the vertex normals.
        auto tris = m.triangles();
        // Indices come in threes. The comparison with 0 is strict, so a triangle without area,
        // whose cross product is zero, fails too.
        for (size_t i = 0; i < tris.size(); i += 3) {
            const auto& v = m.vertices();
            Vector3 face = Vector3::Cross(v[tris[i + 1]] - v[tris[i]], v[tris[i + 2]] - v[tris[i]]);
            ASSERT_GT(Vector3::Dot(face, m.normals()[tris[i]]), 0) << "triangle " << i / 3;
        }
    }
    // 24 is 6 faces with 4 corners each: faces do not share corners, because each needs its own
    // normals there.
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Cube)->vertexCount(), 24);
    EXPECT_EQ(Mesh::Primitive(PrimitiveType::Plane)->vertexCount(), 121);
    // Pointers are compared: the asset name and Mesh::Primitive give one shared mesh, so code that
    // wants to edit it has to copy it first.
    EXPECT_EQ(LoadAsset<Mesh>("builtin/Cube"), Mesh::Primitive(PrimitiveType::Cube));
}

TEST_F(AssetTest, MeshRefusesTrianglesThatDoNotFit) {
    Mesh m;
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // Vertices are set first, as indices are checked against them. Refused in turn are a count
    // that is no multiple of 3, index 3 where the last vertex is 2, and a good triangle with 1 as
    // the second argument. Each logs one error.
    EXPECT_FALSE(m.SetTriangles({0, 1}, 0));
    EXPECT_FALSE(m.SetTriangles({0, 1, 3}, 0));
    EXPECT_FALSE(m.SetTriangles({0, 1, 2}, 1));
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
    EXPECT_TRUE(m.SetTriangles({0, 1, 2}));
    m.RecalculateNormals();
    ExpectNear(m.normals()[0], Vector3::forward);  // clockwise seen from +Z faces +Z
    ExpectNear(m.bounds().max(), {1, 1, 0});
    // One coordinate for three vertices does not fit, and the list stays empty rather than partly
    // filled.
    m.SetUVs({{0, 0}});
    EXPECT_TRUE(m.uv().empty());
}

TEST_F(AssetTest, MaterialReadsShaderDefaultsAndRendererCopiesAreOwnCopies) {
    auto shared = std::make_shared<Material>("Standard");
    EXPECT_TRUE(shared->HasProperty("_Glossiness"));
    EXPECT_FALSE(shared->HasProperty("_Nope"));
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_FLOAT_EQ(shared->GetFloat("_Glossiness"), 0.5f);
    EXPECT_EQ(shared->renderQueue(), queues::Geometry);
    shared->SetTextureScale("_MainTex", {2, 3});

    SceneObject* a = SceneObject::Create("A");
    SceneObject* b = SceneObject::Create("B");
    auto* ra = a->AddComponent<MeshRenderer>();
    auto* rb = b->AddComponent<MeshRenderer>();
    ra->SetSharedMaterial(shared);
    rb->SetSharedMaterial(shared);
    // The first call to material() gives this renderer a copy of its own. Red stays in that copy,
    // while sharedMaterial() on the other renderer still reaches the common one.
    ra->material()->SetColor(Color::red);
    EXPECT_EQ(ra->material()->color(), Color::red);
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::white);
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_EQ(ra->material()->mainTextureScale(), (Vector2{2, 3}));
    EXPECT_EQ(ra->material(), ra->material());  // one copy, made once

    // An unknown shader logs a warning but leaves a usable material, in which a value that has
    // been set counts as a property.
    Material unknown("No/Such");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown shader \"No/Such\""));
    unknown.SetFloat("_X", 2);
    EXPECT_TRUE(unknown.HasProperty("_X"));
}

TEST_F(AssetTest, MaterialFilesLoadThroughResourcesAndReportErrors) {
    // _Shininess holds text where a number belongs. That entry is reported with its file and JSON
    // path, and the remaining entries still apply.
    Files::WriteText((data / "res/Mats/Glass.mat.json").string(),
                     R"({"shader": "Legacy Shaders/Transparent/Diffuse", "colors": {"_Color": [0, 0, 1, 0.5]},
                         "floats": {"_Shininess": "high"}, "textures": {"_MainTex": {"scale": [4, 4]}}})");
    Resources::SetRoot(data / "res");
    auto m = LoadAsset<Material>("Mats/Glass");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->renderQueue(), queues::Transparent);
    EXPECT_EQ(m->color(), Color(0, 0, 1, 0.5f));
    EXPECT_EQ(m->mainTextureScale(), (Vector2{4, 4}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Glass.mat.json: /floats/_Shininess: expected a number"));
    EXPECT_EQ(m->path, "Mats/Glass");
}

// A mirror's material and its camera name one render-texture file: both get the same texture.
TEST_F(AssetTest, MaterialTexturesNameRenderTextureFilesToo) {
    Files::WriteText((data / "res/Textures/View.rt.json").string(), R"({"width": 64, "height": 32})");
    Files::WriteText((data / "res/Mats/Glass.mat.json").string(),
                     R"({"shader": "FX/MirrorReflection", "textures": {"_ReflectionTex": "Textures/View",
                         "_MainTex": "Textures/Missing"}})");
    Resources::SetRoot(data / "res");
    auto m = LoadAsset<Material>("Mats/Glass");
    ASSERT_TRUE(m);
    // Loaded after the material that already refers to it: equal pointers mean that both requests
    // gave one texture, so what a camera draws there shows up in the material.
    auto view = LoadAsset<RenderTexture>("Textures/View");
    ASSERT_TRUE(view);
    EXPECT_EQ(m->GetTexture("_ReflectionTex"), view);
    EXPECT_EQ(m->GetTexture("_MainTex"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no texture \"Textures/Missing\""));
}

// Shaders that kits make materials with at run time are known without the drawing library.
TEST_F(AssetTest, KitShadersAreKnownWithoutTheDrawing) {
    const std::pair<const char*, int> cases[] = {{"Diffuse", queues::Geometry}, {"Particles/Additive", queues::Transparent}};
    for (const auto& [name, queue] : cases) {
        Material m(name);
        EXPECT_EQ(m.renderQueue(), queue) << name;
        EXPECT_EQ(m.HasProperty("_MainTex"), true) << name;
    }
    EXPECT_EQ(Material("Diffuse").color(), Color::white);
    EXPECT_EQ(Material("Particles/Additive").GetColor("_TintColor"), Color(0.5f, 0.5f, 0.5f, 0.5f));
    // An unknown name would still have given a material, so the log is checked as well.
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "unknown shader"));
}

// A set queue stays through shader changes and copies; -1 follows the shader again.
TEST_F(AssetTest, ASetRenderQueueOverridesTheShadersUntilCleared) {
    Material m("Standard");
    // The queue is set 10 below the Standard shader's own. That value wins over the Transparent
    // queue of the next shader, and the copy inherits it.
    m.SetRenderQueue(m.renderQueue() - 10);
    m.SetShader("Legacy Shaders/Transparent/Diffuse");
    EXPECT_EQ(m.renderQueue(), queues::Geometry - 10);
    Material copy(m);
    EXPECT_EQ(copy.renderQueue(), queues::Geometry - 10);
    const uint64_t before = m.version();
    m.SetRenderQueue(-1);
    EXPECT_GT(m.version(), before);  // drawn again with the new queue
    EXPECT_EQ(m.renderQueue(), queues::Transparent);
}

TEST_F(AssetTest, TexturePixelsFollowTheWrapModeOutside) {
    Texture2D t(3, 2);
    // Red is 0, 0.5 or 1 by column and green 0 or 1 by row, so the six pixels all differ and a
    // match identifies one of them.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) t.SetPixel(x, y, Color(x / 2.0f, y, 0, 1));
    struct Case {
        TextureWrapMode mode;
        int x, y, expectX, expectY;
    };
    // Repeat takes the coordinate modulo the size: x = -1 becomes 2 and x = 4 becomes 1. Mirror
    // runs back from the edge with a period of 2 * 3 = 6: x = 3 becomes 2, while x = 5 and x = -1
    // become 0.
    const Case cases[] = {{TextureWrapMode::Clamp, -5, 9, 0, 1},  {TextureWrapMode::Repeat, -1, 2, 2, 0},
                          {TextureWrapMode::Repeat, 4, -1, 1, 1}, {TextureWrapMode::Mirror, 3, 0, 2, 0},
                          {TextureWrapMode::Mirror, -1, 0, 0, 0}, {TextureWrapMode::Mirror, 5, 0, 0, 0}};
    for (auto& c : cases) {
        t.wrapMode = c.mode;
        EXPECT_EQ(t.GetPixel(c.x, c.y), t.GetPixel(c.expectX, c.expectY)) << static_cast<int>(c.mode) << " " << c.x << "," << c.y;
    }
    t.wrapMode = TextureWrapMode::Clamp;
    t.SetPixel(7, 1, Color::blue);  // ignored, not clamped onto the edge
    EXPECT_EQ(t.GetPixel(2, 1), Color(1, 1, 0, 1));
    t.wrapMode = TextureWrapMode::Repeat;
    t.SetPixel(5, 1, Color::blue);  // wraps to (2, 1)
    EXPECT_EQ(t.GetPixel(2, 1), Color::blue);
    Texture2D empty;
    EXPECT_EQ(empty.GetPixel(0, 0), Color::clear);
}

TEST_F(AssetTest, TextureMadeFromPixelsHoldsThatBufferBottomRowFirst) {
    std::vector<Color32> pixels(6, Color32{0, 0, 0, 255});
    pixels[0] = Color32{255, 0, 0, 255};  // bottom-left
    pixels[5] = Color32{0, 0, 255, 128};  // top-right
    // Taken before the move, since pixels no longer holds the buffer afterwards.
    const Color32* buffer = pixels.data();
    Texture2D t(3, 2, std::move(pixels), TextureFormat::RGB24);
    EXPECT_EQ(t.GetPixels32().data(), buffer);  // moved in, not copied
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.height(), 2);
    EXPECT_EQ(t.format(), TextureFormat::RGB24);
    EXPECT_EQ(t.GetPixel(0, 0), Color::red);
    EXPECT_EQ(t.GetPixel(2, 1).b, 1.0f);
    EXPECT_GT(t.version(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(AssetTest, TextureFromTheWrongPixelCountIsClearAndLogged) {
    struct Case {
        int width, height;
        size_t count;
        int expectWidth, expectHeight;
    };
    // 3 x 2 needs 6 pixels and gets 5 or 7; 2 x 2 gets none. The size is kept in those cases,
    // while a negative side makes the texture 0 x 0.
    const Case cases[] = {{3, 2, 5, 3, 2}, {3, 2, 7, 3, 2}, {2, 2, 0, 2, 2}, {-1, 4, 4, 0, 0}};
    for (const Case& c : cases) {
        log.Clear();
        Texture2D t(c.width, c.height, std::vector<Color32>(c.count, Color32{9, 9, 9, 9}));
        EXPECT_EQ(t.width(), c.expectWidth) << c.width << "x" << c.height << " from " << c.count;
        EXPECT_EQ(t.height(), c.expectHeight);
        // The result is transparent black throughout: none of the given 9s are kept, even where
        // enough were supplied.
        EXPECT_EQ(t.GetPixels32(), std::vector<Color32>(size_t(c.expectWidth) * c.expectHeight, Color32{0, 0, 0, 0}));
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::to_string(c.count) + " pixels given for"));
    }
}

TEST_F(AssetTest, PngRoundTripKeepsPixelsAndBottomUpRows) {
    Texture2D t(4, 3);
    // PNG stores its top row first while index 0 here is bottom-left, so encoding and decoding
    // both have to turn the rows over. Different colours in opposite corners expose a mirrored or
    // upside-down result.
    t.SetPixel(0, 0, Color::red);      // bottom-left
    t.SetPixel(3, 2, Color::blue);     // top-right
    t.SetPixel(1, 1, Color(0, 1, 0, 0.5f));
    auto png = t.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    auto back = Texture2D::Decode(png, "back");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 4);
    EXPECT_EQ(back->height(), 3);
    EXPECT_EQ(back->GetPixels32()[0].r, 255);
    EXPECT_EQ(back->GetPixel(3, 2), Color::blue);
    EXPECT_NEAR(back->GetPixel(1, 1).a, 0.5f, 0.01f);
    EXPECT_FALSE(Texture2D::Decode({1, 2, 3}, "junk"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot decode image \"junk\""));
    auto jpg = t.EncodeToJPG(90);
    EXPECT_TRUE(Texture2D::Decode(jpg, "jpg"));
}

TEST_F(AssetTest, GltfBoxLoadsWithItsVertexCountBoundsAndMaterial) {
    auto bytes = ReadFile(test::SourceDir() / "tests/data/models/box.gltf");
    ASSERT_FALSE(bytes.empty());
    auto model = Model::Load(bytes, "box");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->meshes.size(), 1u);
    EXPECT_EQ(model->vertexCount(), 8);
    EXPECT_EQ(model->meshes[0]->triangleCount(), 12);
    // Mirrored X: the box spans x -2..0 in this engine's left-handed space.
    ExpectNear(model->meshes[0]->bounds().center, {-1, 0.5f, 1.5f});
    ExpectNear(model->meshes[0]->bounds().size(), {2, 1, 3});
    // Mesh bounds are local, while model bounds include the node's position: (-1, 0.5, 1.5) + (-1,
    // 2, 3) = (-2, 2.5, 4.5). The instantiated renderer must agree.
    ExpectNear(model->bounds().center, {-2, 2.5f, 4.5f});
    ASSERT_EQ(model->materials.size(), 1u);
    EXPECT_EQ(model->materials[0]->color(), Color::red);
    EXPECT_NEAR(model->materials[0]->GetFloat("_Glossiness"), 0.25f, 1e-5f);

    SceneObject* root = model->Instantiate();
    SceneObject* box = root->FindChild("Box");
    ASSERT_TRUE(box);
    ExpectNear(box->transform()->position(), {-1, 2, 3});
    auto* r = box->GetComponent<MeshRenderer>();
    ASSERT_TRUE(r);
    ExpectNear(r->bounds().center, {-2, 2.5f, 4.5f});
}

TEST_F(AssetTest, BrokenGltfIsReportedNotFatal) {
    std::string text = R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 4, "uri": "outside.bin"}]})";
    EXPECT_FALSE(Model::Load(std::vector<uint8_t>(text.begin(), text.end()), "bad"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad: cannot read glTF model"));
    EXPECT_FALSE(Model::Load({'{', 'x'}, "junk"));
}

TEST_F(AssetTest, ParticleSimulationIsDeterministicAndHonoursDuration) {
    auto run = [&](int seed) {
        auto* ps = SceneObject::Create("P")->AddComponent<ParticleSystem>();
        ps->randomSeed = seed;
        ps->looping = false;
        ps->duration = 1;
        ps->rateOverTime = 30;
        ps->startLifetime = 0.5f;
        ps->bursts = {{0, 5}};
        ps->Play();
        std::vector<int> counts;
        // 120 steps are 2 s, a bound for a system that fails to stop. Emission and life end after
        // 1.5 s, which is 90 steps of 1/60 s; the limit of 91 below leaves one step for rounding.
        for (int i = 0; i < 120 && ps->isPlaying(); ++i) {
            ps->Simulate(1.0f / 60);
            counts.push_back(ps->particleCount());
        }
        Vector3 first = ps->particles().empty() ? Vector3::zero : ps->particles()[0].position;
        bool stopped = ps->isStopped();
        DestroyImmediate(ps->gameObject());
        return std::make_tuple(counts, first, stopped);
    };
    auto [countsA, posA, stoppedA] = run(7);
    auto [countsB, posB, stoppedB] = run(7);
    EXPECT_EQ(countsA, countsB);
    EXPECT_EQ(posA, posB);
    // A rate of 30 per second makes 30 / 60 = 0.5 particles in the first step, so just the 5 of
    // the burst exist.
    EXPECT_EQ(countsA.front(), 5);  // the burst at 0, before any rate emission
    EXPECT_TRUE(stoppedA);
    // 1 s of emission and 0.5 s of life: done within 1.5 s.
    EXPECT_LE(countsA.size(), 91u);
}

}  // namespace
}  // namespace eng
