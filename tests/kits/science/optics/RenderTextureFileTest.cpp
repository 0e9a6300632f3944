/*
 * Writes small JSON descriptions of render textures to the test's data folder and loads them
 * through the asset path, checking the values, the sharing and the refusals.
 */
#include <gtest/gtest.h>

#include "engine/io/Files.h"
#include "engine/io/Resources.h"
#include "engine/scene3d/AssetField.h"
#include "engine/scene3d/looks/Texture.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

class RenderTextureFiles : public eng::test::EngineTest {
protected:
    // The file name carries the .rt.json ending, while LoadAsset is given the path without it.
    void Write(const std::string& name, const std::string& text) {
        eng::Files::WriteText((data / ("res/Textures/" + name + ".rt.json")).string(), text);
        eng::Resources::SetRoot(data / "res");
    }
};

TEST_F(RenderTextureFiles, LoadOnceByPathSoEveryUserSharesOne) {
    Write("Mirror", R"({"width": 256, "height": 128})");
    auto a = eng::LoadAsset<eng::RenderTexture>("Textures/Mirror");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 256);
    EXPECT_EQ(a->height(), 128);
    // The text names no depth, so 24 is the default.
    EXPECT_EQ(a->depth(), 24);
    EXPECT_TRUE(a->IsCreated());
    // Equal pointers: a mirror camera and a material naming the same path get one texture.
    EXPECT_EQ(eng::LoadAsset<eng::RenderTexture>("Textures/Mirror"), a);
}

TEST_F(RenderTextureFiles, BadSizesDepthsAndOversizeFilesAreRefused) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"Zero", R"({"width": 0, "height": 8})"},
        {"Huge", R"({"width": 100000, "height": 8})"},
        {"Text", R"({"width": "8", "height": 8})"},
        {"Depth", R"({"width": 8, "height": 8, "depth": 7})"},
        {"Broken", "{"},
        {"Nested", std::string(5000, '[')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.name, c.text);
        EXPECT_FALSE(eng::LoadAsset<eng::RenderTexture>(std::string("Textures/") + c.name));
    }
    // A lower bound over the whole loop: six cases, at least six errors.
    EXPECT_GE(log.Count(eng::LogLevel::Error), 6);
}

}  // namespace
}  // namespace tomo::test
