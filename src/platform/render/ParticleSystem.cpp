#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/assets/Resources.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/reflect/FieldTraits.h"

namespace Engine::Render {

void ParticleBurst::VisitFields(Reflect::FieldVisitor& visitor) {
    visitor.Field("time", time);
    visitor.Field("count", count);
}

void ParticleSystem::MainModule::VisitFields(Reflect::FieldVisitor& visitor) {
    visitor.Field("duration", duration);
    visitor.Field("loop", loop);
    visitor.Field("startDelay", startDelay);
    visitor.Field("startLifetime", startLifetime);
    visitor.Field("startSpeed", startSpeed);
    visitor.Field("startSize", startSize);
    visitor.Field("startColor", startColor);
    visitor.Field("gravityModifier", gravityModifier);
    visitor.Field("maxParticles", maxParticles);
    visitor.Field("playOnAwake", playOnAwake);
    visitor.Field("useUnscaledTime", useUnscaledTime);
    visitor.Field("simulationSpace", simulationSpace);
}

void ParticleSystem::EmissionModule::VisitFields(Reflect::FieldVisitor& visitor) {
    visitor.Field("enabled", enabled);
    visitor.Field("rateOverTime", rateOverTime);
    visitor.Field("bursts", bursts);
}

void ParticleSystem::ShapeModule::VisitFields(Reflect::FieldVisitor& visitor) {
    visitor.Field("shape", shape);
    visitor.Field("angle", angle);
    visitor.Field("radius", radius);
}

void ParticleSystem::ColorOverLifetimeModule::VisitFields(Reflect::FieldVisitor& visitor) {
    visitor.Field("enabled", enabled);
    visitor.Field("start", start);
    visitor.Field("end", end);
}

// Its bases' destructors no longer count it as one (as a type test would not).
ParticleSystem::~ParticleSystem() {
    SetFamily(0);
}

std::shared_ptr<Material> ParticleSystem::DefaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Shaders::PARTICLES);
        m->SetMaterialName("Default-Particle");
        m->SetTransparent(true);
        return m;
    }();
    return material;
}

void ParticleSystem::Awake() {
    if (main_.playOnAwake) Play(false);
}

void ParticleSystem::LateUpdate() {
    Step(main_.useUnscaledTime ? Engine::Time::UnscaledDeltaTime() : Engine::Time::DeltaTime());
}

void ParticleSystem::Simulate(float seconds) {
    Step(seconds);
}

void ParticleSystem::Play(bool withChildren) {
    if (!playing_ || !emitting_) {
        playing_ = true;
        emitting_ = true;
        delayLeft_ = std::max(0.0f, main_.startDelay);
        cycleTime_ = 0.0f;
        cycleStarted_ = false;
        rateCarry_ = 0.0f;
    }
    if (withChildren && GameObject())
        for (ParticleSystem* child : GameObject()->GetComponentsInChildren<ParticleSystem>())
            if (child != this) child->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    emitting_ = false;
    playing_ = false;
    if (clear) particles_.clear();
    if (withChildren && GameObject())
        for (ParticleSystem* child : GameObject()->GetComponentsInChildren<ParticleSystem>())
            if (child != this) child->Stop(false, clear);
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren && GameObject())
        for (ParticleSystem* child : GameObject()->GetComponentsInChildren<ParticleSystem>())
            if (child != this) child->Clear(false);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    seed_ = static_cast<std::int32_t>(seed);
    rng_ = seed != 0 ? seed : 1u;
}

float ParticleSystem::Random01() {
    // xorshift32: small, fast and the same on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(particles_.size()) >= std::max(0, main_.maxParticles)) return;
    Particle p;
    Vector3 localPosition(0.0f);
    Vector3 direction(0.0f, 0.0f, 1.0f);
    if (shape_.shape == ParticleShapeType::Sphere) {
        // Uniform direction; position inside the ball along it.
        const float z = Random01() * 2.0f - 1.0f;
        const float a = Random01() * 2.0f * Mathf::PI;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {r * std::cos(a), r * std::sin(a), z};
        localPosition = direction * (shape_.radius * std::cbrt(Random01()));
    } else {
        // A point on the base disc, heading out at up to the cone's angle in proportion to
        // its distance from the centre.
        const float a = Random01() * 2.0f * Mathf::PI;
        const float d = std::sqrt(Random01());
        const Vector3 radial(std::cos(a), std::sin(a), 0.0f);
        localPosition = radial * (shape_.radius * d);
        const float tilt = Mathf::Clamp(shape_.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * d;
        direction =
            glm::normalize(Vector3(radial.x * std::sin(tilt), radial.y * std::sin(tilt), std::cos(tilt)));
    }
    Vector3 velocity = direction * main_.startSpeed;
    const Engine::Transform* t = Transform();
    if (main_.simulationSpace == ParticleSimulationSpace::World && t) {
        // Emitted in world space: position and heading follow the transform at birth only.
        localPosition = t->TransformPoint(localPosition);
        velocity = t->TransformDirection(velocity);
    }
    p.position = localPosition;
    p.velocity = velocity;
    p.startColor = main_.startColor;
    p.startSize = main_.startSize;
    p.lifetime = std::max(1e-4f, main_.startLifetime);
    particles_.push_back(p);
}

void ParticleSystem::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;

    // Age and move what lives. Gravity pulls down in the world, whatever the space.
    Vector3 gravity(0.0f, GRAVITY * main_.gravityModifier, 0.0f);
    if (main_.simulationSpace == ParticleSimulationSpace::Local && Transform())
        gravity = Transform()->InverseTransformDirection(gravity);
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    if (playing_ && emitting_) {
        float left = dt;
        if (delayLeft_ > 0.0f) {
            const float used = std::min(delayLeft_, left);
            delayLeft_ -= used;
            left -= used;
        }
        // A very short looping cycle under a very long step must not spin for ever.
        for (int guard = 0; emitting_ && delayLeft_ <= 0.0f && guard < 10000; ++guard) {
            if (!cycleStarted_) {
                cycleStarted_ = true;
                if (emission_.enabled)
                    for (const ParticleBurst& burst : emission_.bursts)
                        if (burst.time <= 0.0f) Emit(std::max(0, burst.count));
            }
            if (left <= 0.0f) break;
            const float duration = std::max(1e-4f, main_.duration);
            const float from = cycleTime_;
            const float to = std::min(duration, from + left);
            if (emission_.enabled) {
                for (const ParticleBurst& burst : emission_.bursts)
                    if (burst.time > from && burst.time <= to) Emit(std::max(0, burst.count));
                rateCarry_ += std::max(0.0f, emission_.rateOverTime) * (to - from);
                // A hair of slack, so a rate that fills whole particles per step is not lost
                // to rounding.
                const int count = static_cast<int>(rateCarry_ + 1e-4f);
                rateCarry_ -= static_cast<float>(count);
                Emit(count);
            }
            left -= to - from;
            cycleTime_ = to;
            if (cycleTime_ >= duration) {
                if (main_.loop) {
                    cycleTime_ = 0.0f;
                    cycleStarted_ = false;
                } else {
                    emitting_ = false;
                }
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::ParticleColor(const Particle& particle) const {
    if (!colorOverLifetime_.enabled) return particle.startColor;
    const float t = Mathf::Clamp01(particle.age / particle.lifetime);
    return particle.startColor * Color::Lerp(colorOverLifetime_.start, colorOverLifetime_.end, t);
}

Vector3 ParticleSystem::WorldPosition(const Particle& particle) const {
    if (main_.simulationSpace == ParticleSimulationSpace::World || !Transform()) return particle.position;
    return Transform()->TransformPoint(particle.position);
}

void ParticleSystem::VisitFields(Reflect::FieldVisitor& visitor) {
    visitor.Field("main", main_);
    visitor.Field("emission", emission_);
    visitor.Field("shape", shape_);
    visitor.Field("colorOverLifetime", colorOverLifetime_);
    visitor.Field("material", material_);
    const std::int32_t seed = seed_;
    visitor.Field("randomSeed", seed_);
    if (seed_ != seed) rng_ = seed_ != 0 ? static_cast<std::uint32_t>(seed_) : 1u;
}

}  // namespace Engine::Render
