// The script commands of animation timelines and their property tracks: `timeline PATH` (the
// timeline that drives the object, its dependents and the object's level jumper) and
// `tracks PATH` (each track under the object with the value it drives).
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "apps/tomo/Script.h"
#include "engine/core/objects/SceneObject.h"
#include "engine/core/objects/Transform.h"
#include "engine/scene3d/looks/Light.h"
#include "engine/scene3d/looks/Material.h"
#include "engine/scene3d/meshes/ParticleSystem.h"
#include "engine/scene3d/meshes/Renderers.h"
#include "engine/text/Culture.h"
#include "objects/animation/AnimationJumper.h"
#include "objects/animation/AnimatorControl.h"
#include "objects/tracks/looks/ChangeMaterialDuringAnimation.h"
#include "objects/tracks/looks/ColorControl.h"
#include "objects/tracks/looks/ColorControlM.h"
#include "objects/tracks/looks/LightIntensityControl.h"
#include "objects/tracks/looks/ParticleControl.h"
#include "objects/tracks/looks/RendererControl.h"
#include "objects/tracks/looks/SmokeControl.h"
#include "objects/tracks/looks/VisibilityControl.h"
#include "objects/tracks/morph/MeshMorpher.h"
#include "objects/tracks/placement/ActiveObjectsControl.h"
#include "objects/tracks/placement/CenterAnimationControl.h"
#include "objects/tracks/placement/TransformControl.h"
#include "objects/tracks/tween/Tween.h"

namespace tomo::app {
namespace {

// Two decimals with '.', whatever the book's language.
std::string Fixed(float v) { return eng::FormatNumber(v, "F2"); }

const char* YesNo(bool b) { return b ? "yes" : "no"; }

// All four channels are printed, so a fade that changes only the alpha is visible in the text.
std::string ColorText(eng::Color c) {
    return "(" + Fixed(c.r) + ", " + Fixed(c.g) + ", " + Fixed(c.b) + ", " + Fixed(c.a) + ")";
}

std::string PointText(eng::Vector3 p) { return "(" + Fixed(p.x) + ", " + Fixed(p.y) + ", " + Fixed(p.z) + ")"; }

// The object's path below `root` ("." for the root itself).
std::string PathBelow(const eng::SceneObject& o, const eng::SceneObject& root) {
    std::string path;
    // Stops at the root without adding its name: for a root Lab, the object Lab/Arm/Hand gives
    // "Arm/Hand". If the root is not an ancestor, the walk runs to the top and gives the full
    // path.
    for (const eng::SceneObject* at = &o; at && at != &root; at = at->parent())
        path = path.empty() ? at->name : at->name + "/" + path;
    return path.empty() ? "." : path;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    // The separator goes in front of a name once the output has text, so there is none at either
    // end; an empty list gives an empty string and prints as "parts=[]".
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// "NAME parts=[A, B] part=B time=T/TOTAL frame=F/FRAMES paused=no whole=no speed=1.00"
void PrintTimeline(AnimatorControl& timeline, ScriptContext& ctx) {
    // An empty name means that no part is current, and it is printed as "none" so that the field
    // is never blank.
    const std::string& part = timeline.GetAnimationPlaying();
    // The paused field is the negation of IsPlaying, so a timeline that is not playing for any
    // other reason also prints "paused=yes".
    ctx.out << timeline.gameObject()->name << " parts=[" << Joined(timeline.GetParts()) << "]"
            << " part=" << (part.empty() ? "none" : part) << " time=" << Fixed(timeline.GetCurrentAnimationTime())
            << "/" << Fixed(timeline.GetTotalAnimationTime()) << " frame=" << Fixed(timeline.GetCurrentAnimationFrame())
            << "/" << timeline.GetTotalAnimationFrames() << " paused=" << YesNo(!timeline.IsPlaying())
            << " whole=" << YesNo(timeline.IsPlayingWhole())
            << " speed=" << Fixed(timeline.GetAnimationVelocity()) << "\n";
}

// "  jumper NAME state=I levels=MIN..MAX part=NAME"
void PrintJumper(const AnimationJumper& jumper, ScriptContext& ctx) {
    ctx.out << "  jumper " << jumper.gameObject()->name << " state=" << jumper.currentState;
    // Converted to a signed int because the current state can be negative; against an unsigned
    // size, -1 would compare as a huge number.
    int count = static_cast<int>(jumper.states.size());
    // Both bounds are tested before the list is indexed: with three states, only 0 to 2 reach it.
    // For other values the line ends after the state number.
    if (jumper.currentState >= 0 && jumper.currentState < count) {
        const AnimationJumper::StateHolder& s = jumper.states[static_cast<size_t>(jumper.currentState)];
        ctx.out << " levels=" << s.minLevel << ".." << s.maxLevel << " part=" << s.animationName;
    }
    ctx.out << "\n";
}

// "timeline PATH": the timeline on the object or its nearest ancestor, then each dependent down
// the chain (never twice), then the object's jumper.
bool Timeline(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    eng::SceneObject* o = ResolvePath(a[0]);
    if (!o) return ctx.Fail("no object at '" + a[0] + "'"), false;
    AnimatorControl* timeline = AnimatorControl::FindControler(o->transform());
    if (!timeline) return ctx.Fail("'" + a[0] + "' has no animation timeline"), false;
    ctx.out << "timeline ";
    PrintTimeline(*timeline, ctx);
    // Starts with the timeline already printed, so a chain that leads back to it also ends. For A,
    // B and back to A, the output is A, then B as a dependent, and the loop stops.
    std::vector<AnimatorControl*> seen{timeline};
    // The chain ends at an unset dependent or at the first one already seen. Without the second
    // test a ring of timelines would print for ever.
    for (AnimatorControl* d = timeline->dependent.get(); d && std::ranges::find(seen, d) == seen.end();
         d = d->dependent.get()) {
        seen.push_back(d);
        ctx.out << "  dependent ";
        PrintTimeline(*d, ctx);
    }
    // The jumper is looked up on the object named by PATH, not on the object that carries the
    // timeline, which may be an ancestor.
    if (auto* jumper = o->GetComponent<AnimationJumper>()) PrintJumper(*jumper, ctx);
    return true;
}

// What a track drives, read off the objects it acts on.

std::string MainColor(const eng::Component& track) {
    auto* renderer = track.GetComponent<eng::Renderer>();
    // A track without a renderer and a renderer without a material both end as "none". The shared
    // pointer keeps the material alive while its colour is read.
    std::shared_ptr<eng::Material> m = renderer ? renderer->sharedMaterial() : nullptr;
    return m ? ColorText(m->color()) : std::string("none");
}

std::string ColorValue(Tween& t) { return "color=" + MainColor(t); }

std::string AlphaValue(Tween& t) {
    auto* renderer = t.GetComponent<eng::Renderer>();
    std::shared_ptr<eng::Material> m = renderer ? renderer->sharedMaterial() : nullptr;
    // Prints the alpha alone, since this reader serves the visibility track, whose effect shows in
    // that one channel.
    return "alpha=" + (m ? Fixed(m->color().a) : std::string("none"));
}

std::string IntensityValue(Tween& t) {
    std::string out = "intensity=";
    // The cast is unchecked. It holds because TrackValue calls this reader only after the type
    // test of its row in kTrackKinds; the readers below that cast rely on the same rule.
    const auto& lights = static_cast<LightIntensityControl&>(t).lights;
    for (size_t i = 0; i < lights.size(); ++i) {
        eng::Light* light = lights[i].get();
        // Unset slots print "none" instead of being dropped, so the position in the text matches
        // the index in the list, as in "1.00,none,0.50".
        out += (i ? "," : "") + (light ? Fixed(light->intensity) : std::string("none"));
    }
    return out;
}

// The emission switch the tracks set, and the particles alive.
std::string Emission(const eng::ParticleSystem* p) {
    // The switch and the count are separate facts: after emission goes off, particles already
    // alive can remain, giving "off particles=12". The explicit string is needed because two
    // character pointers cannot be added.
    return p ? std::string(p->emissionEnabled ? "on" : "off") + " particles=" + std::to_string(p->particleCount())
             : "none";
}

std::string ParticleValue(Tween& t) {
    auto& track = static_cast<ParticleControl&>(t);
    eng::ParticleSystem* p = track.emiter.get();
    // The emitter assigned to the track comes first; the particle system on the track's own object
    // is used only when none is assigned. With neither, Emission gets null and gives "none".
    return "emission=" + Emission(p ? p : track.GetComponent<eng::ParticleSystem>());
}

std::string SmokeValue(Tween& t) { return "emission=" + Emission(t.GetComponent<eng::ParticleSystem>()); }

std::string RendererValue(Tween& t) {
    auto* renderer = t.GetComponent<eng::Renderer>();
    // Keeps a missing renderer ("none") distinct from one that is switched off ("off").
    return std::string("renderer=") + (renderer ? (renderer->enabled() ? "on" : "off") : "none");
}

std::string ActiveValue(Tween& t) {
    std::string out = "active=";
    const auto& objects = static_cast<ActiveObjectsControl&>(t).childrenToControl;
    for (size_t i = 0; i < objects.size(); ++i) {
        eng::SceneObject* o = objects[i].get();
        // Prints each object's own switch, so an inactive parent does not change the answer. Two
        // slots with the second unset read "Lamp:yes,none".
        out += (i ? "," : "") + (o ? o->name + ":" + YesNo(o->activeSelf()) : std::string("none"));
    }
    return out;
}

std::string PositionValue(Tween& t) { return "position=" + PointText(t.transform()->position()); }

std::string TransformValue(Tween& t) {
    eng::Transform* tr = t.transform();
    // The scale is the local one, relative to the parent, whereas the position comes from the same
    // world reading that PositionValue gives.
    return PositionValue(t) + " rotation=" + PointText(tr->eulerAngles()) + " scale=" + PointText(tr->localScale());
}

std::string MaterialValue(Tween& t) {
    auto* renderer = t.GetComponent<eng::Renderer>();
    std::shared_ptr<eng::Material> m = renderer ? renderer->sharedMaterial() : nullptr;
    // The path identifies the material best, so it is preferred; a material without a path falls
    // back to its name.
    return "material=" + (m ? (m->path.empty() ? m->name : m->path) : std::string("none"));
}

// The last blend the morpher showed: "morph=SRC-DST weight=W", or "none" before the first.
std::string MorphValue(Tween& t) {
    auto& morpher = static_cast<MeshMorpher&>(t);
    if (morpher.lastSource() < 0) return "morph=none";
    // The weight is clamped for printing only, so a last weight of 1.2 reads "1.00" and the
    // morpher itself is left as it was.
    return "morph=" + std::to_string(morpher.lastSource()) + "-" + std::to_string(morpher.lastDestination()) +
           " weight=" + Fixed(std::clamp(morpher.lastWeight(), 0.0f, 1.0f));
}

// Track kinds, most derived first: the first whose type the track has describes it.
struct TrackKind {
    // A function and not a reference to the type itself, so the table holds only addresses and the
    // type information is first asked for at lookup.
    const eng::TypeInfo& (*type)();
    // Expects a track that has passed the row's type test, because some readers cast it without
    // checking.
    std::string (*value)(Tween&);
};

// The order matters, since IsA also accepts a derived type: a base type's row placed above a
// derived one would take its tracks and print the wrong value. A new kind must go before the rows
// of its bases.
const TrackKind kTrackKinds[] = {
    {&MeshMorpher::StaticType, MorphValue},
    {&TransformControl::StaticType, TransformValue},
    {&ColorControl::StaticType, ColorValue},
    {&ColorControlM::StaticType, ColorValue},
    {&VisibilityControl::StaticType, AlphaValue},
    {&LightIntensityControl::StaticType, IntensityValue},
    {&ParticleControl::StaticType, ParticleValue},
    {&SmokeControl::StaticType, SmokeValue},
    {&RendererControl::StaticType, RendererValue},
    {&ActiveObjectsControl::StaticType, ActiveValue},
    {&CenterAnimationControl::StaticType, PositionValue},
    {&ChangeMaterialDuringAnimation::StaticType, MaterialValue},
};

std::string TrackValue(Tween& t) {
    // Compares the track's run-time type with each row and stops at the first match.
    for (const TrackKind& kind : kTrackKinds)
        if (t.GetType().IsA(kind.type())) return kind.value(t);
    // Reached by a track type that has no row in the table; it is still listed, with its type name
    // beside this text.
    return "value=unknown";
}

// "tracks PATH": "  OBJECT KIND VALUE" for every track on the object and below it.
bool Tracks(const Args& a, ScriptContext& ctx) {
    if (a.size() != 1) return false;
    eng::SceneObject* o = ResolvePath(a[0]);
    if (!o) return ctx.Fail("no object at '" + a[0] + "'"), false;
    // Inactive objects are included, so tracks can be examined before their part of the scene is
    // switched on. The count comes first in the output and always equals the number of lines below
    // it.
    std::vector<Tween*> tracks = o->GetComponentsInChildren<Tween>(true);
    ctx.out << "tracks " << a[0] << ": " << tracks.size() << " track(s)\n";
    for (Tween* t : tracks)
        ctx.out << "  " << PathBelow(*t->gameObject(), *o) << " " << t->GetType().name() << " " << TrackValue(*t) << "\n";
    return true;
}

// Constructing these entries registers the handlers; the name in the first field is the word a
// script uses.
const CommandRegistrar commands[] = {
    {"timeline",
     "timeline PATH (the object's animation timeline: parts, current part, time, frame, paused, whole run, speed; its "
     "dependents; the object's level jumper)",
     Timeline},
    {"tracks", "tracks PATH (each property track on the object and below it, with the value it drives)", Tracks},
};

}  // namespace
}  // namespace tomo::app
