#pragma once
// A simple particle system: particles emitted at a rate and in bursts from a sphere or cone,
// moving in a straight line under gravity, fading from the start to the end colour. The
// simulation is deterministic: its random numbers come from its own seeded stream, advanced by
// the frame's scaled time.
#include <vector>

#include "engine/core/objects/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Vector3.h"

namespace eng {

enum class ParticleShape { Sphere, Cone, Point };
TOMO_ENUM(ParticleShape, Sphere, Cone, Point)
enum class ParticleSimulationSpace { Local, World };
TOMO_ENUM(ParticleSimulationSpace, Local, World)

struct Particle {
    Vector3 position;   // in the simulation space
    Vector3 velocity;
    Color color;
    float size = 1;
    float rotation = 0;        // degrees, about the view direction
    float lifetime = 0;        // seconds left
    float startLifetime = 0;
};

struct ParticleBurst {
    TOMO_RECORD(ParticleBurst)
    float time = 0;
    int count = 10;
};

class ParticleSystem : public Behaviour {
    TOMO_COMPONENT(ParticleSystem)

    // The most live particles a system holds, and the most it emits a second or in one burst,
    // whatever its fields say: a book's larger values are cut to these when read.
    static constexpr int kMostParticles = 100000;
    static constexpr float kMostRate = 100000;

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    float startRotation = 0;            // degrees: each new particle's quad is turned by it
    Color startColor = Color::white;
    Color endColor = Color::white;      // colour at the end of a particle's life
    float gravityModifier = 0;
    int maxParticles = 1000;
    bool emissionEnabled = true;
    float rateOverTime = 10;            // particles per second
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;              // cone half-angle, degrees
    float shapeRadius = 1;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int randomSeed = 0;

    void Play();
    void Stop();   // stops emitting; live particles finish their lives
    void Pause();
    void Clear();
    // The same on this system and, with `withChildren`, on every particle system among its
    // active descendants.
    void Play(bool withChildren);
    void Stop(bool withChildren);
    void Pause(bool withChildren);
    void Clear(bool withChildren);
    void Emit(int count);
    // Advances by t seconds as if that time had passed (restarting first when asked).
    void Simulate(float t, bool restart = false);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && emitting_; }
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    std::string DebugState() const override;

protected:
    void Start() override;
    void Update() override;

private:
    template <class Fn>
    void ForTree(bool withChildren, Fn fn);
    void Seed();
    void Step(float dt);
    void EmitBetween(float from, float to);
    Particle Spawn();
    RandomSource random_;
    std::vector<Particle> particles_;
    float time_ = 0;
    float emitDebt_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    bool seeded_ = false;
};

}  // namespace eng
