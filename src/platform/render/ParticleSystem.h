#pragma once
// ParticleSystem: camera-facing particles emitted from a cone or sphere at its object, by a
// rate over time and by bursts, living for the start lifetime and pulled by gravity times the
// gravity modifier. It plays on creation unless told otherwise and simulates in game time
// (scaled; a time scale of 0 freezes it) unless set to unscaled time. A cycle lasts the main
// duration; a looping system starts the next one, a non-looping one stops emitting and stays
// alive until its last particle dies. Emission happens in the simulation step, so settings
// changed right after Play (the start colour, say) reach the first particles.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/MathTypes.h"
#include "platform/render/ComponentFamily.h"
#include "platform/render/Material.h"

namespace Engine::Render {

enum class ParticleSimulationSpace { Local = 0, World = 1 };
enum class ParticleShapeType { Sphere = 0, Cone = 4 };

struct ParticleBurst {
    float time = 0.0f;
    int count = 30;
    void VisitFields(Reflect::FieldVisitor& visitor);
};

struct Particle {
    // In the system's simulation space.
    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector3 velocity{0.0f, 0.0f, 0.0f};
    Color startColor = Color::White();
    float startSize = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
    float RemainingLifetime() const { return lifetime - age; }
};

class ParticleSystem : public Behaviour {
public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        float startDelay = 0.0f;
        float startLifetime = 5.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::White();
        float gravityModifier = 0.0f;
        int maxParticles = 1000;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
        void VisitFields(Reflect::FieldVisitor& visitor);
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;
        std::vector<ParticleBurst> bursts;
        void VisitFields(Reflect::FieldVisitor& visitor);
    };
    struct ShapeModule {
        ParticleShapeType shape = ParticleShapeType::Cone;
        // Half-angle of the cone, degrees.
        float angle = 25.0f;
        float radius = 1.0f;
        void VisitFields(Reflect::FieldVisitor& visitor);
    };
    // Colour multiplied in over each particle's life, from `start` to `end`.
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Color start = Color::White();
        Color end{1.0f, 1.0f, 1.0f, 0.0f};
        void VisitFields(Reflect::FieldVisitor& visitor);
    };

    static constexpr float GRAVITY = -9.81f;

    ParticleSystem() { SetFamily(FAMILY_PARTICLE_SYSTEM); }
    ~ParticleSystem() override;

    MainModule& Main() { return main_; }
    const MainModule& Main() const { return main_; }
    EmissionModule& Emission() { return emission_; }
    ShapeModule& Shape() { return shape_; }
    ColorOverLifetimeModule& ColorOverLifetime() { return colorOverLifetime_; }

    // Starts (or starts again after Stop) from the start of a cycle, keeping living particles;
    // a playing system goes on.
    // withChildren plays the systems of the object's descendants too.
    void Play(bool withChildren = true);
    // Stops emitting; living particles finish their lives unless `clear`.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Advances by `seconds` as a frame would (tests and tools).
    void Simulate(float seconds);

    // From Play until Stop, or until a non-looping system's last particle died.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && emitting_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    // Seconds into the current cycle (the start delay excluded).
    float Time() const { return cycleTime_; }

    // The particle's colour now: start colour times the colour over lifetime.
    Color ParticleColor(const Particle& particle) const;
    // Particle position in world space.
    Vector3 WorldPosition(const Particle& particle) const;

    std::uint32_t RandomSeed() const { return static_cast<std::uint32_t>(seed_); }
    // Also restarts the random sequence.
    void SetRandomSeed(std::uint32_t seed);

    const std::shared_ptr<Material>& SharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // The soft white disc particles are drawn with when no material is set.
    static std::shared_ptr<Material> DefaultMaterial();

    void Awake() override;
    void LateUpdate() override;
    void VisitFields(Reflect::FieldVisitor& visitor) override;

private:
    void Step(float dt);
    void EmitOne();
    float Random01();

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    ColorOverLifetimeModule colorOverLifetime_;
    std::shared_ptr<Material> material_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float delayLeft_ = 0.0f;
    float cycleTime_ = 0.0f;
    bool cycleStarted_ = false;  // the cycle's time-0 bursts have fired
    float rateCarry_ = 0.0f;
    std::int32_t seed_ = 0x2545F491;
    std::uint32_t rng_ = 0x2545F491u;
};

}  // namespace Engine::Render
