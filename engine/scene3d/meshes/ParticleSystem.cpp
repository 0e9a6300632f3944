/*
 * Emits, moves, ages and removes particles. Update hands the frame's delta to Step, which first
 * advances the live particles, then moves the clock time_ and emits for the interval just covered:
 * bursts through EmitBetween, steady emission through emitDebt_. Both end in Emit, which adds what
 * Spawn returns until the particle limit is reached. Step reads the flags that Play, Stop and
 * Pause set, and it works on the particles before it looks at playing_, so they live on after a
 * stop.
 */
#include "engine/scene3d/meshes/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/objects/Transform.h"
#include "engine/core/types/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace eng {

TOMO_REGISTER(ParticleBurst, void, fields(time, count), caps((count, ParticleSystem::kMostParticles)))
TOMO_DESCRIBE(ParticleSystem, Behaviour) {
    using P = ParticleSystem;
    b.Field("duration", &P::duration);
    b.Field("looping", &P::looping);
    b.Field("playOnAwake", &P::playOnAwake);
    b.Field("startLifetime", &P::startLifetime);
    b.Field("startSpeed", &P::startSpeed);
    b.Field("startSize", &P::startSize);
    b.Field("startRotation", &P::startRotation);
    b.Field("startColor", &P::startColor);
    b.Field("endColor", &P::endColor);
    b.Field("gravityModifier", &P::gravityModifier);
    b.Field("maxParticles", &P::maxParticles);
    b.Field("emissionEnabled", &P::emissionEnabled);
    b.Field("rateOverTime", &P::rateOverTime);
    b.Field("bursts", &P::bursts);
    b.Field("shape", &P::shape);
    b.Field("shapeAngle", &P::shapeAngle);
    b.Field("shapeRadius", &P::shapeRadius);
    b.Field("simulationSpace", &P::simulationSpace);
    b.Field("randomSeed", &P::randomSeed);
    b.Cap("maxParticles", &P::maxParticles, P::kMostParticles);
    b.Cap("rateOverTime", &P::rateOverTime, P::kMostRate);
    // By name, the system alone.
    b.Method("Play", static_cast<void (P::*)()>(&P::Play));
    b.Method("Stop", static_cast<void (P::*)()>(&P::Stop));
    b.Method("Pause", static_cast<void (P::*)()>(&P::Pause));
    b.Method("Clear", static_cast<void (P::*)()>(&P::Clear));
    b.Method("Emit", &P::Emit);
}

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>()) fn(*p);
    if (!gameObject()->activeInHierarchy()) fn(*this);  // an inactive system still answers for itself
}

// The lambdas call the overload without arguments, so the tree is walked once and not again from
// each child.
void ParticleSystem::Play(bool withChildren) { ForTree(withChildren, [](ParticleSystem& p) { p.Play(); }); }
void ParticleSystem::Stop(bool withChildren) { ForTree(withChildren, [](ParticleSystem& p) { p.Stop(); }); }
void ParticleSystem::Pause(bool withChildren) { ForTree(withChildren, [](ParticleSystem& p) { p.Pause(); }); }
void ParticleSystem::Clear(bool withChildren) { ForTree(withChildren, [](ParticleSystem& p) { p.Clear(); }); }

// A system already started by code is left alone, as a second Play would fire its time 0 bursts
// again.
void ParticleSystem::Start() {
    if (playOnAwake && !playing_) Play();
}

// Runs once until Simulate restarts, so Stop and Play continue the same random stream, and a
// changed randomSeed has no effect before then. Seed 0 gives the state 1.
void ParticleSystem::Seed() {
    if (seeded_) return;
    random_.InitState(static_cast<uint64_t>(randomSeed) * 0x9E3779B97F4A7C15ull + 1);
    seeded_ = true;
}

void ParticleSystem::Play() {
    Seed();
    if (!playing_) {
        // A paused system still counts as playing, so it resumes with its clock and its fraction
        // of a particle.
        time_ = 0;
        emitDebt_ = 0;
    }
    playing_ = true;
    paused_ = false;
    emitting_ = true;
    // The interval excludes its start, so it begins below 0; Step's first interval starts at 0 and
    // would miss these bursts.
    EmitBetween(-1, 0);  // bursts at time 0
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
    // Update skips paused systems, so a leftover pause would freeze the remaining particles.
    paused_ = false;
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Clear() { particles_.clear(); }

// Particles past the limit are dropped, not queued: with 995 alive and a limit of 1000, Emit(10)
// adds 5. A count of zero or less adds nothing.
void ParticleSystem::Emit(int count) {
    Seed();
    const int most = std::min(maxParticles, kMostParticles);  // also when code set the field
    for (int i = 0; i < count && particleCount() < most; ++i) particles_.push_back(Spawn());
}

void ParticleSystem::Simulate(float t, bool restart) {
    if (restart) {
        Clear();
        // Both flags must fall before Play, which then zeroes the clock and seeds the stream anew,
        // so each restart repeats the same particles.
        playing_ = false;
        seeded_ = false;
        Play();
    }
    const float step = 1.0f / 60.0f;
    // Small steps keep motion and bursts close to a 60 Hz run: 0.04 s becomes two steps of 1/60
    // and one of about 0.0067. The threshold ignores rounding leftovers.
    for (float left = t; left > 1e-6f; left -= step) Step(std::min(step, left));
}

void ParticleSystem::Update() {
    if (!paused_) Step(Time::deltaTime());
}

Particle ParticleSystem::Spawn() {
    Vector3 dir = Vector3::forward, origin = Vector3::zero;
    switch (shape) {
        case ParticleShape::Sphere:
            dir = random_.onUnitSphere();
            // The origin lies along the direction, so particles fly straight out from the centre.
            origin = dir * (shapeRadius * random_.value());
            break;
        case ParticleShape::Cone: {
            Vector2 d = random_.insideUnitCircle();
            // One disc point sets both tilt and origin, so particles at the rim lean furthest: at
            // 25 degrees the rim's sideways part is tan 25 = 0.47 against 1 forward. The clamp
            // stays below 90, where the tangent blows up.
            float spread = Mathf::Tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            dir = Vector3{d.x * spread, d.y * spread, 1}.normalized();
            origin = Vector3{d.x, d.y, 0} * shapeRadius;
            break;
        }
        case ParticleShape::Point: dir = random_.onUnitSphere(); break;
    }
    Particle p;
    p.position = origin;
    p.velocity = dir * startSpeed;
    // Converted once at birth, so later movement of the object does not carry the particle along.
    if (simulationSpace == ParticleSimulationSpace::World) {
        p.position = transform()->TransformPoint(origin);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    p.color = startColor;
    p.size = startSize;
    p.rotation = startRotation;
    p.lifetime = p.startLifetime = startLifetime;
    return p;
}

// Open at from and closed at to, so adjoining steps fire a burst once: one at 1.0 belongs to the
// step ending at 1.0, not to the next.
void ParticleSystem::EmitBetween(float from, float to) {
    if (!emissionEnabled) return;
    for (auto& b : bursts)
        if (b.time > from && b.time <= to) Emit(b.count);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    Vector3 gravity = Vector3{0, -9.81f, 0} * gravityModifier;
    for (auto& p : particles_) {
        p.lifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // Runs from 0 at birth to 1 at death: 2 s left of 5 gives 0.6. A zero start lifetime
        // counts as fully aged, which avoids the division.
        float age = p.startLifetime > 0 ? 1 - p.lifetime / p.startLifetime : 1;
        p.color = Color::Lerp(startColor, endColor, age);
    }
    // Removing the dead before emitting frees their room under the limit for this step's new
    // particles.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.lifetime <= 0; }),
                     particles_.end());
    // A system that does not loop counts as playing until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
    if (!playing_ || !emitting_) return;
    float before = time_;
    time_ += dt;
    if (time_ >= duration && duration > 0) {
        if (looping) {
            // Finishes the old loop before wrapping. With duration 5, a step from 4.98 to 5.02
            // fires bursts up to 5, then sets the clock to 0.02 and starts below 0 again to
            // include bursts at time 0.
            EmitBetween(before, duration);
            time_ = std::fmod(time_, duration);
            before = -1;
        } else {
            time_ = duration;
            emitting_ = false;
        }
    }
    EmitBetween(before, time_);
    if (emissionEnabled) {
        // A rate set by code past the cap, below 0 or not a number emits at most the cap's.
        const float rate = rateOverTime > 0 ? std::min(rateOverTime, kMostRate) : 0;
        // Carries fractions between steps: rate 10 at 0.016 s adds 0.16, so the seventh step
        // reaches 1.12, emits one and keeps 0.12.
        emitDebt_ = std::min(emitDebt_ + rate * dt, static_cast<float>(kMostParticles));
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= n;
        Emit(n);
    }
}

std::string ParticleSystem::DebugState() const {
    char buf[96];
    // A paused system prints as stopped too, since isPlaying excludes pauses.
    std::snprintf(buf, sizeof buf, "%s particles=%d", isPlaying() ? "playing" : "stopped", particleCount());
    return buf;
}

}  // namespace eng
