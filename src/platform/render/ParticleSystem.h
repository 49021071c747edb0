#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/render/AnimationCurve.h"
#include "platform/render/Color.h"
#include "platform/render/Gradient.h"
#include "platform/render/Renderer.h"

namespace orb {

// A burst of soft dots flying apart from a scene object (hits and pops). Each cycle of main.duration
// starts with one burst; the particles live in world space, so they stay where they were thrown when the
// object moves, and they keep flying until their lifetime ends even after the cycle is over. Update keeps
// the cycle in game time; a burst's dots are made only when the dots are drawn or read, and move only then
// or when a later burst joins them, so a run that never draws them (headless) neither makes nor moves them.
class ParticleSystem : public Renderer {
  public:
    struct MainSettings {
        // Length of one cycle of the effect, in seconds.
        float duration = 1.0f;
        bool loop = false;
        bool playOnEnable = true;
        float startLifetime = 0.6f;
        // World units per second.
        float startSpeed = 3.0f;
        // Diameter in world units.
        float startSize = 0.15f;
        int burstCount = 12;
        Color startColor = Color::white();
        // Each particle's lifetime, speed and size are drawn between (1 - variation) × the start value and
        // the start value.
        float lifetimeVariation = 0.3f;
        float speedVariation = 0.5f;
        float sizeVariation = 0.3f;
        // Share of the speed lost per second, exponentially; 0 keeps the speed.
        float drag = 0.0f;
        // Particles start on a circle of this radius around the object, flying outwards.
        float shapeRadius = 0.0f;
        // Bursts beyond this many living particles are cut short.
        int maxParticles = 256;
    };

    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
    };

  private:
    // What Update reads every frame, on one cache line of its own together with main's duration and loop
    // that follow it: an effect costs a frame two lines, this one and the component's first.
    alignas(64) std::vector<Particle> _particles;
    float _time = 0.0f;
    // Game time the particles and bursts have not been moved over yet.
    float _unsimulated = 0.0f;
    // The dots of the bursts still waiting to be made; a waiting burst holds at least one.
    int32_t _burstDots = 0;
    bool _playing = false;
    bool _burstPending = false;

  public:
    ParticleSystem();

    MainSettings main;
    // Multiplies startColor over each particle's life (0 = born, 1 = gone). By default it fades out.
    Gradient colorOverLifetime;
    // Multiplies the size over each particle's life. By default 1 throughout.
    AnimationCurve sizeOverLifetime;

    float duration() const { return main.duration; }
    bool isPlaying() const { return _playing; }
    // Seconds of game time since the effect last started playing.
    float time() const { return _time; }
    // Starts a cycle; its burst leaves from where the object is at the next update.
    void Play();
    // Stops the cycle and removes every particle.
    void Stop();
    // Throws count particles from the object's position at once.
    void Emit(int count);

    // The living particles, moved up to the current game time.
    const std::vector<Particle>& particles() {
        CatchUp();
        return _particles;
    }
    int particleCount() { return static_cast<int>(particles().size()); }

    void Draw(DrawContext& context) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    // Each dot draws its direction, speed, lifetime and size.
    static constexpr uint64_t kDrawsPerDot = 4;
    // What a burst's dots are drawn from, as main held it when the burst was thrown.
    struct BurstSettings {
        float startLifetime;
        float startSpeed;
        float startSize;
        float lifetimeVariation;
        float speedVariation;
        float sizeVariation;
        float shapeRadius;
    };
    // A burst thrown but not yet made into dots. Its age grows by the same steps as a dot's would, so the
    // dots it makes live and die exactly as if they had been made when it was thrown.
    struct Burst {
        Vector2 origin;
        int32_t count = 0;
        float age = 0.0f;
        BurstSettings settings;
    };

    void Simulate(float deltaTime);
    // Moves the dots and ages the bursts over the game time that passed since they last moved; drops the
    // oldest bursts once all their dots are surely dead.
    void Advance();
    // Advance, then makes every waiting burst's dots.
    void CatchUp();
    void MakeDots(const Burst& burst);
    // Whether every dot of the burst has outlived the longest lifetime its settings allow.
    static bool SurelyDead(const Burst& burst);
    // Steps the generator past the draws of bursts that ended unseen.
    void PayOwedDraws();
    void StepRandom();
    // Uniform in [0, 1): the effect's own generator, so effects never shift the game's random sequence.
    float NextRandom();

    // Oldest first; their dots draw from the generator after every dot already made.
    std::vector<Burst> _bursts;
    // Draws the dots of dropped bursts would have taken, taken before the next dots are made, so the dots
    // an effect shows never depend on whether earlier bursts were looked at.
    uint64_t _drawsOwed = 0;
    uint32_t _random;
};

}  // namespace orb
