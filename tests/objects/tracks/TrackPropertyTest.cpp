/*
 * Checks tracks that change an object's looks, activity and placement while a timeline plays. A
 * test gives a track its marks, runs one step to start it, seeks to a frame and steps again so
 * that the track applies its value, then reads the result from the renderer, light, particle
 * system or transform. What remains after a mark has ended differs between tracks, so many tests
 * also look past the end. The last test loads marks from scene data instead.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/objects/Transform.h"
#include "engine/core/scenes/SceneLoader.h"
#include "engine/scene3d/looks/Light.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "objects/tracks/looks/ChangeMaterialDuringAnimation.h"
#include "objects/tracks/looks/ColorControl.h"
#include "objects/tracks/looks/ColorControlM.h"
#include "objects/tracks/looks/LightIntensityControl.h"
#include "objects/tracks/looks/ParticleControl.h"
#include "objects/tracks/looks/RendererControl.h"
#include "objects/tracks/looks/SmokeControl.h"
#include "objects/tracks/looks/VisibilityControl.h"
#include "objects/tracks/placement/ActiveObjectsControl.h"
#include "objects/tracks/placement/CenterAnimationControl.h"
#include "objects/tracks/placement/TransformControl.h"
#include "tests/objects/tracks/TrackFixture.h"

namespace tomo::test {
namespace {

// Marks from frame 10 to 50 of a 100-frame timeline: frame 20 is a quarter in, frame 60 past the end.
class TrackProperty : public TrackTest {
protected:
    // The default timeline is one part of 10 seconds at 10 frames a second, hence 100 frames.
    TrackProperty() { Timeline(); }
    template <class Track, class Mark>
    Track* Started(std::vector<Mark> marks) {
        // The marks go in before the step because that step starts the track, and some tracks act
        // at once on starting: smoke is switched off there.
        auto* track = Add<Track>(timeline);
        track->marks = std::move(marks);
        Step();
        return track;
    }
    void At(float frame) {
        // Seeking alone moves only the timeline; the step lets the track see the new frame.
        Seek(timeline, frame);
        Step();
    }
    eng::Renderer* renderer() const { return timeline->GetComponent<eng::Renderer>(); }
    std::shared_ptr<eng::Material> material() const { return renderer()->material(); }
    eng::ParticleSystem* Particles() const { return timeline->gameObject()->AddComponent<eng::ParticleSystem>(); }
};

TEST_F(TrackProperty, ColourFadesEveryChannelAndTheMarksPropertiesTheMaterialHas) {
    auto mark = Span<ColorMark>(10, 50);
    mark.startColor = {0, 0, 0, 0};
    mark.endColor = {1, 0.5f, 0.25f, 1};
    mark.properties = {"_EmissionColor", "_RimColor"};
    Started<ColorControl>(std::vector{mark});
    At(20);
    // A quarter of the way from zero to the end colour, channel by channel, alpha included.
    const eng::Color quarter{0.25f, 0.125f, 0.0625f, 0.25f};
    EXPECT_EQ(material()->color(), quarter);
    EXPECT_EQ(material()->GetColor("_EmissionColor"), quarter);
    EXPECT_FALSE(material()->HasProperty("_RimColor"));
    EXPECT_TRUE(renderer()->sharedMaterial() != eng::Material::defaultMaterial());  // its own instance
    // Past the mark the main colour rests on the end colour, while the extra property keeps the
    // last value it got inside the mark.
    At(60);
    EXPECT_EQ(material()->color(), mark.endColor);
    EXPECT_EQ(material()->GetColor("_EmissionColor"), quarter);
}

TEST_F(TrackProperty, MaterialColoursFadeBetweenTheMainColoursOfTwoMaterials) {
    auto from = std::make_shared<eng::Material>("Standard");
    from->SetColor(eng::Color::black);
    auto to = std::make_shared<eng::Material>("Standard");
    to->SetColor(eng::Color::white);
    auto mark = Span<ColorMarkM>(10, 50);
    mark.startColor = from;
    mark.endColor = to;
    auto* track = Add<ColorControlM>(timeline);
    track->marks = {mark};
    // Here the extra properties belong to the track, whereas ColorControl reads them from each
    // mark.
    track->properties = {"_EmissionColor"};
    Step();
    At(20);
    // Black and white are both opaque, so alpha stays 1 while the other channels reach 0.25.
    EXPECT_EQ(material()->color(), (eng::Color{0.25f, 0.25f, 0.25f, 1}));
    EXPECT_EQ(material()->GetColor("_EmissionColor"), (eng::Color{0.25f, 0.25f, 0.25f, 1}));
    At(60);
    EXPECT_EQ(material()->color(), eng::Color::white);
}

TEST_F(TrackProperty, VisibilityFadesTheAlphaAlone) {
    // The red start makes any change to the other channels visible. At frame 20 alpha has gone a
    // quarter of the way from 1 to 0, which is 0.75.
    material()->SetColor(eng::Color::red);
    auto mark = Span<VisibilityMark>(10, 50);
    mark.startAlpha = 1;
    mark.endAlpha = 0;
    Started<VisibilityControl>(std::vector{mark});
    At(20);
    EXPECT_EQ(material()->color(), (eng::Color{1, 0, 0, 0.75f}));
    At(60);
    EXPECT_EQ(material()->color(), (eng::Color{1, 0, 0, 0}));
}

TEST_F(TrackProperty, LightsFadeAndRestOnTheLastMarksStartIntensity) {
    auto* a = eng::SceneObject::Create("LampA")->AddComponent<eng::Light>();
    auto* b = eng::SceneObject::Create("LampB")->AddComponent<eng::Light>();
    auto mark = Span<LightMark>(10, 50);
    mark.startIntensity = 2;
    mark.endIntensity = 4;
    auto* track = Add<LightIntensityControl>(timeline);
    track->marks = {mark};
    track->lights = {a, b};
    Step();
    At(20);
    // 2 + (4 - 2) * 0.25 = 2.5 for each light in the list.
    EXPECT_FLOAT_EQ(a->intensity, 2.5f);
    EXPECT_FLOAT_EQ(b->intensity, 2.5f);
    // After the mark the lights go back to its start intensity of 2 and do not stay at 4, unlike
    // the colour tracks, which rest on their end value.
    At(60);
    EXPECT_FLOAT_EQ(a->intensity, 2);
    EXPECT_FLOAT_EQ(b->intensity, 2);
}

TEST_F(TrackProperty, ParticlesEmitAsTheMarkSays) {
    eng::ParticleSystem* particles = Particles();
    auto on = Span<ParticleMark>(10, 50);
    on.emitParticle = true;
    auto off = Span<ParticleMark>(50, 90);
    // Emission begins switched off so that the first mark has something to change.
    particles->emissionEnabled = false;
    auto* track = Started<ParticleControl>(std::vector{on, off});
    // The track was given no particle system and found the one on its own object, which is why
    // Particles has to run before Started.
    EXPECT_EQ(track->emiter.get(), particles);
    At(20);
    EXPECT_TRUE(particles->emissionEnabled);
    At(60);
    EXPECT_FALSE(particles->emissionEnabled);
    // No mark holds at frame 95, and emission stays as the last mark left it.
    At(95);
    EXPECT_FALSE(particles->emissionEnabled);
}

TEST_F(TrackProperty, AParticleTrackWithoutParticlesReportsAndGoes) {
    Started<ParticleControl>(std::vector{Span<ParticleMark>(10, 50)});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "No ParticleSystem found in Model"));
    // The track removes itself when it starts without a particle system, so later frames have
    // nothing to drive.
    EXPECT_FALSE(timeline->GetComponent<ParticleControl>());
}

TEST_F(TrackProperty, SmokeIsOffFromTheStartOnWhileAMarkHoldsAndOffAfter) {
    eng::ParticleSystem* particles = Particles();
    Started<SmokeControl>(std::vector{Span<SmokeMark>(10, 50)});
    // No mark holds yet, so this comes from starting the track, not from a mark.
    EXPECT_FALSE(particles->emissionEnabled);
    At(20);
    EXPECT_TRUE(particles->emissionEnabled);
    At(60);
    EXPECT_FALSE(particles->emissionEnabled);
    // A second step outside the mark must not turn the smoke back on.
    At(70);
    EXPECT_FALSE(particles->emissionEnabled);
}

TEST_F(TrackProperty, TheRendererIsShownOrHidden) {
    auto hide = Span<RendererMark>(10, 50);
    hide.rendererActive = false;
    // The second mark keeps the default rendererActive, which shows the renderer again.
    Started<RendererControl>(std::vector{hide, Span<RendererMark>(50, 90)});
    At(20);
    EXPECT_FALSE(renderer()->enabled());
    At(60);
    EXPECT_TRUE(renderer()->enabled());
}

TEST_F(TrackProperty, ObjectsAreSwitchedOnlyWhenTheValueChanges) {
    eng::SceneObject* a = eng::SceneObject::Create("A");
    eng::SceneObject* b = eng::SceneObject::Create("B");
    auto off = Span<ActiveControlMark>(10, 50);
    off.goActive = false;
    auto stillOff = Span<ActiveControlMark>(50, 90);
    stillOff.goActive = false;
    auto* track = Add<ActiveObjectsControl>(timeline);
    // The first two marks ask for the same value, and the third keeps the default, which is
    // active.
    track->marks = {off, stillOff, Span<ActiveControlMark>(90, 100)};
    track->childrenToControl = {a, b};
    Step();
    At(20);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // Going from one off mark to the next is no change of value, so the track leaves this object
    // on. At frame 95 the value does change, and both objects are switched on.
    a->SetActive(true);  // by other means
    At(60);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    At(95);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
}

TEST_F(TrackProperty, TheFirstApplicationSwitchesEvenWhenTheObjectsAlreadyMatch) {
    eng::SceneObject* a = eng::SceneObject::Create("A");
    auto* track = Add<ActiveObjectsControl>(timeline);
    track->marks = {Span<ActiveControlMark>(10, 50)};
    track->childrenToControl = {a};
    Step();
    // The object was active when the track started, and the mark asks for active. Had the track
    // taken that first state as already applied, it would see no change at frame 20 and leave the
    // object off.
    a->SetActive(false);
    At(20);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(TrackProperty, TheCentreMovesBetweenTwoWorldPoints) {
    timeline->gameObject()->SetParent(eng::SceneObject::Create("Offset"));
    // The parent's offset separates world from local coordinates: a quarter of (4, 8, 0) is (1, 2,
    // 0) in the world, while writing it as a local position would end at x = 101.
    timeline->transform()->parent()->SetPosition({100, 0, 0});
    auto mark = Span<AnimateCenterMark>(10, 50);
    mark.startPos = {0, 0, 0};
    mark.endPos = {4, 8, 0};
    Started<CenterAnimationControl>(std::vector{mark});
    At(20);
    EXPECT_LT((timeline->transform()->position() - eng::Vector3{1, 2, 0}).magnitude(), 1e-4f);
}

TEST_F(TrackProperty, TheMarksMaterialIsGiven) {
    auto glass = std::make_shared<eng::Material>("Standard");
    auto mark = Span<AnimationMaterialMark>(10, 50);
    mark.material = glass;
    Started<ChangeMaterialDuringAnimation>(std::vector{mark});
    At(20);
    // The renderer has to hold the very material of the mark, not a copy of it.
    EXPECT_EQ(renderer()->sharedMaterial(), glass);
}

class TransformTrack : public TrackProperty {
protected:
    // The keys hang under a parent raised by 5, so their world positions are (0, 5, 0) and (10, 5,
    // 0), and mixing local with world coordinates would show in y.
    TransformTrack() {
        keys = eng::SceneObject::Create("Keys");
        keys->transform()->SetPosition({0, 5, 0});
        from = eng::SceneObject::Create("From", keys)->transform();
        to = eng::SceneObject::Create("To", keys)->transform();
        to->SetLocalPosition({10, 0, 0});
        to->SetEulerAngles({0, 90, 0});
        to->SetLocalScale({3, 3, 3});
    }
    TransformControl* Track(bool fixPoints) {
        auto mark = Span<TransformMark>(10, 50);
        mark.startTransform = from;
        mark.endTransform = to;
        auto* track = Add<TransformControl>(timeline);
        // fixPoints has to be set before the step, because the markers are made when the track
        // starts.
        track->fixPoints = fixPoints;
        track->marks = {mark};
        Step();
        return track;
    }
    eng::SceneObject* keys = nullptr;
    eng::Transform* from = nullptr;
    eng::Transform* to = nullptr;
};

TEST_F(TransformTrack, MovesTurnsAndScalesBetweenTheKeys) {
    Track(true);
    // Frame 30 is halfway, (30 - 10) / 40 = 0.5, which gives x = 5, a turn of 45 degrees and a
    // scale of 2 between 1 and 3.
    At(30);
    eng::Transform* self = timeline->transform();
    EXPECT_LT((self->position() - eng::Vector3{5, 5, 0}).magnitude(), 1e-4f);
    EXPECT_NEAR(self->eulerAngles().y, 45, 1e-3f);
    EXPECT_LT((self->localScale() - eng::Vector3{2, 2, 2}).magnitude(), 1e-4f);
}

TEST_F(TransformTrack, FixedPointsAreMarkersBesideTheKeysThatMovingTheKeysLeavesAlone) {
    TransformControl* track = Track(true);
    // The marker names carry the model's name and a number, 1 for the start and 2 for the end of
    // this single mark.
    eng::SceneObject* start = keys->FindChild("TransformControlMarker_Model_1");
    eng::SceneObject* end = keys->FindChild("TransformControlMarker_Model_2");
    ASSERT_TRUE(start && end);
    // The mark itself now points at the marker, so the original key no longer has a part in the
    // movement.
    EXPECT_EQ(track->marks[0].startTransform.get(), start->transform());
    EXPECT_LT((end->transform()->position() - eng::Vector3{10, 5, 0}).magnitude(), 1e-4f);
    EXPECT_NEAR(end->transform()->eulerAngles().y, 90, 1e-3f);
    // Following the moved key would put the object at x = 25 instead of 5.
    to->SetPosition({50, 5, 0});
    At(30);
    EXPECT_LT((timeline->transform()->position() - eng::Vector3{5, 5, 0}).magnitude(), 1e-4f);
}

TEST_F(TransformTrack, WithoutFixedPointsTheKeysAreFollowed) {
    Track(false);
    // Without markers the key is read as the track runs, so a move after the start counts: halfway
    // from 0 to 50 is 25.
    to->SetPosition({50, 5, 0});
    At(30);
    EXPECT_LT((timeline->transform()->position() - eng::Vector3{25, 5, 0}).magnitude(), 1e-4f);
    EXPECT_FALSE(keys->FindChild("TransformControlMarker_Model_1"));
}

TEST_F(TransformTrack, EachFlagLeavesItsPropertyAloneWhenOff) {
    auto* track = Track(true);
    // The flags are cleared after the track has started and still take effect, so they are read
    // when a value is applied. Position keeps its default and goes on moving.
    track->rotation = false;
    track->scale = false;
    At(30);
    EXPECT_LT((timeline->transform()->position() - eng::Vector3{5, 5, 0}).magnitude(), 1e-4f);
    EXPECT_NEAR(timeline->transform()->eulerAngles().y, 0, 1e-3f);
    EXPECT_LT((timeline->transform()->localScale() - eng::Vector3::one).magnitude(), 1e-4f);
}

TEST_F(TrackProperty, SceneFilesSetTheMarksWithTheirCommonFields) {
    // Fields shared by all marks stand beside those of the colour mark, and colours may be written
    // as a hex string or as a list of four channels.
    eng::Template t{"marks", eng::Json::parse(R"({"name": "Tracked", "components": [
        {"type": "ColorControl", "loopFrom": 5, "loopTo": 50, "marks": [
            {"targetAnimation": "B", "startTime": 5, "endTime": 9, "startColor": "#FF0000",
             "endColor": [0, 0, 1, 1], "properties": ["_EmissionColor"]}]}]})")};
    eng::SceneObject* o = eng::Instantiate(t);
    // The copy is made from the live object, not from the template, so the marks must survive
    // cloning as well as loading.
    eng::SceneObject* copy = eng::Instantiate(o);
    for (eng::SceneObject* each : {o, copy}) {
        auto* track = each->GetComponent<ColorControl>();
        ASSERT_TRUE(track);
        ASSERT_EQ(track->marks.size(), 1u);
        const ColorMark& m = track->marks[0];
        EXPECT_EQ(m.targetAnimation, "B");
        EXPECT_FLOAT_EQ(m.startTime, 5);
        EXPECT_FLOAT_EQ(m.endTime, 9);
        EXPECT_EQ(m.startColor, eng::Color::red);
        EXPECT_EQ(m.endColor, eng::Color::blue);
        EXPECT_EQ(m.properties, std::vector<std::string>{"_EmissionColor"});
        EXPECT_FLOAT_EQ(track->loopTo, 50);
    }
    // A field the loader could not place might leave the values above intact, so the log is
    // checked too.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

}  // namespace
}  // namespace tomo::test
