/*
 * Emits bursts of dots, ages them and draws them, putting the work off until a frame is really
 * drawn. Update only adds up elapsed time and Emit only records a burst; Draw calls CatchUp, which
 * moves the living dots and turns waiting bursts into dots at their current age. A burst that dies
 * unseen is never made, but its random draws are counted as owed and skipped later, so the dots
 * after it look the same as if it had been made.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/render/DrawContext.h"
#include "platform/render/Texture.h"

namespace orb {
namespace {

uint32_t g_seedCounter = 0;

// The share of a dot's speed left after seconds of drag.
float KeepOver(float drag, float seconds) {
    // Drag 2 over 0.5 s leaves exp(-1), about 0.37 of the speed. Exponential decay gives the same
    // speed whether the time is taken in one step or several.
    return drag > 0.0f ? std::exp(-drag * seconds) : 1.0f;
}

}  // namespace

// The counter gives consecutive systems different seeds. The low bit is forced on because xorshift
// can never leave a state of zero.
ParticleSystem::ParticleSystem()
    : colorOverLifetime({{Color::white(), 0.0f}}, {{1.0f, 0.0f}, {0.0f, 1.0f}}),
      sizeOverLifetime(AnimationCurve::Constant(0.0f, 1.0f, 1.0f)),
      _random((0x9E3779B9u * ++g_seedCounter) | 1u) {}

void ParticleSystem::Play() {
    // Dots from an earlier run are left to live on; Stop is what clears them.
    _playing = true;
    _time = 0.0f;
    _burstPending = true;
}

void ParticleSystem::Stop() {
    _playing = false;
    _burstPending = false;
    // The waiting dots will never be made, so the random numbers they would have used are added to
    // the debt.
    _drawsOwed += kDrawsPerDot * static_cast<uint64_t>(_burstDots);
    _bursts.clear();
    _burstDots = 0;
    _particles.clear();
    _unsimulated = 0.0f;
}

void ParticleSystem::OnEnable() {
    if (main.playOnEnable) {
        Play();
    }
}

void ParticleSystem::OnDisable() {
    Stop();
}

void ParticleSystem::Update() {
    const float dt = scene().clock().deltaTime();
    // The waiting dots are counted here rather than the bursts, so a frame reads only the hot line.
    if (_burstDots > 0 || !_particles.empty()) {
        // This comes before the check on _playing, so dots go on ageing after the last burst has
        // been emitted.
        _unsimulated += dt;
    }
    if (!_playing) {
        return;
    }
    if (_burstPending) {
        _burstPending = false;
        Emit(main.burstCount);
    }
    _time += dt;
    if (_time >= main.duration) {
        if (main.loop && main.duration > 0.0f) {
            // The overshoot carries into the next round: with duration 1, a time of 1.05 becomes
            // 0.05. The next burst goes off in the following Update, and a frame longer than
            // several rounds still leads to only one.
            _time = std::fmod(_time, main.duration);
            _burstPending = true;
        } else {
            _playing = false;
        }
    }
}

void ParticleSystem::Advance() {
    // Brings living dots and waiting bursts to the same moment. Emit needs this before it adds a
    // burst, which would otherwise be aged by time that passed before it existed.
    if (_unsimulated > 0.0f) {
        Simulate(_unsimulated);
        for (Burst& burst : _bursts) {
            burst.age += _unsimulated;
        }
        _unsimulated = 0.0f;
    }
    size_t dead = 0;
    // Bursts are dropped only from the front, oldest first. One that died behind a living burst
    // has to wait, since its random draws come after those of the burst ahead.
    while (dead < _bursts.size() && SurelyDead(_bursts[dead])) {
        _drawsOwed += kDrawsPerDot * static_cast<uint64_t>(_bursts[dead].count);
        _burstDots -= _bursts[dead].count;
        ++dead;
    }
    _bursts.erase(_bursts.begin(), _bursts.begin() + static_cast<std::ptrdiff_t>(dead));
}

void ParticleSystem::CatchUp() {
    Advance();
    if (_bursts.empty()) {
        return;
    }
    if (_particles.capacity() < static_cast<size_t>(main.maxParticles)) {
        _particles.reserve(static_cast<size_t>(main.maxParticles));  // once, not per burst
    }
    // The debt belongs to bursts older than those still waiting, so it must be paid before any of
    // their dots are made.
    PayOwedDraws();
    for (const Burst& burst : _bursts) {
        MakeDots(burst);
    }
    _bursts.clear();
    _burstDots = 0;
}

void ParticleSystem::Simulate(float deltaTime) {
    const float keep = KeepOver(main.drag, deltaTime);
    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += deltaTime;
        if (p.age >= p.lifetime) {
            // Swap-remove: the order of dots within one effect does not matter.
            p = _particles.back();
            // The index stays put, because this slot now holds the former last dot, which has not
            // been stepped yet.
            _particles.pop_back();
            continue;
        }
        p.velocity *= keep;
        p.position += p.velocity * deltaTime;
        ++i;
    }
}

void ParticleSystem::Emit(int count) {
    Advance();  // the dots already dead make room
    // The dots are counted exactly, which makes every waiting burst, only when the cut may bite.
    if (static_cast<int>(_particles.size()) + _burstDots + count > main.maxParticles) {
        // _burstDots may include dots that have already died. With a maximum of 100, 60 counted
        // and 50 wanted, there seems to be room for 40; if making the dots shows that 20 of the 60
        // are dead, all 50 fit.
        CatchUp();
    }
    const int living = static_cast<int>(_particles.size()) + _burstDots;
    const int room = std::max(0, main.maxParticles - living);
    count = std::min(count, room);
    if (count <= 0) {
        return;
    }
    Burst burst;
    burst.origin = transform().position().xy();
    burst.count = count;
    // Copied now, so later changes to these settings do not reach a burst that is still waiting.
    burst.settings = {main.startLifetime,  main.startSpeed,    main.startSize,  main.lifetimeVariation,
                      main.speedVariation, main.sizeVariation, main.shapeRadius};
    _bursts.push_back(burst);
    _burstDots += count;
}

void ParticleSystem::MakeDots(const Burst& burst) {
    const BurstSettings& s = burst.settings;
    const float keep = KeepOver(main.drag, burst.age);
    for (int i = 0; i < burst.count; ++i) {
        // Each dot takes four random numbers, in the order angle, speed, lifetime, size.
        // kDrawsPerDot must match that count, and the order must stay fixed, or skipped bursts
        // would alter the look of later ones.
        const float angle = NextRandom() * 2.0f * std::numbers::pi_v<float>;
        const Vector2 direction{std::cos(angle), std::sin(angle)};
        Particle p;
        p.position = burst.origin + direction * s.shapeRadius;
        p.velocity = direction * (s.startSpeed * (1.0f - s.speedVariation * NextRandom()));
        p.lifetime = std::max(1e-3f, s.startLifetime * (1.0f - s.lifetimeVariation * NextRandom()));
        p.size = s.startSize * (1.0f - s.sizeVariation * NextRandom());
        if (burst.age > 0.0f) {
            // The step the dots would have taken since the burst, as one.
            p.age += burst.age;
            if (p.age >= p.lifetime) {
                // All four numbers are already drawn here, so a dot that is dropped leaves the
                // sequence intact.
                continue;
            }
            p.velocity *= keep;
            p.position += p.velocity * burst.age;
        }
        _particles.push_back(p);
    }
}

bool ParticleSystem::SurelyDead(const Burst& burst) {
    // A dot's lifetime is startLifetime × (1 − variation × a draw in [0, 1)), at least 1e-3: never more
    // than the larger of the two while neither setting is negative.
    const BurstSettings& s = burst.settings;
    // A startLifetime of 0.5 with variation 0.4 gives lifetimes above 0.3 and up to 0.5, so the
    // burst is surely dead at age 0.5. With a negative setting the bound fails, and the burst is
    // left for MakeDots to sort out.
    return s.startLifetime >= 0.0f && s.lifetimeVariation >= 0.0f &&
           burst.age >= std::max(1e-3f, s.startLifetime);
}

void ParticleSystem::PayOwedDraws() {
    for (; _drawsOwed > 0; --_drawsOwed) {
        StepRandom();
    }
}

void ParticleSystem::StepRandom() {
    // xorshift32: tiny, fast and plenty for sparks.
    _random ^= _random << 13;
    _random ^= _random >> 17;
    _random ^= _random << 5;
}

float ParticleSystem::NextRandom() {
    StepRandom();
    // The top 24 bits divided by 2^24 fit a float exactly, so the result reaches 0 but never
    // rounds up to 1.
    return static_cast<float>(_random >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Draw(DrawContext& context) {
    CatchUp();
    if (_particles.empty() || !context.softDot) {
        return;
    }
    SDL_Texture* dot = context.softDot->Acquire(context.renderer);
    if (!dot) {
        return;
    }
    for (const Particle& p : _particles) {
        // Lifetimes are at least 1e-3 and expired dots are gone after CatchUp, so this neither
        // divides by zero nor exceeds 1.
        const float life = p.age / p.lifetime;
        const float diameter = p.size * sizeOverLifetime.Evaluate(life) * context.pixelsPerUnit;
        const Vector2 at = context.WorldToSdl(p.position);
        if (diameter <= 0.0f || !context.Visible(at, diameter)) {
            continue;
        }
        const Color tint = main.startColor * colorOverLifetime.Evaluate(life);
        context.DrawTexture(dot, nullptr, at, {diameter, diameter}, {diameter * 0.5f, diameter * 0.5f}, 0.0f,
                            false, false, tint);
    }
}

}  // namespace orb
