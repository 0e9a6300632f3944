// The scene writer: loaded scenes back to scene files that read to the same objects, fields and
// references.
#include <gtest/gtest.h>

#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/SceneFiles.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/JsonRead.h"
#include "engine/io/Book.h"
#include "engine/io/Files.h"
#include "engine/io/SceneWriter.h"
#include "lessons/setups/view/SSSetCameraTarget.h"
#include "tests/support/TestSupport.h"

namespace tomo::test {
namespace {

class SceneWriterTest : public eng::test::EngineTest {
protected:
    // Turns a document into object trees owned by the returned vector, so it must outlive the raw
    // pointers taken from it. Load errors become test failures unless expectClean is false, and
    // the trees are returned in both cases.
    std::vector<std::unique_ptr<eng::SceneObject>> Build(const eng::Json& document, bool expectClean = true) {
        std::vector<eng::LoadError> errors;
        auto trees = eng::scenefiles::BuildRoots(document, "test", errors);
        if (expectClean)
            for (auto& e : errors) ADD_FAILURE() << e.ToString();
        return trees;
    }
    // Counts the objects of the trees, children included.
    static size_t Count(const std::vector<std::unique_ptr<eng::SceneObject>>& trees) {
        size_t n = 0;
        for (auto& t : trees)
            t->Walk([&](eng::SceneObject*) {
                ++n;
                return true;
            });
        return n;
    }
};

// Goes from file to objects to document, and round once more. The two written documents are
// compared, not the first with the file, because the file may hold parts that the loader skips and
// may word the same reference differently.
TEST_F(SceneWriterTest, EverySampleSceneReadsBackToTheSameScene) {
    std::vector<eng::LoadError> errors;
    auto book = eng::Book::Load(eng::test::SourceDir() / "books/sample", errors);
    ASSERT_TRUE(book);
    book->Install();
    // Keeps the loop from passing on an empty or shortened list of scenes.
    ASSERT_GE(book->scenes.size(), 4u);
    for (const std::string& name : book->scenes) {
        SCOPED_TRACE(name);
        eng::Json original = eng::ParseBookJson(eng::Files::ReadText(book->ScenePath(name)).value_or(""));
        auto first = Build(original, false);  // a sample scene may hold what the loader reports and skips
        std::vector<std::string> warnings;
        eng::Json written = eng::SceneWriter::ToDocument(eng::SceneWriter::Roots(first), &warnings);
        // The message is evaluated on failure alone, when the list has an entry, so front() is
        // valid.
        EXPECT_TRUE(warnings.empty()) << warnings.front();
        // The Earth's model is written as its model, not as nodes whose meshes have no file.
        if (name == "SolarSystem") {
            EXPECT_NE(written.dump().find("\"model\":\"Models/Earth\""), std::string::npos);
        }
        // Errors count this time: even when the sample file had some, what the writer produces
        // must load without them.
        auto second = Build(written);
        EXPECT_EQ(Count(second), Count(first));
        // The count above would miss a changed field or reference; comparing whole documents
        // catches it.
        EXPECT_EQ(eng::SceneWriter::ToDocument(eng::SceneWriter::Roots(second)), written);
    }
}

TEST_F(SceneWriterTest, ReferencesAcrossRootsAndToComponentsAreKept) {
    // The two children share a name, so a path of names could not tell them apart; the input picks
    // the second with "#1".
    auto trees = Build(eng::Json::parse(R"({"objects": [
      {"name": "Target", "children": [{"name": "Anchor"}, {"name": "Anchor"}]},
      {"name": "Holder", "components": [{"type": "SSSetCameraTarget", "target": {"ref": "Target"},
        "snapTo": {"ref": "#1", "component": "Transform"}, "centre": {"ref": "Holder"}}]}]})"));
    eng::Json doc = eng::SceneWriter::ToDocument(eng::SceneWriter::Roots(trees));
    const eng::Json& setup = doc["objects"][1]["components"][0];
    // References are written by position, counted from 0: "#" is a root itself and "#1" its second
    // child. The root's index is left out for root 0, while Holder, the second root, needs "root":
    // 1.
    EXPECT_EQ(setup["target"], eng::Json::parse(R"({"ref": "#"})"));
    EXPECT_EQ(setup["snapTo"], eng::Json::parse(R"({"ref": "#1", "component": "Transform"})"));
    EXPECT_EQ(setup["centre"], eng::Json::parse(R"({"ref": "#", "root": 1})"));
    auto again = Build(doc);
    auto* camera = again[1]->GetComponent<SSSetCameraTarget>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->target.get(), again[0].get());
    EXPECT_EQ(camera->snapTo.get(), again[0]->GetChild(1)->transform());  // the second of two namesakes
    EXPECT_EQ(camera->centre.get(), again[1].get());
}

TEST_F(SceneWriterTest, AReferenceOutsideTheWrittenRootsIsDroppedWithAWarning) {
    auto trees = Build(eng::Json::parse(R"({"objects": [{"name": "Elsewhere"},
      {"name": "Holder", "components": [{"type": "SSSetCameraTarget", "target": {"ref": "Elsewhere"}}]}]})"));
    std::vector<std::string> warnings;
    // Writes Holder alone. Its target is alive in trees[0] but has no place in this document, so
    // no reference to it could be resolved on reading.
    eng::Json doc = eng::SceneWriter::ToDocument({trees[1].get()}, &warnings);
    EXPECT_TRUE(doc["objects"][0]["components"][0]["target"].is_null());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"Elsewhere\""), std::string::npos);
}

TEST_F(SceneWriterTest, WritesAtomicallyAndSaysWhyAWriteFailed) {
    auto trees = Build(eng::Json::parse(R"({"objects": [{"name": "Only", "tag": "Player", "layer": 3}]})"));
    auto file = data / "scene.json";
    // Compared below with ToText of the same roots, so the file must hold exactly that text, and
    // then read back to check the tag and the layer.
    ASSERT_TRUE(eng::SceneWriter::Write(eng::SceneWriter::Roots(trees), file));
    EXPECT_EQ(eng::Files::ReadText(file).value_or(""), eng::SceneWriter::ToText(eng::SceneWriter::Roots(trees)));
    auto back = Build(eng::ParseBookJson(eng::Files::ReadText(file).value_or("")));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0]->tag, "Player");
    EXPECT_EQ(back[0]->layer, 3);
    std::string why;
    // The parent of this path is a regular file, so the write cannot succeed, and the reason must
    // arrive in `why`.
    EXPECT_FALSE(eng::SceneWriter::Write(eng::SceneWriter::Roots(trees), file / "below-a-file.json", &why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace tomo::test
