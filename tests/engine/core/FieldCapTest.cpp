// Capped number fields: a count a book sets past its cap is cut to it, with one warning that
// names the file, the place in it, the object and the field; values within the cap are kept.
#include <gtest/gtest.h>

#include "engine/core/scenes/Scene.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/core/types/TypeBuilder.h"
#include "tests/support/TestSupport.h"

namespace eng::test {

// The component under test. `segments` and `rate` cover an integer and a float cap, and `free` has
// none, as a control.
class CappedCounts : public Behaviour {
    TOMO_COMPONENT(CappedCounts)
    int segments = 10;
    float rate = 1;
    int free = 5;
};
// A field has to be listed in `fields` to be read from a book; `caps` then pairs some of those
// fields with their largest value.
TOMO_REGISTER(CappedCounts, Behaviour, fields(segments, rate, free), caps((segments, 4096), (rate, 1000.0f)))

namespace {

class FieldCap : public EngineTest {
protected:
    // Wraps a fragment of JSON members in a scene with the component on "Orbits/Arc". The fragment
    // follows a comma, so it must hold at least one member and no braces of its own. Returns null
    // when the load leaves no root.
    CappedCounts* Load(const std::string& components) {
        const std::string text =
            std::string(R"({"objects": [{"name": "Orbits", "children": [{"name": "Arc", "components": [)") +
            R"({"type": "CappedCounts", )" + components + "}]}]}]}";
        SceneLoader::LoadSceneText(text, "book/scenes/Solar.json", scene);
        auto roots = scene.GetRootObjects();
        // The last root is taken as the one just loaded.
        return roots.empty() ? nullptr : roots.back()->GetComponentInChildren<CappedCounts>();
    }
    Scene scene{"Solar", 0};
    LogCapture log;
};

struct Case {
    std::string fields;
    int segments;
    float rate;
    int warnings;
};

// The cap is inclusive and only an upper limit: 4096 is kept without a warning, and so is -5. The
// fourth case passes both caps, 2147483647 becoming 4096 and 1e9 becoming 1000, and warns once for
// each field.
TEST_F(FieldCap, ValuesPastTheCapAreCutWithOneWarningNamingFileObjectAndField) {
    const Case cases[] = {
        {R"("segments": 24, "rate": 10)", 24, 10, 0},
        {R"("segments": 4096, "rate": 1000)", 4096, 1000, 0},
        {R"("segments": 100000000, "rate": 10)", 4096, 10, 1},
        {R"("segments": 2147483647, "rate": 1e9)", 4096, 1000, 2},
        {R"("segments": -5, "rate": 3e38)", -5, 1000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Warnings are counted per case, so those of the case before must go first.
        log.Clear();
        CappedCounts* counts = Load(c.fields + R"(, "free": 100000000)");
        ASSERT_NE(counts, nullptr);
        EXPECT_EQ(counts->segments, c.segments);
        EXPECT_EQ(counts->rate, c.rate);
        EXPECT_EQ(counts->free, 100000000);  // a field without a cap keeps what it read
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        // Clears the scene, so that the next load starts without this case's objects.
        for (SceneObject* root : scene.GetRootObjects()) DestroyImmediate(root);
    }
}

TEST_F(FieldCap, TheWarningSaysWhereTheValueWasAndWhatItBecame) {
    // The expected path follows the nesting in `Load`: object 0, its child 0, component 0, then
    // the field.
    Load(R"("segments": 100000000)");
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning,
                             "book/scenes/Solar.json: /objects/0/children/0/components/0/segments: "
                             "CappedCounts.segments of \"Orbits/Arc\": 100000000 is more than its cap of 4096: "
                             "cut to 4096"));
}

TEST_F(FieldCap, AValueSetByNameIsCutToo) {
    CappedCounts* counts = Load(R"("segments": 8)");
    ASSERT_NE(counts, nullptr);
    const FieldInfo* field = counts->GetType().FindField("segments");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(field->cap.has_value());
    EXPECT_EQ(*field->cap, 4096);
    // Goes through the field's setter with no file involved. It still returns true, as a cut value
    // counts as set, and the warning names the object and field.
    EXPECT_TRUE(field->set(static_cast<Object*>(counts), Value(50000000)));
    EXPECT_EQ(counts->segments, 4096);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "CappedCounts.segments of \"Orbits/Arc\": 50000000"));
}

}  // namespace
}  // namespace eng::test
