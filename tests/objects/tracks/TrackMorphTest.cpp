/*
 * Checks that a morpher blends the vertices of its source meshes into a mesh of its own, both when
 * called directly and when marks on a timeline drive it. Make sets up a morpher on a new object,
 * SetMorph or SetComplexMorph chooses the blend, and First reads one vertex back. The tests also
 * cover sources that must stay unchanged, unusable source lists and restart times.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "objects/tracks/morph/MeshMorpher.h"
#include "objects/tracks/morph/MeshMorpherMulti.h"
#include "tests/objects/tracks/TrackFixture.h"

namespace tomo::test {
namespace {

// Source mesh i: `count` vertices at (i, 10 i, -i).
std::shared_ptr<eng::Mesh> Source(int i, int count = 3) {
    auto mesh = std::make_shared<eng::Mesh>();
    float f = static_cast<float>(i);
    // All vertices of a source coincide and grow with i, so a blend at index t puts them at (t,
    // 10t, -t) and one vertex is enough to check it.
    mesh->SetVertices(std::vector<eng::Vector3>(static_cast<size_t>(count), {f, 10 * f, -f}));
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

class TrackMorph : public TrackTest {
protected:
    // A morpher set up on a new object of the timeline's model with these source meshes.
    template <class Morpher = MeshMorpher>
    Morpher* Make(std::vector<std::shared_ptr<eng::Mesh>> meshes) {
        eng::SceneObject* o = eng::SceneObject::Create("Morphed", timeline ? timeline->gameObject() : nullptr);
        // The morpher sets itself up on activation, and tests use morphedMesh right after Make
        // without running a frame, so the meshes must be in place first.
        o->SetActive(false);
        auto* morpher = o->AddComponent<Morpher>();
        morpher->m_Meshes = std::move(meshes);
        o->SetActive(true);
        return morpher;
    }
    static eng::Vector3 First(const MeshMorpher* m) { return m->morphedMesh()->vertices()[0]; }
    static bool Near(eng::Vector3 a, eng::Vector3 b) { return (a - b).magnitude() < 1e-5f; }
};

TEST_F(TrackMorph, AFractionalIndexBlendsTheTwoMeshesAroundIt) {
    // Index 1.5 takes half of mesh 1 and half of mesh 2. An index below zero ends at the first
    // mesh.
    auto* m = Make({Source(0), Source(1), Source(2)});
    m->SetMorph(1.5f);
    EXPECT_TRUE(Near(First(m), {1.5f, 15, -1.5f}));
    m->SetMorph(2);
    EXPECT_TRUE(Near(First(m), {2, 20, -2}));
    m->SetMorph(-3);
    EXPECT_TRUE(Near(First(m), {0, 0, 0}));
    m->SetMorph(0.25f);
    EXPECT_TRUE(Near(First(m), {0.25f, 2.5f, -0.25f}));
    // The bounds have to follow the moved vertices; as these coincide, the centre is the blended
    // point itself.
    EXPECT_TRUE(Near(m->morphedMesh()->bounds().center, {0.25f, 2.5f, -0.25f}));
}

TEST_F(TrackMorph, TheFilterShowsItsOwnCopyOfTheFirstMesh) {
    auto meshes = std::vector{Source(0), Source(1)};
    auto* m = Make(meshes);
    auto* filter = m->GetComponent<eng::MeshFilter>();
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->sharedMesh, m->morphedMesh());
    EXPECT_NE(m->morphedMesh(), meshes[0]);
    m->SetMorph(1);
    EXPECT_TRUE(Near(meshes[0]->vertices()[0], {0, 0, 0}));  // the source is untouched
}

TEST_F(TrackMorph, AFilterWithACopyOfItsOwnStillLeavesTheSourcesAlone) {
    auto meshes = std::vector{Source(0), Source(1)};
    eng::SceneObject* o = eng::SceneObject::Create("Morphed");
    o->SetActive(false);
    o->AddComponent<eng::MeshFilter>()->mesh();  // the filter owns a mesh already
    auto* m = o->AddComponent<MeshMorpher>();
    m->m_Meshes = meshes;
    o->SetActive(true);
    m->SetMorph(1);
    EXPECT_TRUE(Near(meshes[0]->vertices()[0], {0, 0, 0}));
    EXPECT_TRUE(Near(First(m), {1, 10, -1}));
}

TEST_F(TrackMorph, TheSameBlendAgainLeavesTheMeshAlone) {
    auto* m = Make({Source(0), Source(1)});
    m->SetComplexMorph(0, 1, 0.5f);
    // The version rises when the mesh is written, so an equal version shows that the repeated
    // blend was skipped.
    uint64_t version = m->morphedMesh()->version();
    m->SetComplexMorph(0, 1, 0.5f);
    EXPECT_EQ(m->morphedMesh()->version(), version);
    m->SetComplexMorph(0, 1, 0.6f);
    EXPECT_GT(m->morphedMesh()->version(), version);
    // An index outside the list is ignored, and the blend of 0.6 stays in place.
    m->SetComplexMorph(0, 7, 0.6f);  // no such mesh
    EXPECT_TRUE(Near(First(m), {0.6f, 6, -0.6f}));
}

TEST_F(TrackMorph, AMarkFromTheFirstToTheThirdMeshMorphsAlongTheRow) {
    // The timeline has to exist before Make, which then parents the morpher to its model.
    Timeline();
    auto* m = Make({Source(0), Source(1), Source(2)});
    auto mark = Span<MeshMorpherMark>(0, 100);
    mark.startMesh = 0;
    mark.endMesh = 2;
    m->marks = {mark};
    Step();
    // Three quarters of the way from mesh 0 to mesh 2 is index 1.5.
    Seek(timeline, 75);
    Step();
    EXPECT_NEAR(m->GetDeviation(), 0.75f, 1e-3f);
    EXPECT_TRUE((First(m) - eng::Vector3{1.5f, 15, -1.5f}).magnitude() < 0.02f);
}

TEST_F(TrackMorph, VerticesMissingFromASourceStayAtTheOriginAndAreReportedOnce) {
    // The second source lacks vertex 3, which therefore stays at the origin at both weights. Two
    // blends still give one warning.
    auto* m = Make({Source(1, 4), Source(2, 3)});
    m->SetComplexMorph(0, 1, 0.5f);
    m->SetComplexMorph(0, 1, 1);
    EXPECT_TRUE(Near(m->morphedMesh()->vertices()[3], {0, 0, 0}));
    EXPECT_TRUE(Near(First(m), {2, 20, -2}));
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
}

TEST_F(TrackMorph, BadSourceListsAreReportedAndDoNotMorph) {
    // A gap in the list or a single mesh stops the setup, so there is no morphed mesh, and later
    // SetMorph calls must cope with that.
    auto* missing = Make({Source(0), nullptr, Source(2)});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "MeshMorpher mesh  1 has not been setup correctly"));
    missing->SetMorph(1);
    EXPECT_FALSE(missing->morphedMesh());
    auto* one = Make({Source(0)});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "The mesh morpher needs at least 2 source meshes"));
    one->SetMorph(0.5f);
    EXPECT_FALSE(one->morphedMesh());
}

TEST_F(TrackMorph, RestartTimesMakeTheMarksCountFromTheLatestRestart) {
    Timeline({{"Take", 30}});  // 300 frames
    auto* m = Make<MeshMorpherMulti>({Source(0), Source(1)});
    auto mark = Span<MeshMorpherMark>(0, 100);
    mark.endMesh = 1;
    m->marks = {mark};
    m->restartTimes = {0, 100, 200};
    Step();
    // Frame 150 is 50 frames after the restart at 100, which is halfway through a mark from 0 to
    // 100.
    Seek(timeline, 150);
    Step();
    EXPECT_NEAR(m->position().frame, 50, 0.05f);
    EXPECT_NEAR(m->GetDeviation(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(m->ClampTime(250), 50);
}

}  // namespace
}  // namespace tomo::test
